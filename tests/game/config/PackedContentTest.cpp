// The assets the build packs from the authored content, read the way the game reads them.

#include "TestPaths.h"
#include "game/config/CFGMananger.h"
#include "game/config/ConfigJson.h"
#include "game/config/ConfigValidation.h"
#include "game/config/GameCulture.h"
#include "game/config/TextUsage.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <filesystem>

namespace {

using namespace VantyrGame;

// The folder sits under the build output, so these tests read what the pack step wrote there and
// not the authored sources. If the pack's layout or the version part of the path changes, the
// suite setup fails on the missing files.
std::filesystem::path packedConfigFolder() {
    return testsupport::binaryDir() / "pack/Difference/0.1.0/Google/config";
}

// The configuration is parsed once per suite and shared through static pointers to const data, so
// no test can alter it for the next. PackedLanguageTest inherits SetUpTestSuite, and gtest runs
// that for each suite, so the pointers are filled again for the language tests.
class PackedContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto folder = packedConfigFolder();
        const auto data = engine::paths::readFile(folder / "DataConfig.json");
        const auto texts = engine::paths::readFile(folder / "LocalizationConfig.json");
        // A fatal failure here returns before the two dereferences below and leaves the shared
        // pointers unset.
        ASSERT_TRUE(data && texts) << "the build packs the configuration into " << folder;
        cfg_ = LoadDataConfig(*data);
        texts_ = LoadLocalizationConfig(*texts);
    }
    // gtest skips the test body after a fatal failure in SetUp, which is why the tests dereference
    // both pointers without checking them.
    void SetUp() override { ASSERT_TRUE(cfg_ && texts_); }
    void TearDown() override { GameCulture::ClearCultureOverride(); }

    // The override is set before Init and stays until TearDown, so both Init and later lookups
    // through the returned manager happen under this locale.
    CFGMananger managerUnder(const char* locale) {
        GameCulture::SetCultureOverride(locale);
        CFGMananger manager;
        manager.Init(cfg_, texts_);
        return manager;
    }

    static inline std::shared_ptr<const WCFGDataAsset> cfg_;
    static inline std::shared_ptr<const GameLocalizationTable> texts_;
};

TEST_F(PackedContentTest, PassesTheValidationAfterPacking) {
    // ADD_FAILURE does not stop the loop, so one run reports all issues; an empty list passes.
    for (const auto& issue : ValidateConfig(*cfg_, *texts_)) {
        ADD_FAILURE() << issue.source << ": " << issue.entry << ": " << issue.problem;
    }
}

struct LanguageCase {
    const char* locale;
    // Expected text of id 1001.
    const char* homeTitle;
    // Expected text of id 4, the first of the month range 4 to 15.
    const char* january;
};

// gtest finds this by argument-dependent lookup and shows the locale in failure messages, where it
// would otherwise dump the struct's bytes.
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.locale;
}

class PackedLanguageTest : public PackedContentTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(PackedLanguageTest, EveryTextTheGameUsesReadsInTheCultureLanguage) {
    // Capturing starts before the manager exists, so the check at the end also covers what Init
    // logs.
    engine::LogCapture log;
    const auto manager = managerUnder(GetParam().locale);
    EXPECT_EQ(manager.GetLocalizationTextOrError(1001).text, GetParam().homeTitle);
    EXPECT_EQ(manager.GetLocalizationTextOrEmpty(4, 15).texts.front(), GetParam().january);
    for (const auto& use : GameTextUses()) {
        EXPECT_NE(manager.GetLocalizationTextOrError(use.id).text, "Error") << use.id;
    }
    for (const auto& info : cfg_->activityCFG.activityInfo) {
        EXPECT_NE(manager.GetLocalizationTextOrError(info.activityName).text, "Error") << info.activityName;
    }
    // Both ends of an id range are included: 48 - 42 + 1 gives 7 weekday names.
    EXPECT_EQ(manager.GetLocalizationTextOrEmpty(42, 48).texts.size(), 7u);
    EXPECT_FALSE(log.contains("Localization Error"));
}

// The German case expects the English strings, so a locale without texts of its own must read as
// English and not as "Error".
INSTANTIATE_TEST_SUITE_P(Cultures, PackedLanguageTest,
                         ::testing::Values(LanguageCase{"ru_RU.UTF-8", "Найди отличия", "Январь"},
                                           LanguageCase{"en_US.UTF-8", "Spot the Difference", "January"},
                                           LanguageCase{"de_DE.UTF-8", "Spot the Difference", "January"}));

TEST_F(PackedContentTest, MainLevelsStartTheRunAndTheFirstLevelsExistForPreDownload) {
    for (int n = 1; n <= 200; ++n) {
        const auto* item = cfg_->levelCFG.GetLevelItem("Stage_" + std::to_string(n));
        // Fatal, because the next line dereferences the item. For n = 7 the level is Stage_7 and
        // its area must be ClickArea_Stage_7.
        ASSERT_NE(item, nullptr) << n;
        EXPECT_EQ(item->clickAreaID, "ClickArea_Stage_" + std::to_string(n));
    }
}

TEST_F(PackedContentTest, TodayHasThreeDailyTurnsAndAnActivityRuns) {
    // 2026-12-23T08:00:00Z, a day of the shipped schedule.
    const std::int64_t now = 1797984000 + 8 * 3600;
    const auto& daily = cfg_->dailyChallangeCFG;
    EXPECT_EQ(daily.GetMinYearMouth(), (YearMouth{2026, 1}));
    EXPECT_EQ(daily.GetMaxYearMouth(), (YearMouth{2027, 12}));
    for (int turn = 0; turn < 3; ++turn) {
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means the name has this prefix; otherwise rfind gives npos.
        EXPECT_EQ(daily.GetDailyChallangeResName("20261223", turn).rfind("ClickArea_Pool_", 0), 0u);
        EXPECT_EQ(daily.GetDailyChallangeType("20261223", turn), GameType::DailyGame);
    }
    const auto* running = cfg_->activityCFG.GetIsHaveAtivity(now);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->activityType, ActivityType::Tower);
    // Each floor id leads to three tables: its tower entry, the card whose number that entry holds
    // as text, and the level named by the floor id followed by "01". A card text that is not a
    // number makes stoi throw, which fails the test too.
    for (const auto& floorId : running->towerActivityItemID) {
        const auto* floor = cfg_->activityCFG.GetTowerCFG(floorId);
        ASSERT_NE(floor, nullptr);
        EXPECT_NE(cfg_->activityCFG.GetCardCFG(std::stoi(floor->cardIDInfo)), nullptr);
        EXPECT_NE(cfg_->levelCFG.GetLevelItem(floorId + "01"), nullptr);
    }
    const auto coming = cfg_->activityCFG.GetIsActivityCommingSoon(now);
    ASSERT_NE(coming.activity, nullptr);
    // The next activity must start at the very second the running one ends, with neither a gap nor
    // an overlap.
    EXPECT_EQ(coming.activity->activityStartTime, running->activityStartTime + running->activityLastTime);
}

// The postcard scenarios play inside the first postcard activity; its first postcard is 2 x 2.
TEST_F(PackedContentTest, APostcardActivityRunsInTheThirdWeekOfJanuary2026) {
    const std::int64_t now = 1768867200 + 10 * 3600; // 2026-01-20T10:00:00Z
    const auto* running = cfg_->activityCFG.GetIsHaveAtivity(now);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->activityType, ActivityType::Card);
    // Checked first because front() on an empty list is undefined.
    ASSERT_FALSE(running->activityContainPosCardId.empty());
    const auto* first = cfg_->activityCFG.GetCardCFG(running->activityContainPosCardId.front());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->cardLineCount, 2);
    for (const int id : running->activityContainPosCardId) {
        // A postcard's levels are named by its id plus two digits, so id 12 would need 1201, 1202
        // and 1203.
        for (const char* level : {"01", "02", "03"}) {
            EXPECT_NE(cfg_->levelCFG.GetLevelItem(std::to_string(id) + level), nullptr) << id << level;
        }
    }
}

// Past the first year the calendar still brings a postcard activity within a month of any day, and
// each brings postcards of its own with their levels, the first one 2 x 2.
TEST_F(PackedContentTest, APostcardActivityRunsOrComesWithinAMonthInLaterYears) {
    constexpr std::int64_t kMonth = std::int64_t{30} * 86400;
    for (const std::int64_t now : {std::int64_t{1815220800},    // 2027-07-10T12:00:00Z
                                   std::int64_t{1835524800},    // 2028-03-01T12:00:00Z
                                   std::int64_t{1861876800}}) { // 2028-12-31T12:00:00Z
        const auto& schedule = cfg_->activityCFG.activityInfo;
        // Accepts a postcard activity that is running or starts within 30 days (2592000 seconds).
        // For now = 1815220800 the latest accepted start is 1817812800, while an activity ending
        // exactly at now is already over. The match is the first in table order, which need not be
        // the earliest.
        const auto card = std::find_if(schedule.begin(), schedule.end(), [&](const auto& info) {
            return info.activityType == ActivityType::Card &&
                   info.activityStartTime + info.activityLastTime > now &&
                   info.activityStartTime <= now + kMonth;
        });
        ASSERT_NE(card, schedule.end()) << "no postcard activity within a month of " << UtcText(now);
        ASSERT_FALSE(card->activityContainPosCardId.empty());
        const auto* first = cfg_->activityCFG.GetCardCFG(card->activityContainPosCardId.front());
        ASSERT_NE(first, nullptr) << UtcText(now);
        EXPECT_EQ(first->cardLineCount, 2);
        for (const int id : card->activityContainPosCardId) {
            EXPECT_GT(id, 40) << "a postcard met in 2026 would open finished";
            // Only the first level of each postcard is looked up here; the January test above
            // covers all three.
            EXPECT_NE(cfg_->levelCFG.GetLevelItem(std::to_string(id) + "01"), nullptr) << id;
        }
    }
}

} // namespace
