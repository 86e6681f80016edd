/*
 * Turns the two configuration documents into tables and back. The Load functions check nesting
 * depth, parse the text and hand the JSON to a Read function, which descends through one small
 * reader per entry type. Each reader carries the path of the member it is at, so a
 * ConfigFormatError can name the exact place; the exception travels up through all readers and
 * becomes a log line and a null result in load. No partly filled table gets out that way. The
 * Write functions use the same member names as the readers, so a name has to change on both sides
 * together.
 */
#include "game/config/ConfigJson.h"

#include "engine/platform/JsonText.h"

#include "JsonReader.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <charconv>

namespace VantyrGame {

using namespace config_detail;
using nlohmann::json;
using nlohmann::ordered_json;

// The base class is initialised first and copies both strings into the message, for example
// "levelItems[3].clickAreaID: expected an object". Only then are they moved into the members.
ConfigFormatError::ConfigFormatError(std::string memberPath, std::string what)
    : std::runtime_error(memberPath + ": " + what), path_(std::move(memberPath)), problem_(std::move(what)) {}

namespace {

// An absent member means DailyGame, but a member that is present must hold a known name; a
// misspelt mode is refused and doesn't fall back to the default.
GameType readGameType(ObjectReader& object, std::string_view name) {
    const auto* member = object.OptionalMember(name);
    if (member == nullptr) {
        return GameType::DailyGame;
    }
    const auto path = object.PathOf(name);
    const auto type = ParseGameType(TextAt(*member, path));
    if (!type) {
        throw ConfigFormatError(path, "unknown game type \"" + member->get<std::string>() + "\"");
    }
    return *type;
}

LevelItemCFG readLevelItem(const json& value, const std::string& path) {
    ObjectReader object(value, path);
    // Both reads are constructor arguments, and their order of evaluation is unspecified. When
    // both members are bad, which one gets reported is therefore not fixed.
    LevelItemCFG item(object.Text("levelID"), object.Text("clickAreaID"));
    object.Finish();
    return item;
}

DailyChallangeDayCFGInfo readDay(const json& value, const std::string& path) {
    ObjectReader object(value, path);
    DailyChallangeDayCFGInfo day;
    day.day = object.Int("day");
    day.card1ID = object.Text("card1ID");
    day.card2ID = object.Text("card2ID");
    day.card3ID = object.Text("card3ID");
    day.gameType1 = readGameType(object, "gameType1");
    day.gameType2 = readGameType(object, "gameType2");
    day.gameType3 = readGameType(object, "gameType3");
    // Finish comes after the last read, once every known member has been asked for; called
    // earlier, it could not tell known members from unknown ones.
    object.Finish();
    return day;
}

ActivityOpenInfoCFG readActivity(const json& value, const std::string& path) {
    ObjectReader object(value, path);
    ActivityOpenInfoCFG info;
    info.activityIndex = object.Int("activityIndex");
    // The path is kept because two different failures report it: a value that is not text, and a
    // text that names no activity type.
    const auto typePath = object.PathOf("activityType");
    const auto typeName = TextAt(object.Member("activityType"), typePath);
    const auto type = ParseActivityType(typeName);
    if (!type) {
        throw ConfigFormatError(typePath, "unknown activity type \"" + typeName + "\"");
    }
    info.activityType = *type;
    info.activityBg = object.Text("activityBg");
    info.activityDi = object.Text("activityDi");
    info.activityIcon = object.Text("activityIcon");
    info.activityName = object.Int("activityName");
    info.activityLastTime = object.Int("activityLastTime");
    // Read as 64 bits because seconds since 1970 outgrow a 32-bit int in 2038.
    info.activityStartTime = Int64At(object.Member("activityStartTime"), object.PathOf("activityStartTime"));
    info.activityContainPosCardId =
        IntListAt(object.Member("activityContainPosCardId"), object.PathOf("activityContainPosCardId"));
    info.towerActivityItemID =
        TextListAt(object.Member("towerActivityItemID"), object.PathOf("towerActivityItemID"));
    object.Finish();
    return info;
}

ActivityCardItemCFG readPostcard(const json& value, const std::string& path) {
    ObjectReader object(value, path);
    ActivityCardItemCFG card;
    card.cardId = object.Int("cardId");
    card.cardLineCount = object.Int("cardLineCount");
    card.cardSourceNmae = object.Text("cardSourceNmae");
    card.cardName = object.Int("cardName");
    card.colorIDs = IntListAt(object.Member("colorIDs"), object.PathOf("colorIDs"));
    card.awardAddUndoCount = object.Int("awardAddUndoCount");
    card.awardAddTipsCount = object.Int("awardAddTipsCount");
    card.targetScores = IntListAt(object.Member("targetScores"), object.PathOf("targetScores"));
    object.Finish();
    return card;
}

ActivityTowerInfo readTowerFloor(const json& value, const std::string& path) {
    ObjectReader object(value, path);
    auto id = object.Text("towerID");
    auto clip = object.Text("clipRewardsInfo");
    auto normal = object.Text("normalRewardsInfo");
    auto card = object.Text("cardIDInfo");
    object.Finish();
    // Goes through the constructor, which derives towerType from the clip reward. Filling the
    // fields one by one, as the other readers do, would leave that type unset.
    return ActivityTowerInfo(std::move(id), std::move(clip), std::move(normal), std::move(card));
}

RgbaColor readColor(const json& value, const std::string& path) {
    const auto& channels = ArrayAt(value, path);
    // Checked before the loop, which reads exactly four elements and fills a fixed array of four.
    if (channels.size() != 4) {
        throw ConfigFormatError(path, "expected four channels [r, g, b, a]");
    }
    float c[4];
    for (std::size_t i = 0; i < 4; ++i) {
        c[i] = FloatAt(channels[i], ItemPath(path, i));
        // Written as a negated range test so that a NaN, for which every comparison is false, is
        // refused as well. Both 0 and 1 are accepted.
        if (!(c[i] >= 0.0f && c[i] <= 1.0f)) {
            throw ConfigFormatError(ItemPath(path, i), "colour channel outside 0..1");
        }
    }
    return {c[0], c[1], c[2], c[3]};
}

ItemColorInfo readItemColor(const json& value, const std::string& path) {
    ObjectReader object(value, path);
    ItemColorInfo info;
    info.id = object.Int("id");
    info.color_di = readColor(object.Member("color_di"), object.PathOf("color_di"));
    info.color_lock = readColor(object.Member("color_lock"), object.PathOf("color_lock"));
    info.color_Cicle = readColor(object.Member("color_Cicle"), object.PathOf("color_Cicle"));
    info.color_Progress = readColor(object.Member("color_Progress"), object.PathOf("color_Progress"));
    object.Finish();
    return info;
}

// A table of one list of items: {"<member>": [item, ...]}. Each item is read by `readItem`
// with its own member path ("cardItems[2]").
template <class Item> struct ListTable {
    // The member name as it stands in the JSON; the view points at a string literal, so it never
    // dangles.
    std::string_view member;
    // A plain function pointer, which allows the tables below to be compile-time constants. It
    // throws ConfigFormatError for a bad item, which ends the reading of the whole list.
    Item (*readItem)(const json& value, const std::string& path);
};

// Each constant ties a member name to the reader of its items, so the name is written once for all
// reading code that uses the list.
constexpr ListTable<LevelItemCFG> kLevelItems{"levelItems", readLevelItem};
constexpr ListTable<DailyChallangeDayCFGInfo> kDays{"dailyChallangeDayInfo", readDay};
constexpr ListTable<ActivityOpenInfoCFG> kActivities{"activityInfo", readActivity};
constexpr ListTable<ActivityCardItemCFG> kPostcards{"cardItems", readPostcard};
constexpr ListTable<ActivityTowerInfo> kTowerFloors{"towerItemInfos", readTowerFloor};
constexpr ListTable<ItemColorInfo> kItemColors{"itemColors", readItemColor};
// The months and languages use the public readers declared in the header, since those items are
// also documents that can be read on their own.
constexpr ListTable<DailyChallangeData> kMonths{"dailyChallangeDatas", ReadDailyMonth};
constexpr ListTable<LocalizationLanguage> kLanguages{"table", ReadLanguage};

// The list member of `table` inside an object being read.
template <class Item> std::vector<Item> readList(ObjectReader& object, const ListTable<Item>& table) {
    const auto path = object.PathOf(table.member);
    // Refers into the parsed document without copying it, so the document must outlive the loop.
    const auto& list = ArrayAt(object.Member(table.member), path);
    std::vector<Item> items;
    items.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index becomes part of the item's path, so an error in the fourth level is reported
        // below "levelItems[3]".
        items.push_back(table.readItem(list[i], ItemPath(path, i)));
    }
    return items;
}

// A whole document of one list table: the list member and no other.
template <class Item>
std::vector<Item> readListTable(const json& value, const std::string& path, const ListTable<Item>& table) {
    ObjectReader object(value, path);
    auto items = readList(object, table);
    object.Finish();
    return items;
}

// Keys are decimal ids; the strict form (no sign, no spaces, no leading zero) keeps one key per id.
int idOfKey(const std::string& key, const std::string& path) {
    // Stays 0 when parsing fails, which is why the error code and the end position are both
    // checked below.
    int id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    // "12" passes. "7a" stops before the end, "-3" is negative, "99999999999" is out of range, and
    // "012" parses as 12 but prints back as "12", which differs from the key. Without that last
    // comparison, "12" and "012" could both stand for one id.
    if (key.empty() || error != std::errc{} || end != key.data() + key.size() || id < 0 ||
        std::to_string(id) != key) {
        throw ConfigFormatError(path, "key \"" + key + "\" is not a decimal id");
    }
    return id;
}

const json& readObjectMember(ObjectReader& object, std::string_view name) {
    const auto& member = object.Member(name);
    // The test is needed because items() also walks arrays, using the positions as keys: ["a"]
    // would otherwise pass as an entry with id 0.
    if (!member.is_object()) {
        throw ConfigFormatError(object.PathOf(name), "expected an object");
    }
    return member;
}

// The channel order must match readColor, which takes them by position.
ordered_json colorJson(const RgbaColor& color) {
    return ordered_json::array({color.r, color.g, color.b, color.a});
}

// Sorts by number, so 2 comes before 10, where sorting the text would put "10" first. This also
// removes the unspecified order of an unordered map from the output. Keys are presumed to be in
// the form idOfKey accepts, as the result of the conversion is not examined.
template <class Value> std::vector<std::pair<int, const Value*>> byNumericKey(const auto& map) {
    // The pointers refer to values inside `map`, which must stay alive and unchanged while the
    // entries are in use.
    std::vector<std::pair<int, const Value*>> entries;
    for (const auto& [key, value] : map) {
        int id = 0;
        std::from_chars(key.data(), key.data() + key.size(), id);
        entries.emplace_back(id, &value);
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

} // namespace

LevelCFGDataAsset ReadLevelTable(const json& value, const std::string& path) {
    LevelCFGDataAsset table;
    table.levelItems = readListTable(value, path, kLevelItems);
    return table;
}

DailyChallangeData ReadDailyMonth(const json& value, const std::string& path) {
    ObjectReader object(value, path);
    DailyChallangeData month;
    month.year = object.Int("year");
    month.mouth = object.Int("mouth");
    month.trophyName = object.Text("trophyName");
    // Days are a nested list beside other members, so this uses readList and finishes the object
    // itself.
    month.dailyChallangeDayInfo = readList(object, kDays);
    object.Finish();
    return month;
}

std::vector<ActivityOpenInfoCFG> ReadActivitySchedule(const json& value, const std::string& path) {
    return readListTable(value, path, kActivities);
}

std::vector<ActivityCardItemCFG> ReadPostcards(const json& value, const std::string& path) {
    return readListTable(value, path, kPostcards);
}

std::vector<ActivityTowerInfo> ReadTowerFloors(const json& value, const std::string& path) {
    return readListTable(value, path, kTowerFloors);
}

AudioCFGDataAsset ReadAudioTable(const json& value, const std::string& path) {
    ObjectReader object(value, path);
    AudioCFGDataAsset table;
    const auto tablePath = object.PathOf("audioTable");
    for (const auto& [key, name] : readObjectMember(object, "audioTable").items()) {
        // Starts from a fresh copy of the table path for every entry; appending to the shared one
        // would pile up the keys.
        auto entryPath = tablePath;
        entryPath.append(".").append(key);
        // The right side of the assignment is evaluated first, so an entry with a bad key and a
        // bad value is reported for its value.
        table.audioTable[idOfKey(key, entryPath)] = TextAt(name, entryPath);
    }
    object.Finish();
    return table;
}

std::vector<ItemColorInfo> ReadItemColors(const json& value, const std::string& path) {
    return readListTable(value, path, kItemColors);
}

LocalizationLanguage ReadLanguage(const json& value, const std::string& path) {
    ObjectReader object(value, path);
    LocalizationLanguage language;
    language.languageId = object.Int("languageId");
    language.languageFont = object.Int("languageFont");
    const auto tablePath = object.PathOf("languageTable");
    for (const auto& [key, text] : readObjectMember(object, "languageTable").items()) {
        auto entryPath = tablePath;
        entryPath.append(".").append(key);
        // Called just for its check; the id is dropped because the table keeps text keys. The
        // strict form matters here, since lookups build their key with std::to_string and would
        // never find "012".
        idOfKey(key, entryPath);
        language.languageTable[key] = TextAt(text, entryPath);
    }
    object.Finish();
    return language;
}

// The nested objects get readers of their own and are finished separately, so an unknown member is
// refused at every level. The first problem found ends the reading.
WCFGDataAsset ReadDataConfig(const json& document) {
    ObjectReader object(document, "");
    WCFGDataAsset cfg;
    cfg.levelCFG = ReadLevelTable(object.Member("levelCFG"), object.PathOf("levelCFG"));
    {
        const auto path = object.PathOf("dailyChallangeCFG");
        ObjectReader daily(object.Member("dailyChallangeCFG"), path);
        cfg.dailyChallangeCFG.dailyChallangeDatas = readList(daily, kMonths);
        daily.Finish();
    }
    {
        const auto path = object.PathOf("activityCFG");
        ObjectReader activity(object.Member("activityCFG"), path);
        // Three lists share this one object, so readListTable, which accepts a single list and
        // nothing else, would refuse it.
        cfg.activityCFG.activityInfo = readList(activity, kActivities);
        cfg.activityCFG.cardItems = readList(activity, kPostcards);
        cfg.activityCFG.towerItemInfos = readList(activity, kTowerFloors);
        activity.Finish();
    }
    cfg.audioCFG = ReadAudioTable(object.Member("audioCFG"), object.PathOf("audioCFG"));
    // The colour list sits directly in the document, whereas ReadItemColors expects an object
    // around it.
    cfg.itemColors = readList(object, kItemColors);
    object.Finish();
    return cfg;
}

GameLocalizationTable ReadLocalizationConfig(const json& document) {
    GameLocalizationTable table;
    table.table = readListTable(document, "", kLanguages);
    return table;
}

ordered_json WriteDataConfig(const WCFGDataAsset& cfg) {
    // Starting from an explicit array makes an empty table come out as [] and not as null, which
    // ArrayAt would not get as an array.
    ordered_json levels = ordered_json::array();
    for (const auto& item : cfg.levelCFG.levelItems) {
        // The JSON library turns a list of pairs that begin with a string into an object, so this
        // appends one object with two members.
        levels.push_back({{"levelID", item.levelID}, {"clickAreaID", item.clickAreaID}});
    }
    ordered_json months = ordered_json::array();
    for (const auto& month : cfg.dailyChallangeCFG.dailyChallangeDatas) {
        ordered_json days = ordered_json::array();
        for (const auto& day : month.dailyChallangeDayInfo) {
            days.push_back({{"day", day.day},
                            {"card1ID", day.card1ID},
                            {"card2ID", day.card2ID},
                            {"card3ID", day.card3ID},
                            {"gameType1", GameTypeName(day.gameType1)},
                            {"gameType2", GameTypeName(day.gameType2)},
                            {"gameType3", GameTypeName(day.gameType3)}});
        }
        months.push_back({{"year", month.year},
                          {"mouth", month.mouth},
                          {"trophyName", month.trophyName},
                          {"dailyChallangeDayInfo", std::move(days)}});
    }
    ordered_json schedule = ordered_json::array();
    for (const auto& info : cfg.activityCFG.activityInfo) {
        // Enumerations go out as names that ParseActivityType has to recognise when the document
        // is read again.
        schedule.push_back({{"activityIndex", info.activityIndex},
                            {"activityType", ActivityTypeName(info.activityType)},
                            {"activityBg", info.activityBg},
                            {"activityDi", info.activityDi},
                            {"activityIcon", info.activityIcon},
                            {"activityName", info.activityName},
                            {"activityLastTime", info.activityLastTime},
                            {"activityStartTime", info.activityStartTime},
                            {"activityContainPosCardId", info.activityContainPosCardId},
                            {"towerActivityItemID", info.towerActivityItemID}});
    }
    ordered_json cards = ordered_json::array();
    for (const auto& card : cfg.activityCFG.cardItems) {
        cards.push_back({{"cardId", card.cardId},
                         {"cardLineCount", card.cardLineCount},
                         {"cardSourceNmae", card.cardSourceNmae},
                         {"cardName", card.cardName},
                         {"colorIDs", card.colorIDs},
                         {"awardAddUndoCount", card.awardAddUndoCount},
                         {"awardAddTipsCount", card.awardAddTipsCount},
                         {"targetScores", card.targetScores}});
    }
    // towerType is left out: reading derives it again, and an extra member would be refused as
    // unknown.
    ordered_json floors = ordered_json::array();
    for (const auto& floor : cfg.activityCFG.towerItemInfos) {
        floors.push_back({{"towerID", floor.towerID},
                          {"clipRewardsInfo", floor.clipRewardsInfo},
                          {"normalRewardsInfo", floor.normalRewardsInfo},
                          {"cardIDInfo", floor.cardIDInfo}});
    }
    ordered_json sounds = ordered_json::object();
    // Follows the iteration order of audioTable; unlike the texts of a language, the ids are not
    // sorted here.
    for (const auto& [id, name] : cfg.audioCFG.audioTable) {
        sounds[std::to_string(id)] = name;
    }
    ordered_json colors = ordered_json::array();
    for (const auto& scheme : cfg.itemColors) {
        colors.push_back({{"id", scheme.id},
                          {"color_di", colorJson(scheme.color_di)},
                          {"color_lock", colorJson(scheme.color_lock)},
                          {"color_Cicle", colorJson(scheme.color_Cicle)},
                          {"color_Progress", colorJson(scheme.color_Progress)}});
    }
    // An ordered_json keeps members in the order of insertion, so the sequence of these
    // assignments fixes the layout of the output. Reordering them changes the bytes for equal
    // tables.
    ordered_json document;
    document["levelCFG"] = {{"levelItems", std::move(levels)}};
    document["dailyChallangeCFG"] = {{"dailyChallangeDatas", std::move(months)}};
    document["activityCFG"] = {{"activityInfo", std::move(schedule)},
                               {"cardItems", std::move(cards)},
                               {"towerItemInfos", std::move(floors)}};
    document["audioCFG"] = {{"audioTable", std::move(sounds)}};
    document["itemColors"] = std::move(colors);
    return document;
}

ordered_json WriteLocalizationConfig(const GameLocalizationTable& table) {
    ordered_json languages = ordered_json::array();
    for (const auto& language : table.table) {
        ordered_json texts = ordered_json::object();
        // Goes through byNumericKey because languageTable is an unordered map, whose iteration
        // order may differ between two equal tables.
        for (const auto& [id, text] : byNumericKey<std::string>(language.languageTable)) {
            texts[std::to_string(id)] = *text;
        }
        languages.push_back({{"languageId", language.languageId},
                             {"languageFont", language.languageFont},
                             {"languageTable", std::move(texts)}});
    }
    return {{"table", std::move(languages)}};
}

namespace {

template <class Table, class Read>
std::shared_ptr<const Table> load(std::string_view text, std::string_view assetName, Read read) {
    // Runs on the raw text before the parser sees it. The returned problem completes the sentence
    // begun with "it", and an empty one lets the text through.
    if (std::string problem = engine::jsonDepthProblem(text); !problem.empty()) {
        engine::log::error(std::string(assetName) + " refused: it " + problem);
        return nullptr;
    }
    try {
        // Parsing and reading share one try block, so the shared table is created only after both
        // have succeeded.
        return std::make_shared<const Table>(read(json::parse(text)));
    } catch (const json::exception& e) {
        engine::log::error(std::string(assetName) + " is not valid JSON: " + e.what());
    } catch (const ConfigFormatError& e) {
        // The message already begins with the member path, which follows "refused at" directly.
        // Exceptions other than these two kinds, such as a failed allocation, pass on to the
        // caller.
        engine::log::error(std::string(assetName) + " refused at " + e.what());
    }
    return nullptr;
}

} // namespace

std::shared_ptr<const WCFGDataAsset> LoadDataConfig(std::string_view text) {
    return load<WCFGDataAsset>(text, "DataConfig", ReadDataConfig);
}

std::shared_ptr<const GameLocalizationTable> LoadLocalizationConfig(std::string_view text) {
    return load<GameLocalizationTable>(text, "LocalizationConfig", ReadLocalizationConfig);
}

} // namespace VantyrGame
