/*
 * Checks that the config tables survive being written as JSON and read back, and that unsound text
 * is refused with a message naming the place of the fault. The sound half starts from a filled
 * sample, dumps it, loads the dump and compares both the text and chosen members. The refusing
 * half lays one faulty piece over an empty but well-formed document, then expects a
 * ConfigFormatError from ReadDataConfig and a null result with an error log line from
 * LoadDataConfig. Further tests cover text that does not parse, nesting beyond the limit and the
 * ids of the language texts.
 */
#include "game/config/ConfigJson.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

using namespace VantyrGame;
using nlohmann::json;

// Puts at least one entry in each table the round trip compares. The values are chosen for reading
// back, not for being sound content: the second activity lies years before the first, and the
// audio ids are given out of order.
WCFGDataAsset sampleConfig() {
    WCFGDataAsset cfg;
    cfg.levelCFG.levelItems = {{"Stage_1", "ClickArea_Stage_1"}, {"T1F0101", "ClickArea_Pool_4"}};
    DailyChallangeData month(2026, 3, "ui/trophy_2026_03");
    DailyChallangeDayCFGInfo day;
    day.day = 1;
    day.card1ID = "ClickArea_Pool_1";
    day.card2ID = "ClickArea_Pool_2";
    day.card3ID = "ClickArea_Pool_3";
    // Only the second of the day's three game types is set. The first keeps its default, which the
    // round trip expects to read back as DailyGame.
    day.gameType2 = GameType::Activity;
    month.dailyChallangeDayInfo.push_back(day);
    cfg.dailyChallangeCFG.dailyChallangeDatas.push_back(month);
    cfg.activityCFG.activityInfo = {
        {1, "Tower", "bg", "icon", 2001, 864000, 1767225600, {}, {"T1F01", "T1F02"}},
        {2, "bg2", "di2", "icon2", 2002, 600, 1700000000, {1, 2}}};
    cfg.activityCFG.cardItems = {{1, "ui/postcard_1", 3001, 2, {1, 2, 1, 2}, 1, 2, {3, 3, 3, 3}}};
    cfg.activityCFG.towerItemInfos = {{"T1F01", "", "0,1", "1"}, {"T1F02", "1,4", "", "1"}};
    cfg.audioCFG.audioTable = {{1, "Audio/bgm_home"}, {11, "Audio/find_1"}, {2, "Audio/bgm_game"}};
    // The channel values 0.5 and 0.25 are exact in binary, so the test may compare the colours
    // read back with plain equality.
    cfg.itemColors = {ItemColorInfo{0, {1.0f, 0.5f, 0.25f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.5f}, {}, {}}};
    return cfg;
}

// Compares two dumps of the same writer, one before and one after a load, so a member lost in
// reading shows up as a difference. A member the writer leaves out would be missing from both
// dumps, which is why single values are checked as well.
TEST(ConfigJsonTest, DataConfigReadsBackWhatWasWritten) {
    const auto written = WriteDataConfig(sampleConfig()).dump();
    const auto cfg = LoadDataConfig(written);
    // Must be an ASSERT, because the lines below dereference the result and a refused config is
    // null.
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(WriteDataConfig(*cfg).dump(), written);
    EXPECT_EQ(cfg->levelCFG.GetLevelItem("T1F0101")->clickAreaID, "ClickArea_Pool_4");
    // The date is given as year, month and day digits, and the turn counts from 1: turn 2 has the
    // type set in the sample, turn 1 the default.
    EXPECT_EQ(cfg->dailyChallangeCFG.GetDailyChallangeType("20260301", 2), GameType::Activity);
    EXPECT_EQ(cfg->dailyChallangeCFG.GetDailyChallangeType("20260301", 1), GameType::DailyGame);
    EXPECT_EQ(cfg->activityCFG.activityInfo[0].activityType, ActivityType::Tower);
    EXPECT_EQ(cfg->activityCFG.activityInfo[0].activityStartTime, 1767225600);
    EXPECT_EQ(cfg->activityCFG.activityInfo[1].activityContainPosCardId, (std::vector<int>{1, 2}));
    EXPECT_EQ(cfg->activityCFG.GetTowerCFG("T1F02")->towerType, TowerItemType::Clip);
    EXPECT_EQ(cfg->audioCFG.TryGetAudioName(11), "Audio/find_1");
    EXPECT_EQ(cfg->itemColors[0].color_di, (RgbaColor{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(cfg->itemColors[0].color_lock.a, 0.5f);
}

// Ordered as strings the keys would be 1001, 102, 2; ordered as numbers they are 2, 102, 1001. A
// plain nlohmann::json object sorts its keys as strings, so the written document has to be of a
// kind that keeps the order of insertion.
TEST(ConfigJsonTest, LocalizationConfigWritesIdsInNumericOrder) {
    GameLocalizationTable table;
    table.table.push_back(
        {0, 2, {{"1001", "Spot the Difference"}, {"102", "Piece uncovered!"}, {"2", "Daily"}}});
    const auto written = WriteLocalizationConfig(table);
    const auto& texts = written["table"][0]["languageTable"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : texts.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"2", "102", "1001"}));
    // The order of the keys is a matter of the written text only; after loading, the texts are
    // looked up by id.
    const auto read = LoadLocalizationConfig(written.dump());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->table[0].languageFont, 2);
    EXPECT_EQ(read->table[0].languageTable.at("102"), "Piece uncovered!");
}

// The name doubles as the googletest parameter name, so it has to be unique in the list and made
// of letters, digits and underscores.
struct MalformedCase {
    const char* name;
    const char* document; // a DataConfig with one fault
    const char* path;     // the member the complaint names
};

// googletest finds this overload through the argument's namespace and uses it to show the case by
// name in its messages.
void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.name;
}

class MalformedDataConfigTest : public ::testing::TestWithParam<MalformedCase> {};

// The members other than the faulty one are those of an empty, well-formed DataConfig.
std::string withEmptyTables(const std::string& members) {
    // Each table is present and empty here, so a refusal can only come from what the case adds. A
    // table added to the required members of a DataConfig has to be added here too, or the cases
    // would be refused for its absence.
    json document = json::parse(R"({"levelCFG": {"levelItems": []},
        "dailyChallangeCFG": {"dailyChallangeDatas": []},
        "activityCFG": {"activityInfo": [], "cardItems": [], "towerItemInfos": []},
        "audioCFG": {"audioTable": {}}, "itemColors": []})");
    // A merge patch joins objects member by member but replaces arrays and other values whole. A
    // patch with one entry in levelItems therefore leaves the other tables alone, while
    // {"levelCFG": []} swaps the whole object for an array.
    document.merge_patch(json::parse(members));
    return document.dump();
}

// Runs the same document through both entry points: the reader that throws, whose path must match
// exactly, and the loader that turns the fault into null and a log line.
TEST_P(MalformedDataConfigTest, IsRefusedNamingTheMember) {
    try {
        ReadDataConfig(json::parse(withEmptyTables(GetParam().document)));
        // Reached only when the reader throws nothing; without it an accepted document would pass
        // this half of the test.
        ADD_FAILURE() << "accepted";
    } catch (const ConfigFormatError& e) {
        EXPECT_EQ(e.path(), GetParam().path) << e.what();
    }
    // The capture starts after the direct read, so the line it finds comes from LoadDataConfig.
    engine::LogCapture log;
    EXPECT_EQ(LoadDataConfig(withEmptyTables(GetParam().document)), nullptr);
    EXPECT_TRUE(
        log.contains(std::string("DataConfig refused at ") + GetParam().path, engine::LogLevel::Error));
}

// A path joins member names with dots and gives list positions in brackets from 0, so the text "2"
// in the colour ids [1, "2"] is reported at colorIDs[1]. A missing member is named as if it were
// there, and an unknown one by its own spelling, such as clickAreaId beside clickAreaID. A colour
// of the wrong length is reported as a whole, a channel out of range by its position. The duration
// 4294967296 is 2 to the power of 32, one more than 32 bits can hold.
INSTANTIATE_TEST_SUITE_P(
    Documents, MalformedDataConfigTest,
    ::testing::Values(
        MalformedCase{"levelMissingMember", R"({"levelCFG": {"levelItems": [{"levelID": "Stage_1"}]}})",
                      "levelCFG.levelItems[0].clickAreaID"},
        MalformedCase{
            "levelUnknownMember",
            R"({"levelCFG": {"levelItems": [{"levelID": "a", "clickAreaID": "b", "clickAreaId": "c"}]}})",
            "levelCFG.levelItems[0].clickAreaId"},
        MalformedCase{"levelIdNotText",
                      R"({"levelCFG": {"levelItems": [{"levelID": 1, "clickAreaID": "b"}]}})",
                      "levelCFG.levelItems[0].levelID"},
        MalformedCase{"tableNotAnObject", R"({"levelCFG": []})", "levelCFG"},
        MalformedCase{
            "dailyGameTypeUnknown",
            R"({"dailyChallangeCFG": {"dailyChallangeDatas": [{"year": 2026, "mouth": 1, "trophyName": "",
                          "dailyChallangeDayInfo": [{"day": 1, "card1ID": "a", "card2ID": "b", "card3ID": "c",
                          "gameType3": "Daily"}]}]}})",
            "dailyChallangeCFG.dailyChallangeDatas[0].dailyChallangeDayInfo[0].gameType3"},
        MalformedCase{
            "dayNotWhole",
            R"({"dailyChallangeCFG": {"dailyChallangeDatas": [{"year": 2026, "mouth": 1, "trophyName": "",
                          "dailyChallangeDayInfo": [{"day": 1.5, "card1ID": "a", "card2ID": "b", "card3ID": "c"}]}]}})",
            "dailyChallangeCFG.dailyChallangeDatas[0].dailyChallangeDayInfo[0].day"},
        MalformedCase{"activityTypeUnknown",
                      R"({"activityCFG": {"activityInfo": [{"activityIndex": 1, "activityType": "Race",
                          "activityBg": "", "activityDi": "", "activityIcon": "", "activityName": 1,
                          "activityLastTime": 1, "activityStartTime": 1, "activityContainPosCardId": [],
                          "towerActivityItemID": []}], "cardItems": [], "towerItemInfos": []}})",
                      "activityCFG.activityInfo[0].activityType"},
        MalformedCase{"durationBeyond32Bits",
                      R"({"activityCFG": {"activityInfo": [{"activityIndex": 1, "activityType": "Tower",
                          "activityBg": "", "activityDi": "", "activityIcon": "", "activityName": 1,
                          "activityLastTime": 4294967296, "activityStartTime": 1, "activityContainPosCardId": [],
                          "towerActivityItemID": []}], "cardItems": [], "towerItemInfos": []}})",
                      "activityCFG.activityInfo[0].activityLastTime"},
        MalformedCase{
            "postcardColourIdNotNumber",
            R"({"activityCFG": {"activityInfo": [], "towerItemInfos": [], "cardItems": [{"cardId": 1,
                          "cardLineCount": 2, "cardSourceNmae": "p", "cardName": 1, "colorIDs": [1, "2"],
                          "awardAddUndoCount": 0, "awardAddTipsCount": 0, "targetScores": []}]}})",
            "activityCFG.cardItems[0].colorIDs[1]"},
        MalformedCase{"soundKeyNotAnId", R"({"audioCFG": {"audioTable": {"03": "Audio/click"}}})",
                      "audioCFG.audioTable.03"},
        MalformedCase{"colourWithThreeChannels",
                      R"({"itemColors": [{"id": 0, "color_di": [1, 1, 1], "color_lock": [1, 1, 1, 1],
                          "color_Cicle": [1, 1, 1, 1], "color_Progress": [1, 1, 1, 1]}]})",
                      "itemColors[0].color_di"},
        MalformedCase{"colourChannelAboveOne",
                      R"({"itemColors": [{"id": 0, "color_di": [1, 1, 1, 1], "color_lock": [1, 2, 1, 1],
                          "color_Cicle": [1, 1, 1, 1], "color_Progress": [1, 1, 1, 1]}]})",
                      "itemColors[0].color_lock[1]"},
        MalformedCase{"unknownTable", R"({"shopCFG": {}})", "shopCFG"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Text that fails to parse has no member to name, so the message carries only the name of the
// document. That name also lets one capture serve both loads.
TEST(ConfigJsonTest, TextThatIsNotJsonIsRefusedWithALogLine) {
    engine::LogCapture log;
    EXPECT_EQ(LoadDataConfig("{\"levelCFG\": "), nullptr);
    EXPECT_TRUE(log.contains("DataConfig is not valid JSON", engine::LogLevel::Error));
    EXPECT_EQ(LoadLocalizationConfig(""), nullptr);
    EXPECT_TRUE(log.contains("LocalizationConfig is not valid JSON", engine::LogLevel::Error));
}

TEST(ConfigJsonTest, TablesNestedBeyondTheLimitAreRefusedWithALogLine) {
    engine::LogCapture log;
    // The brackets are balanced, so the text is valid JSON and only its depth stands out. An array
    // is also the wrong kind of value for levelCFG, but the depth has to be the reason given.
    const std::string deep = "{\"levelCFG\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_EQ(LoadDataConfig(deep), nullptr);
    EXPECT_TRUE(log.contains("DataConfig refused: it nests deeper than 256 levels", engine::LogLevel::Error));
    EXPECT_EQ(LoadLocalizationConfig(deep), nullptr);
    EXPECT_TRUE(
        log.contains("LocalizationConfig refused: it nests deeper than 256 levels", engine::LogLevel::Error));
}

// The first document has a sound id with a number as its text, the second a sound text under a key
// that is no number. Each has one fault, so each message can be tied to its own check.
TEST(ConfigJsonTest, LanguageTextsMustBeTextsUnderDecimalIds) {
    engine::LogCapture log;
    EXPECT_EQ(LoadLocalizationConfig(R"({"table": [{"languageId": 0, "languageFont": 0,
        "languageTable": {"2": 5}}]})"),
              nullptr);
    EXPECT_TRUE(log.contains("table[0].languageTable.2: expected a text", engine::LogLevel::Error));
    EXPECT_EQ(LoadLocalizationConfig(R"({"table": [{"languageId": 0, "languageFont": 0,
        "languageTable": {"two": "x"}}]})"),
              nullptr);
    EXPECT_TRUE(
        log.contains("table[0].languageTable.two: key \"two\" is not a decimal id", engine::LogLevel::Error));
}

} // namespace
