/*
 * Resolves a text role to a font file and opens it on demand, one handle per role, pixel size and
 * outline. The constructor fills a candidate list per role, which fonts.json may replace. font()
 * asks fileOf() for the first file that exists and keeps the resulting handle, even a null one,
 * until the destructor closes it.
 */
#include "engine/render/FontLibrary.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <tuple>

namespace engine {

FontLibrary::FontLibrary() {
    candidates_["title"] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    candidates_["body"] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"};
    // The developer overlay's faces: the bold of the body face, and Chinese glyphs for the
    // developer tools and the log lines written in Chinese.
    candidates_["bold"] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    candidates_["cjk"] = {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                          "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                          "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
    // The settings file is optional: without it the packaged defaults above hold.
    auto file = paths::builtinFolder() / "fonts.json";
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        if (auto settings = paths::readFile(file)) {
            loadSettings(*settings, file.string());
        }
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
}

void FontLibrary::loadSettings(const std::string& json, const std::string& origin) {
    // With exceptions turned off the parser returns a discarded value for malformed text, which
    // the next check catches.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log::warning("font settings " + origin + " are not a JSON object; using the packaged fonts");
        return;
    }
    for (auto& [role, files] : doc.items()) {
        if (!files.is_array() ||
            !std::all_of(files.begin(), files.end(), [](auto& f) { return f.is_string(); })) {
            log::warning("font settings " + origin + ": role '" + role + "' needs a list of file names");
            continue;
        }
        std::vector<std::filesystem::path> list;
        for (auto& f : files) {
            list.emplace_back(f.template get<std::string>());
        }
        // A listed role replaces its whole candidate list, while roles the file leaves out keep
        // theirs. An empty list passes the check above and leaves the role without candidates.
        candidates_[role] = std::move(list);
    }
}

// The environment wins when it names an existing file: role "title" reads DIFF_FONT_TITLE.
// Otherwise the first existing candidate is taken, so list order is preference order, and an empty
// path means none was found.
std::filesystem::path FontLibrary::fileOf(const std::string& role) const {
    std::string variable = "DIFF_FONT_" + role;
    std::transform(variable.begin(), variable.end(), variable.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::error_code ec;
    if (const char* env = std::getenv(variable.c_str());
        env && *env && std::filesystem::is_regular_file(env, ec)) {
        return env;
    }
    auto it = candidates_.find(role);
    if (it == candidates_.end()) {
        return {};
    }
    for (const auto& file : it->second) {
        if (std::filesystem::is_regular_file(file, ec)) {
            return file;
        }
    }
    return {};
}

TTF_Font* FontLibrary::font(const std::string& role, int pixelSize, int outline) {
    // An unlisted role becomes "body" before the key is built, so it shares body's handles and its
    // own environment variable is not consulted.
    const std::string& used = candidates_.count(role) ? role : std::string("body");
    auto key = std::make_tuple(used, pixelSize, outline);
    if (auto it = open_.find(key); it != open_.end()) {
        return it->second;
    }
    TTF_Font* font = nullptr;
    auto file = fileOf(used);
    if (!file.empty()) {
        font = TTF_OpenFont(file.c_str(), std::max(1, pixelSize));
        if (font && outline > 0) {
            TTF_SetFontOutline(font, outline);
        }
    }
    // Reported once per role, whatever sizes and outlines are asked for later.
    if (!font && !reportedMissing_[used]) {
        reportedMissing_[used] = true;
        log::error("no font for the text role '" + used + "'" +
                   (file.empty() ? "" : ": " + std::string(TTF_GetError())));
    }
    // A failure is stored as null too, so later calls with this key return at once instead of
    // searching the disk again.
    open_[key] = font;
    return font;
}

} // namespace engine
