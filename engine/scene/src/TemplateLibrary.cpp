/*
 * Hands out shared templates by name, reading a JSON file at the first request and answering later
 * ones from memory. Templates registered by code sit in the same map, so they are found before the
 * disk is looked at. A separate check parses a whole folder and returns its errors without
 * touching that map.
 */
#include "engine/scene/TemplateLibrary.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <algorithm>
#include <system_error>

namespace engine {

TemplateLibrary& TemplateLibrary::shared() {
    static TemplateLibrary library;
    return library;
}

std::filesystem::path TemplateLibrary::folder() const {
    return folder_.empty() ? paths::builtinFolder() / "templates" : folder_;
}

// Returns null after logging when the name is refused, the file is missing or parsing fails.
// Failures are not remembered, so the next call tries the disk again. The map key is the requested
// name, not the name stored in the template.
std::shared_ptr<const Template> TemplateLibrary::find(const std::string& name) {
    if (auto found = templates_.find(name); found != templates_.end()) {
        return found->second;
    }
    const std::string file = name + ".json";
    // Checked before joining, because appending an absolute path to folder() would replace the
    // folder.
    if (!paths::isSafeRelativePath(file)) {
        log::error("refusing template name '" + name + "': it is no plain relative name");
        return nullptr;
    }
    const auto path = folder() / file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        log::error("template '" + name + "' not found (looked for " + path.string() + ")");
        return nullptr;
    }
    auto outcome = Template::load(path.string());
    for (const auto& error : outcome.errors) {
        log::error(error);
    }
    if (outcome.ok()) {
        templates_[name] = outcome.result;
    }
    return outcome.result;
}

// Files the template under its own name, replacing an entry already there; null is ignored.
void TemplateLibrary::add(std::shared_ptr<const Template> tmpl) {
    if (tmpl) {
        templates_[tmpl->name()] = std::move(tmpl);
    }
}

// Templates already handed out live on through their shared pointers; the next find of this name
// reads the file again.
void TemplateLibrary::remove(const std::string& name) {
    templates_.erase(name);
}

void TemplateLibrary::clear() {
    templates_.clear();
}

std::vector<std::string> checkAllTemplates(const std::filesystem::path& folder) {
    std::vector<std::string> errors;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // Looks at the folder itself, not its subfolders. Uses increment(ec) because ++ would throw on
    // an error.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") {
            files.push_back(it->path());
        }
    }
    if (ec) {
        errors.push_back(folder.string() + ": cannot list the folder: " + ec.message());
        return errors;
    }
    // Directory order is unspecified; sorting keeps the error list in a repeatable order.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto outcome = Template::load(file.string());
        errors.insert(errors.end(), outcome.errors.begin(), outcome.errors.end());
    }
    return errors;
}

} // namespace engine
