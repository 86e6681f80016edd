#pragma once

#include "engine/time/FrameClock.h"
#include "engine/time/OwnerToken.h"
#include "engine/time/Task.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct TaskControl;
}

/// Refers to a started task or delayed call; copyable, may outlive it. Main thread.
class TaskHandle {
public:
    TaskHandle() = default;
    /// Stops the task: it is never resumed again and its frame is destroyed by the next update.
    void cancel() const;
    /// True while the task has neither finished, failed nor been cancelled or orphaned.
    bool isRunning() const;

private:
    friend class TaskScheduler;
    explicit TaskHandle(std::weak_ptr<detail::TaskControl> control) : control_(std::move(control)) {}
    std::weak_ptr<detail::TaskControl> control_;
};

/// Runs main-thread tasks and delayed calls once per frame. A task whose owner has expired
/// is dropped without running; an exception escaping a task or a call is logged as an error
/// and only that task ends. Main thread only; destroying the scheduler destroys its tasks.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    /// Runs the task at once up to its first wait, then from update(); the owner, when
    /// given, ends the task as soon as it expires.
    TaskHandle start(Task task, std::weak_ptr<const void> owner = {});

    /// Calls fn once the given time has passed on the chosen clock (counted from the last
    /// update), unless the owner has expired or the handle was cancelled first.
    TaskHandle delay(double seconds, std::function<void()> fn, std::weak_ptr<const void> owner = {},
                     TimeBase base = TimeBase::Scaled);

    /// The frame loop's call, once per frame after the clock advanced: resumes every task
    /// whose wait is over, in start order. Tasks started meanwhile wait for the next update.
    void update(const FrameClock& clock);

    /// Cancels every task and delayed call.
    void cancelAll();

    /// Tasks and calls not yet finished (cancelled ones count until the next update).
    std::size_t size() const;

    /// Internal bookkeeping of one task (defined with the scheduler).
    struct Entry;

private:
    friend void detail::suspendCurrentTask(coro::coroutine_handle<>, detail::TaskWait);
    void resume(Entry& entry);
    bool isReady(Entry& entry);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> started_;
    bool updating_ = false;
    std::uint64_t updateIndex_ = 0;
    double scaledNow_ = 0.0;
    double realNow_ = 0.0;
};

/// The process-wide scheduler the frame loop updates; static front of TaskScheduler.
class Tasks {
public:
    /// The process-wide scheduler; lives for the whole process.
    static TaskScheduler& scheduler();
    /// Each forwards to the same call of scheduler().
    static TaskHandle start(Task task, std::weak_ptr<const void> owner = {}) {
        return scheduler().start(std::move(task), std::move(owner));
    }
    static TaskHandle delay(double seconds, std::function<void()> fn, std::weak_ptr<const void> owner = {},
                            TimeBase base = TimeBase::Scaled) {
        return scheduler().delay(seconds, std::move(fn), std::move(owner), base);
    }
    static void update(const FrameClock& clock) { scheduler().update(clock); }
    static void cancelAll() { scheduler().cancelAll(); }
};

} // namespace engine
