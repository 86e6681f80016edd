/*
 * Looks up known and missing ids in one small hand-built configuration and checks both the value
 * returned and what is logged. The missing-id cases share one parameterized test, each case
 * carrying its lookup and the error line it expects; the other tests cover duplicate ids, tower
 * types, access to tables by name or type, and an activity constructor. The tests that read tables
 * build their own configuration through smallConfig, so no table state passes between them.
 */
#include "game/config/WCFGDataAsset.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

namespace {

using namespace VantyrGame;

WCFGDataAsset smallConfig() {
    WCFGDataAsset cfg;
    // Stage_2 is listed twice with different click areas, so a search that kept the last match
    // would return ClickArea_Stage_99 and fail the first-match test.
    cfg.levelCFG.levelItems = {{"Stage_1", "ClickArea_Stage_1"},
                               {"Stage_2", "ClickArea_Stage_2"},
                               {"Stage_2", "ClickArea_Stage_99"}};
    // Postcard 7 has four target scores, so index 3 gives 13, the last one, and index 4 is the
    // first index beyond the list.
    cfg.activityCFG.cardItems = {{7, "ui/postcard_7", 3007, 2, {1, 2, 1, 2}, 1, 2, {3, 5, 8, 13}}};
    cfg.activityCFG.towerItemInfos = {{"T1F01", "", "0,1", "7"}, {"T1F02", "1,4", "", "7"}};
    cfg.audioCFG.audioTable = {{3, "Audio/click"}};
    return cfg;
}

struct MissingLookupCase {
    const char* name;
    // True when the lookup gave its empty result, which differs by table: a null pointer for rows,
    // an empty string for audio names and 0 for target scores.
    std::function<bool(const WCFGDataAsset&)> lookupFindsNothing;
    const char* logLine;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the bytes of the struct.
void PrintTo(const MissingLookupCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingLookupTest : public ::testing::TestWithParam<MissingLookupCase> {};

TEST_P(MissingLookupTest, LogsItsLineWithTheIdAndGivesNothing) {
    engine::LogCapture log;
    const auto cfg = smallConfig();
    EXPECT_TRUE(GetParam().lookupFindsNothing(cfg));
    EXPECT_TRUE(log.contains(GetParam().logLine, engine::LogLevel::Error)) << GetParam().logLine;
}

// Case names become test name suffixes, so they must be unique and hold only characters GoogleTest
// accepts. A target score asked of missing postcard 42 logs the same line as a plain lookup of
// that postcard, while card 7 with index 4 logs the index.
INSTANTIATE_TEST_SUITE_P(
    Tables, MissingLookupTest,
    ::testing::Values(
        MissingLookupCase{
            "level", [](const WCFGDataAsset& c) { return c.levelCFG.GetLevelItem("Stage_61") == nullptr; },
            "未找到对应的关卡数据,请检查配置表！ID:Stage_61"},
        MissingLookupCase{"postcard",
                          [](const WCFGDataAsset& c) { return c.activityCFG.GetCardCFG(42) == nullptr; },
                          "未找到对应的明信片数据,请检查配置表！ID:42"},
        MissingLookupCase{
            "tower", [](const WCFGDataAsset& c) { return c.activityCFG.GetTowerCFG("T9F09") == nullptr; },
            "未找到对应的爬塔节点数据,请检查配置表！ID:T9F09"},
        MissingLookupCase{"sound",
                          [](const WCFGDataAsset& c) { return c.audioCFG.TryGetAudioName(99).empty(); },
                          "未找到对应的音效值，ID:99"},
        MissingLookupCase{"targetScoreOfMissingPostcard",
                          [](const WCFGDataAsset& c) { return c.activityCFG.GetTargetScore(42, 0) == 0; },
                          "未找到对应的明信片数据,请检查配置表！ID:42"},
        MissingLookupCase{"targetScoreBeyondList",
                          [](const WCFGDataAsset& c) { return c.activityCFG.GetTargetScore(7, 4) == 0; },
                          "Postcard 7 has no target score at index 4"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(TableLookupTest, FindsTheFirstMatchingEntry) {
    engine::LogCapture log;
    const auto cfg = smallConfig();
    ASSERT_NE(cfg.levelCFG.GetLevelItem("Stage_2"), nullptr);
    EXPECT_EQ(cfg.levelCFG.GetLevelItem("Stage_2")->clickAreaID, "ClickArea_Stage_2");
    ASSERT_NE(cfg.activityCFG.GetCardCFG(7), nullptr);
    EXPECT_EQ(cfg.activityCFG.GetCardCFG(7)->cardSourceNmae, "ui/postcard_7");
    EXPECT_EQ(cfg.activityCFG.GetTargetScore(7, 3), 13);
    EXPECT_EQ(cfg.audioCFG.TryGetAudioName(3), "Audio/click");
    // Successful lookups must write nothing at any level, not merely no errors.
    EXPECT_TRUE(log.lines().empty());
}

TEST(TableLookupTest, TowerNodeIsAPieceFloorExactlyWhenItHasAPieceReward) {
    const auto cfg = smallConfig();
    EXPECT_EQ(cfg.activityCFG.GetTowerCFG("T1F01")->towerType, TowerItemType::Normal);
    EXPECT_EQ(cfg.activityCFG.GetTowerCFG("T1F02")->towerType, TowerItemType::Clip);
}

TEST(TableLookupTest, TablesAreHandedOutByClassNameOnly) {
    const auto cfg = smallConfig();
    // Comparing addresses proves that the table inside cfg is handed out rather than a copy of it.
    EXPECT_EQ(cfg.GetGameCFGInfo("LevelCFGDataAsset"), &cfg.levelCFG);
    EXPECT_EQ(cfg.GetGameCFGInfo("ActivityCFGDataAsset"), &cfg.activityCFG);
    EXPECT_EQ(cfg.GetGameCFGInfo("AudioCFGDataAsset"), &cfg.audioCFG);
    EXPECT_EQ(cfg.GetGameCFGInfo("DailyChallangeCFGDataAsset"), &cfg.dailyChallangeCFG);
    EXPECT_EQ(cfg.GetGameCFGInfo("WCFGDataAsset"), nullptr);
    EXPECT_EQ(cfg.GetGameCFGInfo<LevelCFGDataAsset>(), &cfg.levelCFG);
    EXPECT_EQ(cfg.GetGameCFGInfo<DailyChallangeCFGDataAsset>(), &cfg.dailyChallangeCFG);
    // The template also accepts types that are not concrete tables, including the shared base and
    // unrelated classes, and answers null for them.
    EXPECT_EQ(cfg.GetGameCFGInfo<BaseCFG>(), nullptr);
    EXPECT_EQ(cfg.GetGameCFGInfo<std::string>(), nullptr);
}

TEST(TableLookupTest, ActivityConstructorReadsTheTypeName) {
    engine::LogCapture log;
    const ActivityOpenInfoCFG tower(3, "Tower", "bg", "icon", 2001, 600, 1000, {}, {"T1F01"});
    EXPECT_EQ(tower.activityType, ActivityType::Tower);
    const ActivityOpenInfoCFG unknown(4, "Race", "bg", "icon", 2001, 600, 1000, {}, {});
    // An unknown name falls back to Card, so the type alone cannot tell it from a real card
    // activity; the logged error is what does.
    EXPECT_EQ(unknown.activityType, ActivityType::Card);
    EXPECT_TRUE(log.contains("Unknown activity type \"Race\"", engine::LogLevel::Error));
}

} // namespace
