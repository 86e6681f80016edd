/*
 * Checks the timing and preload rules of a level without a scene: each object is built directly,
 * fed time steps by hand and asked what became due. The clock, the idle guide and the delayed
 * calls advance only when told to, so minutes of play run at once. The preload cases map a level
 * name and a table size to the asset keys expected.
 */
#include "game/play/DelayedCalls.h"
#include "game/play/DifferenceResourcesLoader.h"
#include "game/play/IdleGuide.h"
#include "game/play/LevelClock.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

using VantyrGame::Games::DelayedCalls;
using VantyrGame::Games::DifferenceResourcesLoader;
using VantyrGame::Games::IdleGuide;
using VantyrGame::Games::LevelClock;

TEST(LevelClock, AWrongTapWithTwentySecondsLeftEndsTheLevelOnTheNextFrame) {
    LevelClock clock;
    clock.Reset(20.0f);
    // The penalty is 30 s, so 20 becomes -10. Reduce does not stop at zero and reports nothing
    // itself; the following Advance announces the end.
    clock.Reduce(LevelClock::kPenaltySeconds);
    EXPECT_LT(clock.totalTime, 0.0f);
    EXPECT_TRUE(clock.Advance(1.0f / 60.0f, true).outOfTime);
}

// The penalty jumps from 75 to 45 and never passes through 60 frame by frame, so the one-minute
// warning is lost. The 20 s that follow run down to about 25 and cross the half-minute mark.
TEST(LevelClock, APenaltyFromSeventyFiveSkipsTheOneMinuteWarning) {
    LevelClock clock;
    clock.Reset(75.0f);
    clock.Reduce(LevelClock::kPenaltySeconds);
    EXPECT_FLOAT_EQ(clock.totalTime, 45.0f);
    bool oneMinute = false;
    bool halfMinute = false;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        const auto tick = clock.Advance(1.0f / 60.0f, true);
        oneMinute = oneMinute || tick.oneMinuteWarning;
        halfMinute = halfMinute || tick.halfMinuteWarning;
    }
    EXPECT_FALSE(oneMinute);
    EXPECT_TRUE(halfMinute);
}

TEST(LevelClock, EachWarningRunsOnceAsTheClockRunsDown) {
    LevelClock clock;
    clock.Reset();
    int oneMinute = 0;
    int halfMinute = 0;
    int end = 0;
    // Reset without an argument sets a default length, which must run out within these 181 s. The
    // loop ends at the first outOfTime.
    for (int frame = 0; frame < 60 * 181; ++frame) {
        const auto tick = clock.Advance(1.0f / 60.0f, true);
        oneMinute += tick.oneMinuteWarning;
        halfMinute += tick.halfMinuteWarning;
        end += tick.outOfTime;
        if (tick.outOfTime) {
            break;
        }
    }
    EXPECT_EQ(oneMinute, 1);
    EXPECT_EQ(halfMinute, 1);
    EXPECT_EQ(end, 1);
}

TEST(LevelClock, ThePausedClockStandsStillAndTheExtraMinuteAllowsTheHalfMinuteWarningAgain) {
    LevelClock clock;
    clock.Reset(25.0f);
    // The false flag pauses the clock, yet the warning is still evaluated: 25 is below 30, so it
    // fires while the time stays put.
    EXPECT_TRUE(clock.Advance(1.0f, false).halfMinuteWarning);
    EXPECT_FLOAT_EQ(clock.totalTime, 25.0f);
    clock.AddExtraTime();
    // The time goes from 25 to 60, not to 85. Clearing the flag lets the warning fire again on the
    // next way down.
    EXPECT_FLOAT_EQ(clock.totalTime, 60.0f);
    EXPECT_FALSE(clock.isShowHalfMinuteEffect);
}

TEST(IdleGuide, TheFingerShowsAfterFifteenThenTwentyFiveThenThirtyFiveSeconds) {
    IdleGuide guide;
    guide.Reset(0);
    std::vector<float> waits;
    float idle = 0.0f;
    // The frame count is only an upper bound that keeps the loop finite if the guide never shows.
    for (int frame = 0; frame < 60 * 200 && waits.size() < 3; ++frame) {
        idle += 0.1f;
        if (guide.Advance(0.1f, true, false)) {
            waits.push_back(idle);
            idle = 0.0f;
            // After Hide and RestartWait the next wait is 10 s longer than the one before.
            guide.Hide();
            guide.RestartWait(); // a find
        }
    }
    ASSERT_EQ(waits.size(), 3u);
    // The guide fires on a step just past the limit, so 0.1 s steps give about 15.1; the tolerance
    // allows one step either way.
    EXPECT_NEAR(waits[0], 15.1f, 0.11f);
    EXPECT_NEAR(waits[1], 25.1f, 0.11f);
    EXPECT_NEAR(waits[2], 35.1f, 0.11f);
}

TEST(IdleGuide, TheTimerStandsWhileAHintShowsAndIsOffForExperiencedPlayers) {
    IdleGuide guide;
    // With 2 the guide still works and with 3 it is off, which marks the limit for experienced
    // players. The 100 s spent under a hint leave the full 15 s wait, so 16 s are then enough.
    guide.Reset(2);
    EXPECT_FALSE(guide.Advance(100.0f, true, true));
    EXPECT_FLOAT_EQ(guide.guideTime, 15.0f);
    EXPECT_TRUE(guide.Advance(16.0f, true, false));
    guide.Reset(3);
    EXPECT_FALSE(guide.Advance(100.0f, true, false));
}

VantyrGame::LevelCFGDataAsset TableOf(int levels) {
    VantyrGame::LevelCFGDataAsset table;
    for (int i = 1; i <= levels; ++i) {
        table.levelItems.emplace_back("Stage_" + std::to_string(i), "ClickArea_Stage_" + std::to_string(i));
    }
    return table;
}

// Both ends are included, so Keys(1, 5) gives five keys; `from` above `to` gives an empty list.
std::vector<std::string> Keys(int from, int to) {
    std::vector<std::string> keys;
    for (int i = from; i <= to; ++i) {
        keys.push_back("ClickArea_Stage_" + std::to_string(i));
    }
    return keys;
}

struct PreloadCase {
    const char* level;
    int tableSize;
    std::vector<std::string> expected;
};

void PrintTo(const PreloadCase& c, std::ostream* os) {
    *os << c.level << " of " << c.tableSize << " -> " << c.expected.size() << " keys";
}

class PreloadTest : public ::testing::TestWithParam<PreloadCase> {};

TEST_P(PreloadTest, KeysOfTheComingLevels) {
    engine::log::setStderrMuted(true);
    const auto& c = GetParam();
    // A non-fatal check is needed here, as a fatal one would return before the muting is undone.
    EXPECT_EQ(DifferenceResourcesLoader::NormalStageKeys(c.level, TableOf(c.tableSize)), c.expected)
        << c.level;
    engine::log::setStderrMuted(false);
}

// Keys come in blocks of five. Stage_5 and Stage_10 ask for the block after their own, Stage_1 and
// Stage_9 for their own, and Stage_3 and Stage_4 for nothing. The table size cuts a block short:
// Stage_12 of 13 gets 11 to 13, and Stage_15 of 15 has no next block.
INSTANTIATE_TEST_SUITE_P(
    Blocks, PreloadTest,
    ::testing::Values(PreloadCase{"Stage_1", 30, Keys(1, 5)}, PreloadCase{"Stage_3", 30, {}},
                      PreloadCase{"Stage_4", 30, {}}, PreloadCase{"Stage_5", 30, Keys(6, 10)},
                      PreloadCase{"Stage_9", 30, Keys(6, 10)}, PreloadCase{"Stage_10", 30, Keys(11, 15)},
                      PreloadCase{"Stage_12", 13, Keys(11, 13)}, PreloadCase{"Stage_15", 15, {}}));

TEST(DelayedCalls, CallsRunInOrderOnceDueAndNewOnesWaitForTheNextAdvance) {
    DelayedCalls calls;
    std::vector<int> order;
    calls.After(0.2f, [&] { order.push_back(2); });
    // This call adds another while Advance is running, so the list must cope with growing at that
    // moment. Even with a delay of 0 the new call waits for the next Advance.
    calls.After(0.1f, [&] {
        order.push_back(1);
        calls.After(0.0f, [&] { order.push_back(3); });
    });
    calls.Advance(0.15f);
    EXPECT_EQ(order, (std::vector<int>{1}));
    calls.Advance(0.1f);
    // Call 2 had 0.05 s left and call 3 none, yet 2 runs first because it was added earlier.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(calls.Empty());
}

} // namespace
