/*
 * Checks a scheduler that runs coroutines and delayed calls in steps of whole frames. A started
 * task runs at once up to its first wait, and later updates resume it when that wait is over. The
 * small coroutines between the tests each use one kind of wait and report through references to
 * the test's locals, which must still be alive whenever a task is resumed. The tests go from plain
 * waits to results from a worker thread, nested tasks, exceptions, owners and cancelling.
 */
#include "engine/time/Tasks.h"
#include "engine/platform/Log.h"
#include "engine/time/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// A scheduler and clock of its own per test, stepped in whole frames.
class TasksTest : public ::testing::Test {
protected:
    // Several tests cause logged errors on purpose. Muting keeps them off stderr, while LogCapture
    // still sees them, as the tests that search the log rely on.
    void SetUp() override { engine::log::setStderrMuted(true); }
    void TearDown() override { engine::log::setStderrMuted(false); }

    void frames(int count, double dt = 0.1) {
        for (int i = 0; i < count; ++i) {
            // The clock has to move first, because the update measures waits against the time it
            // finds there. The other way round, timed waits would end a frame late.
            clock.advance(dt);
            scheduler.update(clock);
        }
    }

    engine::FrameClock clock;
    engine::TaskScheduler scheduler;
    engine::LogCapture log;
};

// Never returns by itself, so it stays in the scheduler until it is cancelled, its owner expires
// or the scheduler goes away.
engine::Task countFrames(int& frames) {
    for (;;) {
        co_await engine::nextFrame();
        ++frames;
    }
}

engine::Task recordSteps(std::vector<std::string>& steps) {
    steps.push_back("start");
    co_await engine::nextFrame();
    steps.push_back("frame");
    co_await engine::seconds(0.5);
    steps.push_back("half second");
}

engine::Task waitScaled(double s, bool& done) {
    co_await engine::seconds(s);
    done = true;
}

engine::Task waitReal(double s, bool& done) {
    co_await engine::realSeconds(s);
    done = true;
}

TEST_F(TasksTest, RunsAtOnceToTheFirstWaitThenOncePerUpdate) {
    std::vector<std::string> steps;
    auto handle = scheduler.start(recordSteps(steps));
    EXPECT_EQ(steps, std::vector<std::string>{"start"});
    frames(1);
    EXPECT_EQ(steps.size(), 2u);
    // The half second starts at the first update, at 0.1, and so ends at 0.6. These four frames
    // reach only 0.5, and the next one ends the task.
    frames(4);
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_TRUE(handle.isRunning());
    frames(1);
    EXPECT_EQ(steps.back(), "half second");
    EXPECT_FALSE(handle.isRunning());
    EXPECT_EQ(scheduler.size(), 0u);
}

TEST_F(TasksTest, NextFrameResumesOncePerUpdate) {
    int count = 0;
    scheduler.start(countFrames(count));
    frames(3);
    EXPECT_EQ(count, 3);
}

TEST_F(TasksTest, SecondsEndOnTheFrameThatReachesThemDespiteRounding) {
    bool done = false;
    scheduler.start(waitScaled(1.0, done));
    // Ten steps of 0.1 add up to slightly less than 1.0 in doubles. A plain comparison would need
    // an eleventh frame, so the wait has to allow for rounding.
    frames(9);
    EXPECT_FALSE(done);
    frames(1);
    EXPECT_TRUE(done);
}

TEST_F(TasksTest, TimeScaleZeroHoldsScaledWaitsButNotRealOnes) {
    bool scaledDone = false;
    bool realDone = false;
    scheduler.start(waitScaled(0.3, scaledDone));
    scheduler.start(waitReal(0.3, realDone));
    // Set after both tasks have started, so it acts on waits already under way. Ten frames then
    // add 1.0 of real time and no scaled time, and the scaled wait still needs its full 0.3
    // afterwards.
    clock.setTimeScale(0.0);
    frames(10);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    clock.setTimeScale(1.0);
    frames(3);
    EXPECT_TRUE(scaledDone);
}

TEST_F(TasksTest, ZeroSecondsStillWaitsForTheNextUpdate) {
    bool done = false;
    // Even a wait of zero gives control back until the next update, so a loop of such waits cannot
    // hold up a frame.
    scheduler.start(waitScaled(0.0, done));
    EXPECT_FALSE(done);
    frames(1);
    EXPECT_TRUE(done);
}

engine::Task waitUntil(const bool& flag, int& resumed) {
    // The condition reads flag through a reference, so the test can change it between updates.
    co_await engine::until([&] { return flag; });
    ++resumed;
}

TEST_F(TasksTest, UntilChecksEachUpdateAndGoesOnAtOnceWhenAlreadyTrue) {
    bool flag = false;
    int resumed = 0;
    scheduler.start(waitUntil(flag, resumed));
    frames(3);
    EXPECT_EQ(resumed, 0);
    flag = true;
    frames(1);
    EXPECT_EQ(resumed, 1);

    // The flag is already true, so the task passes its wait inside start() and the count is 2
    // without another frame.
    scheduler.start(waitUntil(flag, resumed));
    EXPECT_EQ(resumed, 2);
}

// Copies of an operation share one result. The coroutine and the worker's lambda each hold a copy
// of their own, and the value still arrives.
engine::Task awaitOperation(engine::Operation<std::string> operation, std::string& result) {
    result = co_await operation;
}

TEST_F(TasksTest, AnOperationCompletedByAWorkerResumesAfterTheQueueDrains) {
    // The queue is one instance for the whole process, so this clears out whatever earlier code
    // left in it.
    engine::MainThreadQueue::instance().drain();
    engine::Operation<std::string> operation;
    std::string result;
    scheduler.start(awaitOperation(operation, result));
    std::thread worker([operation] { operation.completeFromAnyThread("downloaded"); });
    // Joining first makes sure the completion has been handed over. The next frame then shows that
    // the queue, not the worker's speed, is what holds the result back.
    worker.join();
    frames(1);
    EXPECT_EQ(result, "") << "the result reaches the main thread only through the queue";
    engine::MainThreadQueue::instance().drain();
    frames(1);
    EXPECT_EQ(result, "downloaded");
}

TEST(Operation, FirstCompletionWinsAndEarlyReadThrows) {
    engine::Operation<int> operation;
    EXPECT_THROW(operation.result(), std::logic_error);
    operation.complete(1);
    // A second completion is ignored without an error.
    operation.complete(2);
    EXPECT_EQ(operation.result(), 1);
}

engine::Task child(std::vector<std::string>& steps, bool fail) {
    steps.push_back("child start");
    co_await engine::nextFrame();
    if (fail) {
        throw std::runtime_error("child broke");
    }
    steps.push_back("child end");
}

engine::Task parent(std::vector<std::string>& steps, bool childFails) {
    try {
        co_await child(steps, childFails);
        steps.push_back("after child");
    } catch (const std::runtime_error& e) {
        steps.push_back(std::string("caught ") + e.what());
    }
    // C++ does not allow co_await inside a catch handler, so this wait stands after it and serves
    // both outcomes.
    co_await engine::nextFrame();
    steps.push_back("parent end");
}

struct ChildCase {
    bool childFails;
    std::vector<std::string> expected;
};

void PrintTo(const ChildCase& c, std::ostream* os) {
    *os << (c.childFails ? "child fails" : "child succeeds");
}

// TasksTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class NestedTaskTest : public TasksTest, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(NestedTaskTest, AwaitingATaskRunsItAsAStepAndPassesOnItsException) {
    std::vector<std::string> steps;
    scheduler.start(parent(steps, GetParam().childFails));
    frames(3);
    EXPECT_EQ(steps, GetParam().expected);
    // The parent caught the exception, so it must not be reported as a failed task.
    EXPECT_FALSE(log.contains("task failed"));
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, NestedTaskTest,
    ::testing::Values(ChildCase{false, {"child start", "child end", "after child", "parent end"}},
                      ChildCase{true, {"child start", "caught child broke", "parent end"}}));

engine::Task throwAfterAFrame() {
    co_await engine::nextFrame();
    throw std::runtime_error("bad level table");
}

TEST_F(TasksTest, AnEscapingExceptionIsLoggedAndOnlyThatTaskEnds) {
    int count = 0;
    auto failing = scheduler.start(throwAfterAFrame());
    // This neighbour counts 3 in three frames, so the throw in the first update neither cuts that
    // update short nor stops later ones.
    scheduler.start(countFrames(count));
    frames(3);
    EXPECT_TRUE(log.contains("task failed: bad level table", engine::LogLevel::Error));
    EXPECT_FALSE(failing.isRunning());
    EXPECT_EQ(count, 3);
}

TEST_F(TasksTest, ADelayedCallThatThrowsIsLogged) {
    scheduler.delay(0.1, [] { throw std::runtime_error("pool is gone"); });
    frames(2);
    EXPECT_TRUE(log.contains("pool is gone", engine::LogLevel::Error));
    EXPECT_EQ(scheduler.size(), 0u);
}

TEST_F(TasksTest, AnExpiredOwnerDropsTaskAndCallWithoutRunningThem) {
    auto owner = std::make_shared<int>(0);
    int count = 0;
    int calls = 0;
    scheduler.start(countFrames(count), owner);
    auto call = scheduler.delay(
        0.3, [&] { ++calls; }, owner);
    frames(2);
    EXPECT_EQ(count, 2);
    // The scheduler does not keep the owner alive, so dropping the last shared_ptr ends both. Only
    // 0.2 has passed, so the call is dropped before its 0.3 is up.
    owner.reset();
    frames(5);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(call.isRunning());
    EXPECT_EQ(scheduler.size(), 0u);
}

TEST_F(TasksTest, AnOwnerThatIsAlreadyGoneNeverStarts) {
    // The temporary shared_ptr dies at the end of this statement, which leaves a pointer that has
    // already expired.
    std::weak_ptr<const void> gone = std::make_shared<int>(0);
    std::vector<std::string> steps;
    auto handle = scheduler.start(recordSteps(steps), gone);
    EXPECT_TRUE(steps.empty());
    EXPECT_FALSE(handle.isRunning());
}

TEST_F(TasksTest, DelayRunsOnceOnTheChosenClock) {
    int scaled = 0;
    int real = 0;
    scheduler.delay(0.5, [&] { ++scaled; });
    // The empty braces mean no owner, which differs from an expired one: this call still runs.
    scheduler.delay(
        0.5, [&] { ++real; }, {}, engine::TimeBase::Unscaled);
    clock.setTimeScale(0.0);
    frames(5);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    clock.setTimeScale(1.0);
    frames(10);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);
}

TEST_F(TasksTest, CancelStopsATaskAndADelayedCall) {
    int count = 0;
    int calls = 0;
    auto task = scheduler.start(countFrames(count));
    auto call = scheduler.delay(0.2, [&] { ++calls; });
    frames(1);
    task.cancel();
    call.cancel();
    EXPECT_FALSE(task.isRunning());
    frames(5);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(TasksTest, CancelAllFromInsideATaskIsSafe) {
    int calls = 0;
    int count = 0;
    scheduler.start(countFrames(count));
    // Cancels everything, its own entry included, while the scheduler is in the middle of an
    // update. The counting task has had its turn in that same update, so count stays at 1.
    scheduler.delay(0.1, [&] {
        ++calls;
        scheduler.cancelAll();
    });
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(scheduler.size(), 0u);
}

engine::Task startAnotherDuringUpdate(engine::TaskScheduler& scheduler, int& count) {
    co_await engine::nextFrame();
    scheduler.start(countFrames(count));
}

TEST_F(TasksTest, ATaskStartedDuringAnUpdateWaitsForTheNextOne) {
    int count = 0;
    scheduler.start(startAnotherDuringUpdate(scheduler, count));
    // The new task runs to its first wait inside this update but is not resumed in it, so count is
    // still 0.
    frames(1);
    EXPECT_EQ(count, 0);
    frames(2);
    EXPECT_EQ(count, 2);
}

engine::Task awaitForeign() {
    // This awaiter gives no moment for resuming, so a task left on it would hang. The scheduler
    // ends it and logs an error.
    co_await engine::coro::suspend_always{};
}

TEST_F(TasksTest, AwaitingSomethingOtherThanAnEngineWaitIsReported) {
    auto handle = scheduler.start(awaitForeign());
    EXPECT_FALSE(handle.isRunning());
    EXPECT_TRUE(log.contains("not an engine wait", engine::LogLevel::Error));
}

TEST_F(TasksTest, AnEngineWaitOutsideAScheduledTaskIsAnError) {
    auto awaiter = engine::nextFrame();
    EXPECT_THROW(awaiter.await_suspend(engine::coro::noop_coroutine()), std::logic_error);
}

TEST_F(TasksTest, WaitsCountFromTheLastUpdateNotFromTheClockStart) {
    // Brings the clock to 2.0. A wait measured from zero would end on the first frame after the
    // start, while the right one ends on the fifth, at 2.5.
    frames(20);
    bool done = false;
    scheduler.start(waitScaled(0.5, done));
    frames(4);
    EXPECT_FALSE(done);
    frames(1);
    EXPECT_TRUE(done);
}

} // namespace
