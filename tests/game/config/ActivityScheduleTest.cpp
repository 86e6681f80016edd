#include "game/config/ActivityCFG.h"

#include <gtest/gtest.h>

#include <limits>

#include <ostream>

namespace {

using namespace VantyrGame;

// Two activities in list order: index 1 runs 1000..1600, index 2 runs 500..700 (listed second,
// yet it starts earlier): the first match in list order wins.
ActivityCFGDataAsset schedule() {
    ActivityCFGDataAsset table;
    table.activityInfo = {{1, "Tower", "bg", "icon", 2001, 600, 1000, {}, {"T1F01"}},
                          {2, "Tower", "bg", "icon", 2002, 200, 500, {}, {"T2F01"}}};
    return table;
}

struct MomentCase {
    std::int64_t now;
    int running;       // activityIndex, 0 for none
    int coming;        // activityIndex, 0 for none
    double waitingFor; // seconds to the coming one, -1 for none
};

void PrintTo(const MomentCase& c, std::ostream* out) {
    *out << "now " << c.now;
}

class ActivityMomentTest : public ::testing::TestWithParam<MomentCase> {};

TEST_P(ActivityMomentTest, RunningAndComingChecksAreStrict) {
    const auto table = schedule();
    const auto& c = GetParam();
    const auto* running = table.GetIsHaveAtivity(c.now);
    EXPECT_EQ(running != nullptr ? running->activityIndex : 0, c.running);
    const auto coming = table.GetIsActivityCommingSoon(c.now);
    EXPECT_EQ(coming.activity != nullptr ? coming.activity->activityIndex : 0, c.coming);
    EXPECT_DOUBLE_EQ(coming.seconds, c.waitingFor);
}

INSTANTIATE_TEST_SUITE_P(Moments, ActivityMomentTest,
                         ::testing::Values(MomentCase{100, 0, 1, 900.0}, // first in list order wins
                                           MomentCase{500, 0, 1, 500.0}, // start of 2: not running yet
                                           MomentCase{501, 2, 1, 499.0},
                                           MomentCase{700, 0, 1, 300.0}, // end of 2: no longer running
                                           MomentCase{1000, 0, 0, -1.0}, // start exactly now: neither
                                           MomentCase{1001, 1, 0, -1.0}, MomentCase{1599, 1, 0, -1.0},
                                           MomentCase{1600, 0, 0, -1.0})); // end exactly now: over

TEST(ActivityScheduleTest, TimesAtTheEndsOfTheRangeDoNotOverflow) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    ActivityCFGDataAsset table;
    table.activityInfo = {{1, "Tower", "bg", "icon", 2001, 1000, kMax - 10, {}, {}}};
    EXPECT_NE(table.GetIsHaveAtivity(kMax - 5), nullptr);
    EXPECT_EQ(table.GetIsHaveAtivity(kMin), nullptr);
    EXPECT_DOUBLE_EQ(table.GetIsActivityCommingSoon(kMin).seconds, 18446744073709551605.0);
}

TEST(ActivityScheduleTest, EmptyScheduleHasNothingRunningOrComing) {
    const ActivityCFGDataAsset table;
    EXPECT_EQ(table.GetIsHaveAtivity(5), nullptr);
    EXPECT_EQ(table.GetIsActivityCommingSoon(5).activity, nullptr);
    EXPECT_DOUBLE_EQ(table.GetIsActivityCommingSoon(5).seconds, -1.0);
}

} // namespace
