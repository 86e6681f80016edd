/*
 * Feeds hand-picked frame lengths to an engine::FrameClock and compares the deltas, totals and
 * frame count it reports. The table-driven part gives a fresh clock one frame per case, so
 * clamping, scaling and bad input are checked apart from any history. The remaining tests step one
 * clock through several calls, where the order of settings and frames decides the totals.
 */
#include "engine/time/FrameClock.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

namespace {

// One frame's input and outcome. Two expected values are enough for four checks, because after a
// single frame on a fresh clock each total equals its delta.
struct AdvanceCase {
    double realDelta;
    double timeScale;
    double expectedUnscaled;
    double expectedScaled;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AdvanceCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const AdvanceCase& c, std::ostream* os) {
    *os << "delta " << c.realDelta << " at scale " << c.timeScale;
}

class FrameClockAdvanceTest : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(FrameClockAdvanceTest, ClampsAndScalesOneFrame) {
    const AdvanceCase& c = GetParam();
    engine::FrameClock clock;
    clock.setTimeScale(c.timeScale);
    clock.advance(c.realDelta);
    EXPECT_DOUBLE_EQ(clock.unscaledDelta(), c.expectedUnscaled);
    EXPECT_DOUBLE_EQ(clock.scaledDelta(), c.expectedScaled);
    EXPECT_DOUBLE_EQ(clock.realTime(), c.expectedUnscaled);
    EXPECT_DOUBLE_EQ(clock.scaledTime(), c.expectedScaled);
    EXPECT_EQ(clock.frameCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameClockAdvanceTest,
    ::testing::Values(AdvanceCase{0.016, 1.0, 0.016, 0.016}, AdvanceCase{0.05, 2.0, 0.05, 0.1},
                      AdvanceCase{5.0, 1.0, 0.1, 0.1},   // a stall counts as one long frame
                      AdvanceCase{0.05, 0.0, 0.05, 0.0}, // time scale 0 stops game time only
                      AdvanceCase{-0.2, 1.0, 0.0, 0.0},  // a clock stepping back is no time
                      AdvanceCase{std::nan(""), 1.0, 0.0, 0.0},
                      AdvanceCase{std::numeric_limits<double>::infinity(), 1.0, 0.0, 0.0},
                      AdvanceCase{0.05, -3.0, 0.05, 0.0})); // a negative scale is no scale

TEST(FrameClock, SumsFramesAndResetKeepsSettings) {
    engine::FrameClock clock;
    clock.setMaxFrameSeconds(0.25);
    clock.advance(0.2);
    clock.setTimeScale(0.5);
    // The clamp cuts this frame to 0.25, so real time is 0.2 + 0.25 = 0.45. Scaled time takes 0.25
    // * 0.5 = 0.125 from it, while the earlier frame keeps the scale of 1 it ran under.
    clock.advance(1.0);
    EXPECT_DOUBLE_EQ(clock.realTime(), 0.45);
    EXPECT_DOUBLE_EQ(clock.scaledTime(), 0.2 + 0.125);
    EXPECT_DOUBLE_EQ(clock.time(engine::TimeBase::Unscaled), 0.45);
    EXPECT_EQ(clock.frameCount(), 2u);

    clock.reset();
    EXPECT_EQ(clock.frameCount(), 0u);
    EXPECT_DOUBLE_EQ(clock.realTime(), 0.0);
    EXPECT_DOUBLE_EQ(clock.timeScale(), 0.5);
    EXPECT_DOUBLE_EQ(clock.maxFrameSeconds(), 0.25);
}

TEST(FrameClock, AHeldClockRunsRealTimeOnlyWhateverTheScale) {
    engine::FrameClock clock;
    clock.advance(0.05);
    clock.setHeld(true);
    // Set during the hold, the scale has no effect until the release; the last frame then gives
    // 0.05 * 2 = 0.1.
    clock.setTimeScale(2.0);
    clock.advance(0.05);
    EXPECT_DOUBLE_EQ(clock.scaledDelta(), 0.0);
    EXPECT_DOUBLE_EQ(clock.unscaledDelta(), 0.05);
    EXPECT_DOUBLE_EQ(clock.scaledTime(), 0.05);
    EXPECT_DOUBLE_EQ(clock.realTime(), 0.1);
    clock.setHeld(false);
    clock.advance(0.05);
    EXPECT_DOUBLE_EQ(clock.scaledDelta(), 0.1);
}

TEST(FrameClock, RefusesANegativeClamp) {
    engine::FrameClock clock;
    clock.setMaxFrameSeconds(-1.0);
    EXPECT_DOUBLE_EQ(clock.maxFrameSeconds(), engine::FrameClock::kDefaultMaxFrameSeconds);
}

} // namespace
