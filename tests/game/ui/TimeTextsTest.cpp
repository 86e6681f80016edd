// Times left and dates in the player's language, from the texts of the built content pack.

#include "game/ui/TimeTexts.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "game/config/ConfigJson.h"
#include "game/config/GameCulture.h"
#include "game/daily/AwardActivityItem.h"
#include "game/shell/GameManager.h"

#include "TempFolder.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

namespace {

// A duration and its expected text in each language. The name becomes part of the test's name, so
// it keeps to letters, digits and underscores.
struct TimeCase {
    const char* name;
    long long seconds;
    const char* english;
    const char* russian;
};

// One date in three forms: day and month, full date, month and year. The Russian month changes its
// ending beside a day ("15 марта") but not alone ("Март 2026"), so neither text can be built from
// the other.
struct DateCase {
    const char* name;
    int year, month, day;
    const char* englishDay;
    const char* russianDay;
    const char* englishDate;
    const char* russianDate;
    const char* englishMonth;
    const char* russianMonth;
};

// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the struct's bytes.
void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.name;
}

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs a game manager on the config files of the built pack, so the pack has to be built before
// these tests run.
class TimeTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::TempFolder>("diff-time-texts");
        // The data folder is a global setting, so the old value is kept for TearDown to put back.
        previous_ = engine::paths::dataFolder();
        engine::paths::setDataFolder(scratch_->path());
        const std::filesystem::path config = testsupport::binaryDir() / "pack/Difference/0.1.0/Google/config";
        const auto data = engine::paths::readFile(config / "DataConfig.json");
        const auto texts = engine::paths::readFile(config / "LocalizationConfig.json");
        // Stops before the empty optionals are dereferenced. A fatal failure in SetUp also skips
        // the test body.
        ASSERT_TRUE(data && texts);
        auto localization = VantyrGame::LoadLocalizationConfig(*texts);
        manager_ = &VantyrGame::GameManager::Create(scene_, {});
        // The second argument is an aliasing pointer: it points at the table but shares ownership
        // of the whole localization object, so the table stays alive without being copied.
        manager_->InitCFG(VantyrGame::LoadDataConfig(*data),
                          std::shared_ptr<const std::vector<VantyrGame::LocalizationLanguage>>(
                              localization, &localization->table));
    }
    void TearDown() override { engine::paths::setDataFolder(previous_); }

    /// Runs `check` in English, then in Russian.
    template <class Check> void InBothLanguages(Check check) {
        // 0 selects English and 1 Russian. The choice is not reset afterwards, so code after this
        // helper runs in Russian.
        for (int language : {0, 1}) {
            manager_->GetCFGManager().SetChosenLanguage(language);
            check(language);
        }
    }

    engine::Scene scene_;
    std::unique_ptr<testsupport::TempFolder> scratch_;
    std::filesystem::path previous_;
    VantyrGame::GameManager* manager_ = nullptr;
};

class DurationTest : public TimeTextsTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(DurationTest, TheTwoLargestUnitsThatMatter) {
    const TimeCase& c = GetParam();
    InBothLanguages([&](int language) {
        EXPECT_EQ(VantyrGame::DurationText(c.seconds), language == 0 ? c.english : c.russian);
    });
}

// Smaller units are dropped, not rounded: 181 * 60 + 59 seconds is 3 h 1 min 59 s and reads "3h
// 1m". Below an hour one unit is left, so 3598 seconds reads "59m". Whole days keep their zero
// hours, and a negative time reads as zero.
INSTANTIATE_TEST_SUITE_P(Times, DurationTest,
                         ::testing::Values(TimeCase{"a_week_and_a_half_day", 7 * 86400 + 13 * 3600 + 59 * 60,
                                                    "7d 13h", "7 д 13 ч"},
                                           TimeCase{"whole_days", 2 * 86400, "2d 0h", "2 д 0 ч"},
                                           TimeCase{"hours", 181 * 60 + 59, "3h 1m", "3 ч 1 мин"},
                                           TimeCase{"minutes", 59 * 60 + 58, "59m", "59 мин"},
                                           TimeCase{"seconds", 59, "59s", "59 с"},
                                           TimeCase{"run_out", -5, "0s", "0 с"}),
                         [](const auto& param) { return std::string(param.param.name); });

class DateTest : public TimeTextsTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateTest, DatesAreWrittenAsTheLanguageReadsThem) {
    const DateCase& c = GetParam();
    InBothLanguages([&](int language) {
        const bool en = language == 0;
        EXPECT_EQ(VantyrGame::DayOfMonthText(c.month, c.day), en ? c.englishDay : c.russianDay);
        EXPECT_EQ(VantyrGame::DateText(c.year, c.month, c.day), en ? c.englishDate : c.russianDate);
        EXPECT_EQ(VantyrGame::MonthOfYearText(c.year, c.month), en ? c.englishMonth : c.russianMonth);
    });
}

// January and December are the two ends of the month range, where an index off by one would show.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateTest,
    ::testing::Values(DateCase{"march", 2026, 3, 15, "March 15", "15 марта", "March 15, 2026",
                               "15 марта 2026", "March 2026", "Март 2026"},
                      DateCase{"january", 2027, 1, 1, "January 1", "1 января", "January 1, 2027",
                               "1 января 2027", "January 2027", "Январь 2027"},
                      DateCase{"december", 2025, 12, 31, "December 31", "31 декабря", "December 31, 2025",
                               "31 декабря 2025", "December 2025", "Декабрь 2025"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TimeTextsTest, ASavedCompletionDateIsShownAsADateAndAnyOtherTextAsItWasSaved) {
    InBothLanguages([&](int language) {
        // Only text that reads as year/month/day with a real month is rewritten. Two parts with a
        // dot, month 13 and the empty string come back unchanged.
        EXPECT_EQ(VantyrGame::FinishDateText("2026/03/18"),
                  language == 0 ? "March 18, 2026" : "18 марта 2026");
        EXPECT_EQ(VantyrGame::FinishDateText("2026.3"), "2026.3");
        EXPECT_EQ(VantyrGame::FinishDateText("2026/13/01"), "2026/13/01");
        EXPECT_EQ(VantyrGame::FinishDateText(""), "");
    });
    // Outside the helper, so this runs once, in the language chosen last.
    EXPECT_EQ(VantyrGame::DayOfMonthText(13, 5), "5") << "a month out of range: the number alone";
}

} // namespace
