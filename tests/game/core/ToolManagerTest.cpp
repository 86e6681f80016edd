/*
 * Checks the vibration calls through a plugin that records every pulse with its time. The second
 * pulse of a failure is a scheduled task, so runFor moves the clock and the scheduler by hand in
 * steps of 10 ms. Recorded times are compared relative to the start noted in SetUp.
 */
#include "game/core/ToolManager.h"
#include "engine/platform/Log.h"
#include "engine/time/FrameClock.h"
#include "engine/time/Tasks.h"
#include "game/sdk/standin/StandinPlugin.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using OrbelSDK::Standin::StandinPlugin;

class ToolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The plugin has to be installed before Init looks for it; without one, instance stays
        // null.
        plugin = StandinPlugin::install({}, scratch / "tool_manager_analytics.jsonl");
        tools.Init();
        // The scheduler times its waits from the clock of its last update; earlier tests of the
        // process may have moved the clock since, so it is brought up to the clock first.
        auto& clock = engine::FrameClock::current();
        // Tasks left by earlier tests are cancelled before the update, so it cannot run them.
        engine::Tasks::cancelAll();
        engine::Tasks::update(clock);
        start = clock.realTime();
    }

    void runFor(double seconds) {
        auto& clock = engine::FrameClock::current();
        // The small margin keeps rounding in the sum of 0.01 steps from adding one step too many.
        for (double t = 0; t < seconds - 1e-9; t += 0.01) {
            clock.advance(0.01);
            engine::Tasks::update(clock);
        }
    }

    /// (duration, milliseconds after the test's start) of every recorded vibration.
    std::vector<std::pair<std::int64_t, long>> pulses() const {
        std::vector<std::pair<std::int64_t, long>> out;
        for (const auto& v : plugin->vibrations()) {
            // Rounding to whole milliseconds lets the pulses be compared exactly: about 0.12 s
            // after start becomes 120.
            out.emplace_back(v.milliseconds, std::lround((v.atRealSeconds - start) * 1000.0));
        }
        return out;
    }

    // Members are destroyed in reverse order, so the manager goes first, then the plugin, then the
    // folder it was given a file in.
    testsupport::TempFolder scratch{"tool_manager_analytics"};
    std::unique_ptr<StandinPlugin> plugin;
    VantyrGame::ToolManager tools;
    double start = 0;
};

TEST_F(ToolManagerTest, SuccessIsOnePulse) {
    tools.SuccessVibration(50);
    runFor(0.5);
    EXPECT_EQ(pulses(), (std::vector<std::pair<std::int64_t, long>>{{50, 0}}));
}

TEST_F(ToolManagerTest, FailureIsTwoPulses120MillisecondsApartWithoutBlocking) {
    tools.FailureVibration(50, 120);
    EXPECT_EQ(pulses().size(), 1u) << "the second pulse waits for the frames to pass";
    // 0.11 s is just before the second pulse is due at 0.12 s.
    runFor(0.11);
    EXPECT_EQ(pulses().size(), 1u);
    runFor(0.3);
    EXPECT_EQ(pulses(), (std::vector<std::pair<std::int64_t, long>>{{50, 0}, {50, 120}}));
}

TEST_F(ToolManagerTest, PendingSecondPulseEndsWithTheManager) {
    {
        // The inner block destroys this manager while its second pulse is still waiting, and that
        // pulse must not come.
        VantyrGame::ToolManager shortLived;
        shortLived.Init();
        shortLived.FailureVibration(50, 120);
    }
    runFor(0.3);
    EXPECT_EQ(pulses().size(), 1u);
}

// This test has no fixture and so installs no plugin.
TEST(ToolManagerWithoutTool, VibrationDoesNothing) {
    VantyrGame::ToolManager tools;
    engine::LogCapture capture;
    tools.Init();
    EXPECT_EQ(tools.instance, nullptr);
    tools.SuccessVibration(50);
    tools.FailureVibration(50, 120);
    EXPECT_FALSE(capture.contains("Java method not found"));
}

} // namespace
