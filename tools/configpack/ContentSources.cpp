/*
 * Loads the game's content tables from JSON files under one content folder into a single
 * ContentSources value. Every table goes through the same path: read the text, parse it, then hand
 * the document to a reader that builds the typed data. Read, parse and format failures become a
 * SourceError that starts with the file's relative path, and the first one ends the load. A
 * separate lookup turns a source name back into its relative path.
 */
#include "ContentSources.h"

#include "game/config/ConfigJson.h"

#include "engine/platform/Paths.h"

#include <algorithm>
#include <vector>

namespace configpack {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Separates a file that can't be read from one that isn't valid JSON. Messages use the relative
// path with forward slashes, so they look the same on every platform.
json readJson(const fs::path& content, const fs::path& relative) {
    const auto text = engine::paths::readFile(content / relative);
    if (!text) {
        throw SourceError(relative.generic_string() + ": cannot be read");
    }
    try {
        return json::parse(*text);
    } catch (const json::parse_error& e) {
        throw SourceError(relative.generic_string() + ": " + e.what());
    }
}

// Runs a table reader and names the file in front of the member path of its complaint.
template <class Read> auto readTable(const fs::path& content, const fs::path& relative, Read read) {
    // Stays outside the try block because its errors already name the file; only the reader's
    // complaints still need that.
    const auto document = readJson(content, relative);
    try {
        return read(document);
    } catch (const VantyrGame::ConfigFormatError& e) {
        throw SourceError(relative.generic_string() + ": " + e.path() + ": " + e.problem());
    }
}

// Pads to the form used in file names: 3 becomes "03" and 12 stays "12".
std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::vector<VantyrGame::DailyChallangeData> readDailyMonths(const fs::path& content) {
    const fs::path folder = "config/daily";
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(content / folder, error)) {
        if (entry.path().extension() == ".json") {
            // Stored relative to the content folder, as readTable adds that folder itself and
            // shows this path in its errors.
            files.push_back(folder / entry.path().filename());
        }
    }
    if (error) {
        throw SourceError(folder.generic_string() + ": cannot be listed: " + error.message());
    }
    // Folder order isn't fixed. Year first and two-digit months make name order the same as date
    // order: "2025-09.json" comes before "2025-10.json".
    std::sort(files.begin(), files.end());
    std::vector<VantyrGame::DailyChallangeData> months;
    for (const auto& file : files) {
        auto month =
            readTable(content, file, [](const json& d) { return VantyrGame::ReadDailyMonth(d, ""); });
        // Validation names a month's file from the month it holds, so the two must agree.
        const auto expected = std::to_string(month.year) + "-" + twoDigits(month.mouth) + ".json";
        // A file named "2025-03.json" that holds month 4 is refused, with "2025-04.json" given as
        // the expected name. This also keeps two files from supplying the same month.
        if (file.filename() != expected) {
            throw SourceError(file.generic_string() + ": holds " + std::to_string(month.year) + "-" +
                              twoDigits(month.mouth) + " and must be named " + expected);
        }
        months.push_back(std::move(month));
    }
    return months;
}

} // namespace

// Fills the tables one after another and returns only when all have been read, so a caller never
// gets a partly filled result.
ContentSources ReadContentSources(const fs::path& content) {
    using namespace VantyrGame;
    ContentSources sources;
    auto& cfg = sources.cfg;
    cfg.levelCFG =
        readTable(content, "config/levels.json", [](const json& d) { return ReadLevelTable(d, ""); });
    cfg.dailyChallangeCFG.dailyChallangeDatas = readDailyMonths(content);
    cfg.activityCFG.activityInfo = readTable(content, "config/activities.json",
                                             [](const json& d) { return ReadActivitySchedule(d, ""); });
    cfg.activityCFG.cardItems =
        readTable(content, "config/postcards.json", [](const json& d) { return ReadPostcards(d, ""); });
    cfg.activityCFG.towerItemInfos =
        readTable(content, "config/tower_floors.json", [](const json& d) { return ReadTowerFloors(d, ""); });
    cfg.audioCFG =
        readTable(content, "config/sounds.json", [](const json& d) { return ReadAudioTable(d, ""); });
    cfg.itemColors = readTable(content, "config/postcard_colors.json",
                               [](const json& d) { return ReadItemColors(d, ""); });
    // The order here is the order of the text table: English first, then Russian.
    for (const char* language : {"en", "ru"}) {
        sources.texts.table.push_back(readTable(content,
                                                fs::path("localization") / (std::string(language) + ".json"),
                                                [](const json& d) { return ReadLanguage(d, ""); }));
    }
    return sources;
}

// Maps "levels" to "config/levels.json" and "localization/en" to "localization/en.json". "daily"
// gives the folder, since its months are separate files. The name isn't checked, so an unknown one
// still yields a path.
fs::path SourceFile(const std::string& source) {
    if (source == "daily") {
        return "config/daily";
    }
    // A match at position 0 means the name starts with this prefix. Such a name already contains
    // its folder and needs only the extension.
    if (source.rfind("localization/", 0) == 0) {
        return source + ".json";
    }
    return "config/" + source + ".json";
}

} // namespace configpack
