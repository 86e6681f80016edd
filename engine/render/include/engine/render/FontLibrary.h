#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Finds and opens the fonts of the font roles ("title", "body", ...). Each role has a
/// list of candidate files; the first that exists wins. The lists come from the built-in
/// resource "fonts.json" ({"title": ["/path/a.ttf", ...], ...}) over packaged defaults, and
/// $DIFF_FONT_<ROLE> (e.g. DIFF_FONT_TITLE) names a file that wins over both.
/// Owns the opened fonts; main thread only; SDL_ttf must be initialised while it lives.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Replaces the candidate files of a role.
    void setCandidates(const std::string& role, std::vector<std::filesystem::path> files);
    /// Reads role lists from a JSON text; logs and keeps the current lists when it is malformed.
    void loadSettings(const std::string& json, const std::string& origin);

    /// The font of a role at a pixel size, with an outline width in px (0 = none).
    /// An unknown role falls back to "body"; gives none (logged once) when no file opens.
    TTF_Font* font(const std::string& role, int pixelSize, int outline = 0);

    /// The file chosen for a role, empty when none exists.
    std::filesystem::path fileOf(const std::string& role) const;

private:
    std::map<std::string, std::vector<std::filesystem::path>> candidates_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
    std::map<std::string, bool> reportedMissing_;
};

} // namespace engine
