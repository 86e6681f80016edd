/*
 * Checks a content folder piece by piece and, when nothing is wrong, writes the catalogue that
 * lists its entries and files. A Packer takes in levels first, then sounds, then tables, because
 * the tables are checked against the entries the first two have registered. Every check adds its
 * finding as text to one shared report and the work goes on with the next item, so one run shows
 * many problems together. Registering a file records its size and hash, which the catalogue later
 * repeats. An empty problem list is the one condition for writing the catalogue.
 */
#include "packer/Pack.h"

#include "detector/ColourVision.h"
#include "detector/Detector.h"
#include "detector/Image.h"
#include "detector/LevelTemplate.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Sha256.h"
#include "packer/FileWrite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace tools::packer {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The prefix together with a positive number decides whether a level counts as a stage or a pool
// level, and so which limits apply to its number of differences.
constexpr const char* kStagePrefix = "ClickArea_Stage_";
constexpr const char* kPoolPrefix = "ClickArea_Pool_";

// One catalogue entry: type is "sprite", "template", "audio" or "table", file is relative to the
// content folder, and deps holds sprite keys and is filled for templates only.
struct Entry {
    std::string type;
    std::string file;
    std::vector<std::string> deps;
};

// Orders keys so that level 2 comes before level 10.
bool naturalLess(const std::string& a, const std::string& b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // The cast matters because isdigit is undefined for negative char values, which bytes
        // above 127 can be.
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i;
            size_t je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) {
                ++ie;
            }
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) {
                ++je;
            }
            const std::string na = a.substr(i, ie - i);
            const std::string nb = b.substr(j, je - j);
            // Digit runs are compared as text, so no length can overflow an integer: the shorter
            // run is the smaller number, as "2" before "10". Leading zeros count as length, so
            // "007" comes after "10".
            if (na.size() != nb.size()) {
                return na.size() < nb.size();
            }
            // With equal lengths, the order of the text is the order of the numbers.
            if (na != nb) {
                return na < nb;
            }
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j]) {
            return a[i] < b[j];
        }
        ++i;
        ++j;
    }
    // At least one text is used up here, so the one with less left over comes first. Equal texts
    // give 0 < 0, which is false, as std::sort requires.
    return a.size() - i < b.size() - j;
}

struct NaturalOrder {
    bool operator()(const std::string& a, const std::string& b) const { return naturalLess(a, b); }
};

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The key must already start with the prefix, as substr throws when the key is shorter. Returns -1
// for anything but a plain positive number: "ClickArea_Stage_12" gives 12, while endings such as
// "012", "0" or "12b" are refused. The limit of six digits keeps stoi within the range of int.
int levelNumber(const std::string& key, const std::string& prefix) {
    const std::string digits = key.substr(prefix.size());
    if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), ::isdigit) ||
        digits[0] == '0') {
        return -1;
    }
    return std::stoi(digits);
}

// Looks at the folder itself, not its subfolders; the extension includes the dot. A folder that
// cannot be opened gives an empty list, not an error.
std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            found.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the problems come out in the same order on
    // every run.
    std::sort(found.begin(), found.end());
    return found;
}

// Collects every string value under a JSON value (the tables name templates and sounds as text).
void collectStrings(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        out.push_back(value.get<std::string>());
    } else if (value.is_array() || value.is_object()) {
        // Iterating an object visits its values, so member names are not collected. Numbers,
        // booleans and null add nothing, and repeated strings stay repeated.
        for (const auto& item : value) {
            collectStrings(item, out);
        }
    }
}

// Holds the state of one pass over a pack. The maps and counts only grow, so an instance is meant
// for a single call of run.
class Packer {
public:
    explicit Packer(const PackOptions& options) : options_(options) {}

    PackReport run() {
        // The order is binding: the table check looks names up in the entries that levels and
        // sounds have registered, and the sequence check needs the stage numbers collected from
        // the levels.
        addLevels();
        addAudio();
        addTables();
        if (report_.stageLevels < options_.minStageLevels) {
            problem("only " + std::to_string(report_.stageLevels) + " main levels, at least " +
                    std::to_string(options_.minStageLevels) + " needed");
        }
        if (report_.poolLevels < options_.minPoolLevels) {
            problem("only " + std::to_string(report_.poolLevels) + " pool levels, at least " +
                    std::to_string(options_.minPoolLevels) + " needed");
        }
        checkStageSequence();
        // Written even when problems were found, but before the catalogue is decided on, so a
        // failure here also holds the catalogue back.
        if (!writeFile("Config/DifferenceConfig.json", remoteConfigDocument())) {
            problem("cannot write Config/DifferenceConfig.json");
        }
        // A failed catalogue write adds its own problem afterwards, so the returned report is then
        // not ok either.
        if (report_.ok()) {
            writeCatalog();
        }
        return report_;
    }

private:
    void problem(std::string text) { report_.problems.push_back(std::move(text)); }

    bool writeFile(const std::string& relative, const std::string& bytes) {
        return writeIfChanged(options_.contentDir / relative, bytes);
    }

    // Registers a file of the pack under its relative name; false when it is missing or unsafe.
    bool addFile(const std::string& relative) {
        // Checked before the name is joined to the content folder, so a refused name is never
        // opened.
        if (!engine::paths::isSafeRelativePath(relative)) {
            problem("unsafe file name in the pack: " + relative);
            return false;
        }
        const auto bytes = readWholeFile(options_.contentDir / relative);
        if (!bytes) {
            problem("missing file: " + relative);
            return false;
        }
        // Size and hash come from the same bytes in memory, so they agree with each other even if
        // the file changes later.
        files_[relative] = {bytes->size(), engine::sha256Hex(*bytes)};
        report_.totalBytes += bytes->size();
        return true;
    }

    // Maps a key such as "ui/star" to ui/star.png in the resources folder. The name is tested
    // before the disk is touched, and the error_code overload turns a file system error into false
    // instead of an exception.
    bool builtinSprite(const std::string& key) const {
        std::error_code error;
        return startsWith(key, "ui/") && engine::paths::isSafeRelativePath(key + ".png") &&
               fs::is_regular_file(options_.resourcesDir / (key + ".png"), error);
    }

    void addLevels() {
        // The file name without its extension is the level key, so ClickArea_Stage_3.json is
        // checked as "ClickArea_Stage_3".
        for (const fs::path& file : filesIn(options_.contentDir / "levels", ".json")) {
            addLevel(file.stem().string());
        }
    }

    // Runs from cheap to costly checks: template form, sprite names, pictures, spots, fairness.
    // Each early return comes after a reported problem. It may leave sprites registered without
    // their template, but a reported problem already keeps the catalogue from being written.
    void addLevel(const std::string& key) {
        const std::string where = "level " + key;
        const std::string templateRelative = detector::templateFile(key);
        const auto text = readWholeFile(options_.contentDir / templateRelative);
        // Parsing with exceptions off returns a discarded value for damaged text, and an
        // unreadable file becomes null. Both fall into the same refusal below.
        const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        // is_object has to come before the value calls, which throw on anything that is not an
        // object.
        if (doc.is_discarded() || !doc.is_object() || doc.value("template", "") != key ||
            doc.value("type", "") != "DifferenceClickArea" || !doc.contains("fields") ||
            !doc.contains("root")) {
            problem(where + ": not a level template (damaged JSON or wrong template name)");
            return;
        }
        const auto& fields = doc["fields"];
        // A set, because three fields share two pictures: if sp_Up and sp_Suc name the same
        // sprite, it is listed as a dependency once.
        std::set<std::string> deps;
        detector::Image pictures[2];
        const char* pictureFields[] = {"sp_Up", "sp_Down", "sp_Suc"};
        for (int i = 0; i < 3; ++i) {
            const std::string spriteKey = fields.value(pictureFields[i], "");
            const std::string expected[] = {detector::upSpriteKey(key), detector::downSpriteKey(key)};
            if (spriteKey != expected[0] && spriteKey != expected[1]) {
                problem(where + ": " + pictureFields[i] + " names \"" + spriteKey +
                        "\", not one of its pictures");
                return;
            }
            deps.insert(spriteKey);
        }
        // Index 0 is the upper picture and 1 the lower. Both are registered whichever of them the
        // fields name, since the comparison below needs the pair.
        for (int i = 0; i < 2; ++i) {
            const std::string spriteKey = i == 0 ? detector::upSpriteKey(key) : detector::downSpriteKey(key);
            const std::string relative =
                i == 0 ? detector::upPictureFile(key) : detector::downPictureFile(key);
            if (!addFile(relative)) {
                return;
            }
            const detector::ImageLoad picture = detector::loadImage(options_.contentDir / relative);
            if (!picture.ok()) {
                problem(where + ": " + picture.error);
                return;
            }
            pictures[i] = picture.image;
            entries_[spriteKey] = {"sprite", relative, {}};
        }
        // Both lookups rely on addFile having succeeded above; first is the size in bytes. The
        // budget is for the two pictures together, and going over it is reported without ending
        // the checks.
        const std::uintmax_t pictureBytes =
            files_[detector::upPictureFile(key)].first + files_[detector::downPictureFile(key)].first;
        if (pictureBytes > detector::kLevelPictureBudget) {
            problem(where + ": its pictures take " + std::to_string(pictureBytes) + " bytes, more than " +
                    std::to_string(detector::kLevelPictureBudget));
        }
        // Must pass before checkFairness, which reads children, pos and size without testing that
        // they exist.
        if (!checkSpots(where, doc["root"], pictures[0], pictures[1])) {
            return;
        }
        checkFairness(where, doc["root"], pictures[0], pictures[1]);
        const int spots = static_cast<int>(doc["root"]["children"].size());
        // The prefix test comes first because levelNumber needs it to hold. A level that fits
        // neither prefix, or has no valid number, is still checked and catalogued but counts
        // towards neither minimum.
        if (startsWith(key, kStagePrefix) && levelNumber(key, kStagePrefix) > 0) {
            stageNumbers_.insert(levelNumber(key, kStagePrefix));
            ++report_.stageLevels;
            if (spots < 5 || spots > 12) {
                problem(where + ": " + std::to_string(spots) + " differences, a main level has 5 to 12");
            }
        } else if (startsWith(key, kPoolPrefix) && levelNumber(key, kPoolPrefix) > 0) {
            ++report_.poolLevels;
            if (spots < 5 || spots > 10) {
                problem(where + ": " + std::to_string(spots) + " differences, a pool level has 5 to 10");
            }
        }
        // The template is registered last, so its entry exists only for a level that got through
        // every step above.
        if (!addFile(templateRelative)) {
            return;
        }
        entries_[key] = {"template", templateRelative, {deps.begin(), deps.end()}};
        templates_.push_back(key);
    }

    bool checkSpots(const std::string& where, const nlohmann::json& root, const detector::Image& up,
                    const detector::Image& down) {
        // Equal sizes let the spots be measured against the upper picture alone and still fit the
        // lower one.
        if (up.width != down.width || up.height != down.height) {
            problem(where + ": its pictures differ in size");
            return false;
        }
        // value returns a temporary here; binding it to a const reference keeps it alive to the
        // end of the scope. The same holds for pos and box below.
        const auto& size = root.value("size", nlohmann::json::array());
        if (root.value("name", "") != "obj_AreaInfo" || !size.is_array() || size.size() != 2 ||
            size[0] != up.width || size[1] != up.height ||
            !root.value("children", nlohmann::json()).is_array()) {
            problem(where + ": obj_AreaInfo is missing or not the size of its pictures");
            return false;
        }
        for (const auto& clicker : root["children"]) {
            const std::string name = clicker.value("name", "?");
            const auto& pos = clicker.value("pos", nlohmann::json());
            const auto& box = clicker.value("size", nlohmann::json());
            // The array and length tests stand before the indexing, so pos[1] and box[1] are read
            // only when they exist.
            if (!pos.is_array() || pos.size() != 2 || !box.is_array() || box.size() != 2 ||
                !pos[0].is_number() || !pos[1].is_number() || !box[0].is_number() || !box[1].is_number()) {
                problem(where + ": spot " + name + " has no position and size");
                return false;
            }
            const double x = pos[0].get<double>();
            const double y = pos[1].get<double>();
            const double w = box[0].get<double>();
            const double h = box[1].get<double>();
            // A box may touch the edge: in a picture 1000 wide, x 900 with w 100 passes and w 101
            // does not. Boxes without width or height are refused.
            if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > up.width || y + h > up.height) {
                problem(where + ": spot " + name + " lies outside its picture");
                return false;
            }
            bool hasTapArea = false;
            bool hasMarker = false;
            for (const auto& child : clicker.value("children", nlohmann::json::array())) {
                // The two children may come in any order among others; the flag stays set once the
                // name has been seen.
                hasTapArea |= child.value("name", "") == "btn_Clicker";
                if (child.value("name", "") == "img_GreenCircle") {
                    hasMarker = true;
                    std::vector<std::string> sprites;
                    // Takes every string in the components, whatever its field, and below looks
                    // only at those that start with "ui/".
                    collectStrings(child.value("components", nlohmann::json::array()), sprites);
                    for (const std::string& sprite : sprites) {
                        if (startsWith(sprite, "ui/") && !builtinSprite(sprite)) {
                            problem(where + ": spot " + name + " uses the missing sprite " + sprite);
                            return false;
                        }
                    }
                }
            }
            if (!hasTapArea || !hasMarker) {
                problem(where + ": spot " + name + " lacks btn_Clicker or img_GreenCircle");
                return false;
            }
        }
        return true;
    }

    // What a player meets: every visible difference inside a tap area, every tap area over a visible
    // difference, tap areas large enough for a finger and apart, and every difference visible with
    // each kind of colour blindness.
    void checkFairness(const std::string& where, const nlohmann::json& root, const detector::Image& up,
                       const detector::Image& down) {
        // Default settings, the same that levelgen's main passes when it makes the levels, so both
        // sides measure with the same limits.
        const detector::Settings fair;
        std::vector<detector::Rect> taps;
        for (const auto& clicker : root["children"]) {
            // Positions may have fractions; the casts drop them, so 10.9 becomes 10. The order of
            // the children is kept, and the spot numbers in the messages are indexes into it.
            taps.push_back({static_cast<int>(clicker["pos"][0].get<double>()),
                            static_cast<int>(clicker["pos"][1].get<double>()),
                            static_cast<int>(clicker["size"][0].get<double>()),
                            static_cast<int>(clicker["size"][1].get<double>())});
        }
        for (size_t i = 0; i < taps.size(); ++i) {
            if (taps[i].w < fair.minTapSize || taps[i].h < fair.minTapSize) {
                problem(where + ": spot " + std::to_string(i) + " is " + std::to_string(taps[i].w) + "x" +
                        std::to_string(taps[i].h) + ", a tap area is at least " +
                        std::to_string(fair.minTapSize) + " px wide and high");
            }
            for (size_t j = i + 1; j < taps.size(); ++j) {
                // For each axis the larger difference is the signed distance, and the larger axis
                // wins. Edges 20 px apart across and 30 px down give 30; overlapping across by 50
                // and 20 px apart down gives 20. A negative result means the two overlap on both
                // axes.
                const int gap =
                    std::max(std::max(taps[i].x - taps[j].right(), taps[j].x - taps[i].right()),
                             std::max(taps[i].y - taps[j].bottom(), taps[j].y - taps[i].bottom()));
                if (gap < fair.minGap) {
                    problem(where + ": spots " + std::to_string(i) + " and " + std::to_string(j) + " are " +
                            std::to_string(gap) + " px apart, tap areas keep at least " +
                            std::to_string(fair.minGap));
                }
            }
        }
        // Every region of visible change, however small or close to another: nothing is refused here.
        detector::Settings all = fair;
        // Only the limits that would drop or refuse regions are opened; the remaining fields keep
        // the values copied from fair.
        all.minRegionPixels = 0;
        all.minCount = 0;
        all.maxCount = 1 << 20;
        // A gap of -1048576 is met even by regions that overlap.
        all.minGap = -(1 << 20);
        all.maxRegionFraction = 1.0;
        const detector::Detection found = detector::detect(up, down, all);
        // Without a detection there is nothing to match with the tap areas, so the remaining
        // checks of this level are left out.
        if (!found.ok()) {
            problem(where + ": " + found.error);
            return;
        }
        std::vector<int> covered(taps.size(), 0);
        for (const detector::Spot& spot : found.spots) {
            bool inside = false;
            for (size_t i = 0; i < taps.size(); ++i) {
                const detector::Rect& t = taps[i];
                // The region has to lie completely inside, shared edges included. One that sticks
                // out adds no pixels to the tap area; one inside two tap areas counts for both.
                if (spot.region.x >= t.x && spot.region.y >= t.y && spot.region.right() <= t.right() &&
                    spot.region.bottom() <= t.bottom()) {
                    inside = true;
                    covered[i] += spot.pixels;
                }
            }
            if (!inside) {
                problem(where + ": a visible difference at (" + std::to_string(spot.region.x) + "," +
                        std::to_string(spot.region.y) + " " + std::to_string(spot.region.w) + "x" +
                        std::to_string(spot.region.h) + ") lies outside every tap area");
            }
        }
        for (size_t i = 0; i < taps.size(); ++i) {
            // The pixels of all regions inside are added up: with a minimum of 50, two regions of
            // 30 pixels are enough together.
            if (covered[i] < fair.minRegionPixels) {
                problem(where + ": spot " + std::to_string(i) + " covers no visible difference (" +
                        std::to_string(covered[i]) + " differing pixels)");
            }
        }
        // Empty text means that it found nothing to object to; otherwise the text is the reason.
        if (const std::string hard = detector::checkVisibleToAll(up, down, taps, detector::VisionSettings{});
            !hard.empty()) {
            problem(where + ": " + hard);
        }
    }

    void checkStageSequence() {
        int expected = 1;
        // The set runs in ascending order without duplicates. For 1, 2, 4 the loop expects 3 when
        // it meets 4, reports level 3 as missing and stops, since every later number would be off
        // as well. An empty set passes; too few levels is a matter for the minimum in run.
        for (int number : stageNumbers_) {
            if (number != expected) {
                problem("main level " + std::to_string(expected) + " is missing (levels go on at " +
                        std::to_string(number) + ")");
                return;
            }
            ++expected;
        }
    }

    void addAudio() {
        for (const fs::path& file : filesIn(options_.contentDir / "audio", ".wav")) {
            const std::string relative = "audio/" + file.filename().string();
            if (addFile(relative)) {
                // The file audio/click.wav gets the key "Audio/click", with a capital A, which is
                // the form checkTableNames looks up.
                entries_["Audio/" + file.stem().string()] = {"audio", relative, {}};
                ++report_.audioClips;
            }
        }
    }

    void addTables() {
        for (const char* name : {"DataConfig", "LocalizationConfig"}) {
            const std::string relative = std::string("config/") + name + ".json";
            std::error_code error;
            // Both tables are optional: a missing one is passed over without a problem.
            if (!fs::exists(options_.contentDir / relative, error)) {
                continue;
            }
            const auto text = readWholeFile(options_.contentDir / relative);
            // A table that exists but cannot be read becomes null, not discarded; it goes through
            // the name check without a finding, and addFile then reports it.
            const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
            if (doc.is_discarded()) {
                problem(relative + ": damaged JSON");
                continue;
            }
            if (std::string(name) == "DataConfig") {
                checkTableNames(doc);
            }
            if (addFile(relative)) {
                entries_[name] = {"table", relative, {}};
                ++report_.tables;
            }
        }
    }

    // Every template key the tables name must have a template, and every sound name a sound.
    void checkTableNames(const nlohmann::json& doc) {
        std::vector<std::string> names;
        collectStrings(doc, names);
        for (const std::string& name : names) {
            // Levels that failed their own checks have no entry, so a table naming one adds a
            // second problem. Using count avoids creating an empty entry, as operator[] would.
            if (startsWith(name, "ClickArea_") && !entries_.count(name)) {
                problem("the tables name the template " + name + ", which the pack lacks");
            }
            if (startsWith(name, "ui/") && !builtinSprite(name)) {
                problem("the tables name the picture " + name + ", which the built-in resources lack");
            }
        }
        // The const operator[] below needs the member to exist, so this test has to come first.
        if (doc.contains("audioCFG")) {
            std::vector<std::string> sounds;
            collectStrings(doc["audioCFG"], sounds);
            for (const std::string& sound : sounds) {
                // Accepts both spellings: "click" and "Audio/click" lead to the same key.
                const std::string key = startsWith(sound, "Audio/") ? sound : "Audio/" + sound;
                if (!entries_.count(key)) {
                    problem("the sound table names " + sound + ", which the pack lacks");
                }
            }
        }
    }

    void writeCatalog() {
        std::sort(templates_.begin(), templates_.end(), naturalLess);
        Json entries = Json::object();
        std::vector<std::string> keys;
        for (const auto& [key, entry] : entries_) {
            keys.push_back(key);
        }
        // The map sorts by plain text, which puts 10 before 2, and ordered_json keeps the order of
        // insertion. Sorting the keys here gives a readable catalogue and the same bytes for the
        // same content.
        std::sort(keys.begin(), keys.end(), naturalLess);
        for (const std::string& key : keys) {
            const Entry& entry = entries_[key];
            Json item = {{"type", entry.type}, {"file", entry.file}};
            // Entries without dependencies get no deps member at all, so a reader has to allow for
            // its absence.
            if (!entry.deps.empty()) {
                item["deps"] = entry.deps;
            }
            entries[key] = item;
        }
        std::vector<std::string> fileNames;
        for (const auto& [name, info] : files_) {
            fileNames.push_back(name);
        }
        std::sort(fileNames.begin(), fileNames.end(), naturalLess);
        Json files = Json::object();
        for (const std::string& name : fileNames) {
            files[name] = {{"size", files_[name].first}, {"sha256", files_[name].second}};
        }
        const Json catalog = {
            {"version", 1}, {"entries", entries}, {"files", files}, {"labels", {{"Source", templates_}}}};
        const std::string bytes = catalog.dump(1) + "\n";
        // The hash covers exactly the bytes written, final newline included. If the catalogue
        // cannot be written, the second call is skipped, so the hash does not run ahead of the
        // catalogue.
        if (!writeFile("catalog.json", bytes) || !writeFile("catalog.hash", engine::sha256Hex(bytes))) {
            problem("cannot write the catalog");
        }
    }

    // A reference, not a copy: the options must outlive the Packer, which holds in buildPack
    // because the Packer is gone before it returns.
    const PackOptions& options_;
    PackReport report_;
    std::map<std::string, Entry> entries_;
    // Relative file name to size in bytes and SHA-256 in hex.
    std::map<std::string, std::pair<std::uintmax_t, std::string>> files_;
    std::vector<std::string> templates_;
    // Ordered and free of duplicates, which checkStageSequence relies on.
    std::set<int> stageNumbers_;
};

} // namespace

// Depends on no input, so repeated builds give the same bytes and the file on disk stays
// untouched.
std::string remoteConfigDocument() {
    const auto switches = [](bool on) {
        return Json{{"isShowDebugLogCanvans", on}, {"isShowCheat", on}, {"isEnableDebug", on}};
    };
    return Json{{"Release", switches(false)}, {"Debug", switches(true)}}.dump(1) + "\n";
}

// Each call gets a fresh Packer, so no counts or entries carry over from an earlier pack.
PackReport buildPack(const PackOptions& options) {
    return Packer(options).run();
}

} // namespace tools::packer
