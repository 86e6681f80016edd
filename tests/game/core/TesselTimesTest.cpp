/*
 * Checks timers that a driver component in the active scene updates once per frame: when they
 * fire, what they report, and how pausing, cancelling, looping and misuse behave. The frames
 * helper advances the process-wide clock and then updates the scene, so timer values can be worked
 * out as frames times 0.125 s. A new timer waits in a buffer and joins the active list on the
 * driver's next update, which several tests rely on when they run one frame before acting. The
 * driver is made by AddTime and ends with its scene.
 */
#include "game/core/TesselTimes.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameClock.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <vector>

namespace {

using VantyrGame::TesselTimes;

// Timers run on the process-wide clock and an active scene of their own, stepped as the frame
// loop does; each test starts from a fresh clock and no driver, and gives the process its clock
// back as it found it: the task scheduler's time follows that clock, and a clock set back to 0
// would push every later test's delays out.
class TesselTimesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setStderrMuted(true);
        scene = std::make_unique<engine::Scene>();
        scene->makeActive();
        // The copy is taken before the reset; TearDown writes it back.
        saved = clock();
        clock().reset();
        clock().setTimeScale(1.0);
        clock().setMaxFrameSeconds(0.25);
    }
    void TearDown() override {
        // The scene goes first, so no driver or timer is left to see the clock jump back to its
        // saved value.
        scene.reset();
        clock() = saved;
        engine::log::setStderrMuted(false);
    }

    static engine::FrameClock& clock() { return engine::FrameClock::current(); }

    // Frames of 1/8 s: exact in binary, so "at 2 seconds" is a frame boundary.
    void frames(int count, double dt = 0.125) {
        for (int i = 0; i < count; ++i) {
            clock().advance(dt);
            scene->update(static_cast<float>(clock().scaledDelta()));
            scene->endFrame();
        }
    }

    std::unique_ptr<engine::Scene> scene;
    engine::LogCapture log;
    engine::FrameClock saved;
};

TEST_F(TesselTimesTest, CompletesOnTheFirstFrameAtItsDurationAfterAnUpdateOfExactlyIt) {
    std::vector<float> updates;
    std::vector<double> completions;
    auto timer = TesselTimes::AddTime(
        2.0f, [&] { completions.push_back(clock().scaledTime()); }, [&](float e) { updates.push_back(e); });
    // 15 frames reach 1.875 s, one frame short of the duration. The 16th lands exactly on 2.0, so
    // there are 16 updates and the last one carries 2.0.
    frames(15);
    EXPECT_TRUE(completions.empty());
    EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), 1.875f);
    EXPECT_FLOAT_EQ(timer->GetTimeRemaining(), 0.125f);
    EXPECT_FLOAT_EQ(timer->GetFinishRatioNow(), 1.875f / 2.0f);
    EXPECT_FLOAT_EQ(timer->GetFireTime(), 2.0f);
    frames(1);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_DOUBLE_EQ(completions[0], 2.0);
    EXPECT_FLOAT_EQ(updates.back(), 2.0f);
    EXPECT_EQ(updates.size(), 16u);
    EXPECT_TRUE(timer->isCompleted());
    // Another second of frames must not fire it again, and the finished timer has left the
    // driver's list.
    frames(8);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_TRUE(TesselTimes::timeMgr()->tesselTimes().empty());
    EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), 2.0f) << "a done timer stays readable";
}

TEST_F(TesselTimesTest, StartsOnTheClockValueAtAddTime) {
    // Eight frames put the clock at 1.0 before the timer is made, so its one second ends at clock
    // value 2.0.
    frames(8);
    auto timer = TesselTimes::AddTime(1.0f, {});
    EXPECT_FLOAT_EQ(timer->GetWorldTime(), 1.0f);
    EXPECT_FLOAT_EQ(timer->GetFireTime(), 2.0f);
    EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), 0.0f);
    frames(2);
    EXPECT_FLOAT_EQ(timer->GetTimeDelta(), 0.0f);
    // The clock moves without a scene update, so the delta shows the 0.125 s since the timer was
    // last updated. Right after a full frame it is 0.
    clock().advance(0.125);
    EXPECT_FLOAT_EQ(timer->GetTimeDelta(), 0.125f);
}

TEST_F(TesselTimesTest, RealTimeTimersRunWhileTheTimeScaleIsZeroGameTimeTimersDoNot) {
    int gameDone = 0;
    int realDone = 0;
    auto game = TesselTimes::AddTime(1.0f, [&] { ++gameDone; });
    auto real = TesselTimes::AddTime(
        1.0f, [&] { ++realDone; }, {}, true);
    // With scale 0 the scaled time stands still while the real time of 16 frames adds up to 2 s,
    // enough for the real-time timer only.
    clock().setTimeScale(0.0);
    frames(16);
    EXPECT_EQ(gameDone, 0);
    EXPECT_EQ(realDone, 1);
    EXPECT_FLOAT_EQ(game->GetTimeElapsed(), 0.0f);
    EXPECT_TRUE(real->usesRealTime());
}

TEST_F(TesselTimesTest, PausingForFiveSecondsDelaysCompletionByFive) {
    int done = 0;
    auto timer = TesselTimes::AddTime(2.0f, [&] { ++done; });
    // One second runs, 40 frames pass while paused, and 8 more frames finish the timer. It fires
    // at 1 + 5 + 1 = 7 s on the clock.
    frames(8);
    timer->Pause();
    EXPECT_TRUE(timer->isPaused());
    frames(40);
    EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), 1.0f);
    timer->Resume();
    frames(7);
    EXPECT_EQ(done, 0);
    frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(clock().scaledTime(), 7.0);
}

TEST_F(TesselTimesTest, PausingTwiceLogsAndKeepsTheFirstPauseValue) {
    auto timer = TesselTimes::AddTime(4.0f, {});
    frames(4);
    timer->Pause();
    // The second Pause comes at 1.0 s. Had it replaced the pause value, the elapsed time would
    // read 1.0 instead of 0.5.
    frames(4);
    timer->Pause();
    EXPECT_TRUE(log.contains("计时器已经被暂停请检查！", engine::LogLevel::Error));
    EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), 0.5f);
}

// An operation that does not fit the timer's state. The two flags bring the timer into that state,
// and operation is then called on it once.
struct MisuseCase {
    const char* name;
    bool complete;     // run the 1 s timer to its end first
    bool cancelFirst;  // cancel it first
    int operation;     // 0 Cancel, 1 Pause, 2 Resume
    const char* error; // expected text, or nullptr for none
};

void PrintTo(const MisuseCase& c, std::ostream* os) {
    *os << c.name;
}

class TesselTimesMisuseTest : public TesselTimesTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(TesselTimesMisuseTest, LogsMisuseAndChangesNothing) {
    const MisuseCase& c = GetParam();
    auto timer = TesselTimes::AddTime(1.0f, {});
    // 8 frames complete the 1 s timer; 2 frames leave it running at 0.25 s.
    frames(c.complete ? 8 : 2);
    if (c.cancelFirst) {
        timer->Cancel();
    }
    // Only what the operation itself logs may count, so the setup's lines are dropped first.
    log.clear();
    // The state is noted before the call, because misuse may log but must not alter the elapsed
    // time or the paused flag.
    const float before = timer->GetTimeElapsed();
    const bool wasPaused = timer->isPaused();
    switch (c.operation) {
    case 0:
        timer->Cancel();
        break;
    case 1:
        timer->Pause();
        break;
    default:
        timer->Resume();
        break;
    }
    ASSERT_NE(c.error, nullptr);
    EXPECT_TRUE(log.contains(c.error, engine::LogLevel::Error)) << c.name;
    EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), before) << c.name;
    EXPECT_EQ(timer->isPaused(), wasPaused) << c.name;
}

// A cancelled timer gives the same text as a completed one when it is cancelled again. Resuming a
// running timer and a cancelled one both give the text of pausing a completed one.
INSTANTIATE_TEST_SUITE_P(
    Timers, TesselTimesMisuseTest,
    ::testing::Values(MisuseCase{"cancel completed", true, false, 0, "计时器已经完成不需要被取消！"},
                      MisuseCase{"cancel cancelled", false, true, 0, "计时器已经完成不需要被取消！"},
                      MisuseCase{"pause completed", true, false, 1, "计时器已经被完成请检查！"},
                      MisuseCase{"resume running", false, false, 2, "计时器已经被完成请检查！"},
                      MisuseCase{"resume cancelled", false, true, 2, "计时器已经被完成请检查！"}),
    testsupport::CaseName{});

TEST_F(TesselTimesTest, MisuseIsSilentWithoutErrorDLog) {
    // After the two callbacks come three switches: real time, looped and error logging. With the
    // last one off, the same misuse leaves the log empty.
    auto timer = TesselTimes::AddTime(1.0f, {}, {}, false, false, false);
    timer->Resume();
    timer->Cancel();
    timer->Cancel();
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TesselTimesTest, ACancelledTimerKeepsItsCancelValueAndNeverCompletes) {
    int done = 0;
    auto timer = TesselTimes::AddTime(1.0f, [&] { ++done; });
    frames(4);
    // Cancelling a paused timer clears the paused flag but keeps the value it was paused at, 0.5 s
    // after 4 frames.
    timer->Pause();
    timer->Cancel();
    EXPECT_TRUE(timer->isCancelled());
    EXPECT_FALSE(timer->isPaused());
    EXPECT_TRUE(timer->isDone());
    frames(16);
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), 0.5f);
}

TEST_F(TesselTimesTest, ALoopedTimerRestartsFromTheFrameItFiredAndNeverCompletes) {
    std::vector<double> fired;
    auto timer = TesselTimes::AddTime(
        0.3f, [&] { fired.push_back(clock().scaledTime()); }, {}, false, true);
    frames(12);
    // 0.3 s on frames of 0.125 s: fires at 0.375, again 0.375 later (the overshoot is dropped).
    EXPECT_EQ(fired, (std::vector<double>{0.375, 0.75, 1.125, 1.5}));
    EXPECT_FALSE(timer->isCompleted());
    EXPECT_FALSE(timer->isDone());
    // The timer has just fired at 1.5 s. With looping off, its next firing three frames later
    // completes it.
    timer->setIsLooped(false);
    frames(3);
    EXPECT_TRUE(timer->isCompleted());
}

TEST_F(TesselTimesTest, ATimerAddedInACallbackWaitsForTheNextFrame) {
    std::shared_ptr<TesselTimes> second;
    int secondUpdates = 0;
    TesselTimes::AddTime(0.125f,
                         [&] { second = TesselTimes::AddTime(1.0f, {}, [&](float) { ++secondUpdates; }); });
    frames(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(secondUpdates, 0);
    EXPECT_EQ(TesselTimes::timeMgr()->tesselTimeBuffer().size(), 1u);
    frames(1);
    EXPECT_EQ(secondUpdates, 1);
}

// The three static calls must not create a driver; only AddTime does.
TEST_F(TesselTimesTest, TheStaticOperationsDoNothingWithoutADriver) {
    TesselTimes::CancelAllRegisteredTimers();
    TesselTimes::PauseAllRegisteredTimers();
    TesselTimes::ResumeAllRegisteredTimers();
    EXPECT_EQ(TesselTimes::timeMgr(), nullptr);
    TesselTimes::AddTime(1.0f, {});
    EXPECT_NE(TesselTimes::timeMgr(), nullptr);
}

TEST_F(TesselTimesTest, CancelAllCancelsTheActiveAndDropsTheBuffered) {
    int done = 0;
    auto active = TesselTimes::AddTime(1.0f, [&] { ++done; });
    // This frame moves the first timer from the buffer into the active list, while the second one
    // is added after it and stays buffered.
    frames(1);
    auto buffered = TesselTimes::AddTime(1.0f, [&] { ++done; });
    TesselTimes::CancelAllRegisteredTimers();
    EXPECT_TRUE(active->isCancelled());
    // A buffered timer is dropped without being marked cancelled, yet it never fires either.
    EXPECT_FALSE(buffered->isCancelled());
    EXPECT_TRUE(TesselTimes::timeMgr()->tesselTimes().empty());
    EXPECT_TRUE(TesselTimes::timeMgr()->tesselTimeBuffer().empty());
    frames(16);
    EXPECT_EQ(done, 0);
}

TEST_F(TesselTimesTest, PauseAllAndResumeAllLeaveTheBufferedAlone) {
    auto active = TesselTimes::AddTime(1.0f, {});
    // Again one frame separates the active timer from the buffered one, which a pause of all
    // timers does not touch.
    frames(1);
    auto buffered = TesselTimes::AddTime(1.0f, {});
    TesselTimes::PauseAllRegisteredTimers();
    EXPECT_TRUE(active->isPaused());
    EXPECT_FALSE(buffered->isPaused());
    TesselTimes::ResumeAllRegisteredTimers();
    EXPECT_FALSE(active->isPaused());
}

TEST_F(TesselTimesTest, ACallbackThatCancelsEverythingEndsTheFrameCleanly) {
    int laterUpdates = 0;
    // The callback clears the list while the driver is working through it. The later timer became
    // active in the same frame but is cancelled before its first update, so its count stays 0.
    TesselTimes::AddTime(0.125f, [] { TesselTimes::CancelAllRegisteredTimers(); });
    auto later = TesselTimes::AddTime(1.0f, {}, [&](float) { ++laterUpdates; });
    frames(2);
    EXPECT_TRUE(later->isCancelled());
    EXPECT_EQ(laterUpdates, 0);
}

TEST_F(TesselTimesTest, TheDriverLivesOnTheSceneObjectTesselTime) {
    // A root of that name already exists, so the driver is added to it instead of to a new root. A
    // second AddTime finds the same driver and adds no other.
    engine::Node& existing = scene->createRoot("TesselTime");
    TesselTimes::AddTime(1.0f, {});
    EXPECT_EQ(scene->rootCount(), 1u);
    EXPECT_EQ(existing.get<TesselTimes::TesselTimeSpawn>(), TesselTimes::timeMgr().get());
    TesselTimes::AddTime(1.0f, {});
    EXPECT_EQ(existing.getAll<TesselTimes::TesselTimeSpawn>().size(), 1u);
}

TEST_F(TesselTimesTest, ASceneChangeEndsTheDriverAndItsTimersAndTheNextAddTimeMakesANewOne) {
    int done = 0;
    auto timer = TesselTimes::AddTime(0.5f, [&] { ++done; });
    frames(1);
    // Unloading destroys the driver, so the 8 frames after it take the clock past 0.5 s without
    // firing. The timer is left neither completed nor cancelled, which is why isDone stays false.
    scene->unload();
    EXPECT_EQ(TesselTimes::timeMgr(), nullptr);
    EXPECT_EQ(scene->find("TesselTime"), nullptr);
    frames(8);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(timer->isDone());
    auto next = TesselTimes::AddTime(0.25f, [&] { ++done; });
    EXPECT_NE(scene->find("TesselTime"), nullptr);
    // Two frames are the 0.25 s of the timer on the new driver.
    frames(2);
    EXPECT_EQ(done, 1);
}

TEST_F(TesselTimesTest, WithoutASceneTheTimerIsReportedAndNeverRuns) {
    // The helper frames() cannot be used from here on, since it steps this scene. The reset in
    // TearDown then finds nothing left to destroy.
    scene.reset();
    ASSERT_EQ(engine::Scene::active(), nullptr);
    int done = 0;
    auto timer = TesselTimes::AddTime(0.0f, [&] { ++done; });
    EXPECT_TRUE(log.contains("no active scene", engine::LogLevel::Error));
    EXPECT_EQ(TesselTimes::timeMgr(), nullptr);
    EXPECT_EQ(done, 0);
}

} // namespace
