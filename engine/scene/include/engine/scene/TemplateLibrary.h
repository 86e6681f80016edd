#pragma once

#include "engine/scene/Template.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Finds templates by name: first among the in-memory ones (level templates the asset system
/// loaded), then as "<name>.json" in the built-in "templates" folder (parsed once, kept).
/// Main thread.
class TemplateLibrary {
public:
    /// The process-wide library the game uses.
    static TemplateLibrary& shared();

    /// The template, or nullptr after logging why (missing file, unsafe name, parse errors).
    std::shared_ptr<const Template> find(const std::string& name);
    /// Makes a template findable by its name, replacing an earlier one of that name.
    void add(std::shared_ptr<const Template> tmpl);
    /// Forgets one template (a released level layout) or all.
    void remove(const std::string& name);
    void clear();
    /// The folder searched for files; defaults to `paths::builtinFolder() / "templates"`.
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    std::filesystem::path folder() const;

private:
    std::map<std::string, std::shared_ptr<const Template>> templates_;
    std::filesystem::path folder_;
};

/// Reads every "*.json" template in the folder (sorted by name) and returns every problem,
/// each naming the file, the node path and the problem; empty when all are sound.
std::vector<std::string> checkAllTemplates(const std::filesystem::path& folder);

} // namespace engine
