/*
 * Runs coroutines from the frame loop. start() resumes a task at once; when it awaits an engine
 * wait, suspendCurrentTask() stores the wait in the entry runningEntry points to, and later
 * update() calls test that wait and resume the task. The scheduler owns the entries and thereby
 * the coroutine frames, while handles only watch the shared control flags. Cancelling just sets a
 * flag, so entries are normally removed after the update loop, when no task in it is still
 * executing.
 */
#include "engine/time/Tasks.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <string>

namespace engine {

namespace detail {

struct TaskControl {
    bool cancelled = false;
    bool ended = false;
};

} // namespace detail

struct TaskScheduler::Entry {
    TaskScheduler* scheduler = nullptr;
    Task task;
    OwnerToken owner;
    std::shared_ptr<detail::TaskControl> control = std::make_shared<detail::TaskControl>();
    // Where the next resume() continues; it starts as the root coroutine's handle and is replaced
    // at every engine wait.
    coro::coroutine_handle<> resumePoint;
    detail::TaskWait wait;
    bool waiting = false;
    std::uint64_t suspendedAt = 0;
    double deadline = 0.0;
};

namespace {

// Clock sums drift by a few ulps (ten frames of 0.1 s add up to 0.9999999...); a wait of
// 1 s must still end on the tenth frame.
constexpr double kTimeTolerance = 1e-9;

thread_local TaskScheduler::Entry* runningEntry = nullptr;

// The parameters are taken by value so that they live in the coroutine frame across the wait; an
// exception from fn ends up in resume() like that of any task.
Task delayedCall(double seconds, TimeBase base, std::function<void()> fn) {
    if (base == TimeBase::Scaled) {
        co_await engine::seconds(seconds);
    } else {
        co_await realSeconds(seconds);
    }
    fn();
}

std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

void detail::suspendCurrentTask(coro::coroutine_handle<> resumePoint, TaskWait wait) {
    TaskScheduler::Entry* entry = runningEntry;
    if (entry == nullptr) {
        throw std::logic_error("an engine wait was awaited outside a scheduled task");
    }
    const TaskScheduler& scheduler = *entry->scheduler;
    entry->resumePoint = resumePoint;
    entry->suspendedAt = scheduler.updateIndex_;
    switch (wait.kind) {
    case TaskWait::Kind::ScaledSeconds:
        // Deadlines count from the last update, not from the previous deadline. With 0.1 s frames,
        // a 0.25 s wait begun at 0 ends at 0.3, and a second one is then due at 0.55 and ends at
        // 0.6.
        entry->deadline = scheduler.scaledNow_ + wait.seconds;
        break;
    case TaskWait::Kind::RealSeconds:
        entry->deadline = scheduler.realNow_ + wait.seconds;
        break;
    default:
        break;
    }
    entry->wait = std::move(wait);
    entry->waiting = true;
}

void TaskHandle::cancel() const {
    // The lock fails once the scheduler has dropped the entry, so cancelling a finished task does
    // nothing.
    if (auto control = control_.lock()) {
        control->cancelled = true;
    }
}

bool TaskHandle::isRunning() const {
    auto control = control_.lock();
    return control && !control->cancelled && !control->ended;
}

TaskScheduler::TaskScheduler() {
    const FrameClock& clock = FrameClock::current();
    // Taking over the clock's present time keeps delays right before the first update: at 100 s, a
    // 2 s delay is due at 102, not at 2.
    scaledNow_ = clock.scaledTime();
    realNow_ = clock.realTime();
}

TaskScheduler::~TaskScheduler() = default;

TaskHandle TaskScheduler::start(Task task, std::weak_ptr<const void> owner) {
    auto entry = std::make_unique<Entry>();
    entry->scheduler = this;
    entry->task = std::move(task);
    entry->owner = OwnerToken(std::move(owner));
    entry->resumePoint = entry->task.handle_;
    TaskHandle handle(entry->control);
    // An empty task or an expired owner yields a handle that is not running, and no task code
    // executes.
    if (!entry->task.valid() || entry->owner.expired()) {
        entry->control->ended = true;
        return handle;
    }
    resume(*entry);
    // A task that finished during its first run is never stored. During an update the new entry
    // goes to started_, because growing entries_ would invalidate the loop in update().
    if (!entry->control->ended) {
        (updating_ ? started_ : entries_).push_back(std::move(entry));
    }
    return handle;
}

TaskHandle TaskScheduler::delay(double seconds, std::function<void()> fn, std::weak_ptr<const void> owner,
                                TimeBase base) {
    return start(delayedCall(seconds, base, std::move(fn)), std::move(owner));
}

void TaskScheduler::resume(Entry& entry) {
    // Cleared first so that, after the coroutine returns control, a set flag proves it stopped at
    // an engine wait.
    entry.waiting = false;
    // A running task may start another, which nests this call; the outer entry is restored so that
    // its own next wait is recorded on the right task.
    Entry* outer = std::exchange(runningEntry, &entry);
    entry.resumePoint.resume();
    runningEntry = outer;

    auto& root = entry.task.handle_;
    if (root.done()) {
        if (root.promise().error) {
            log::error("task failed: " + describe(root.promise().error));
        }
        // Completion is judged by the root coroutine, not by resumePoint, which may belong to a
        // different coroutine.
        entry.control->ended = true;
    } else if (!entry.waiting) {
        log::error("task failed: it awaited something that is not an engine wait");
        entry.control->ended = true;
    }
}

bool TaskScheduler::isReady(Entry& entry) {
    // A task suspended during update 7 is ready in update 8 at the earliest, even with a zero wait
    // or a condition that already holds.
    if (entry.suspendedAt >= updateIndex_) {
        return false;
    }
    switch (entry.wait.kind) {
    case detail::TaskWait::Kind::NextFrame:
        return true;
    case detail::TaskWait::Kind::ScaledSeconds:
        return scaledNow_ + kTimeTolerance >= entry.deadline;
    case detail::TaskWait::Kind::RealSeconds:
        return realNow_ + kTimeTolerance >= entry.deadline;
    case detail::TaskWait::Kind::Until:
        return entry.wait.predicate();
    }
    return false;
}

void TaskScheduler::update(const FrameClock& clock) {
    ++updateIndex_;
    scaledNow_ = clock.scaledTime();
    realNow_ = clock.realTime();
    updating_ = true;
    for (auto& entry : entries_) {
        auto& control = *entry->control;
        if (control.ended || control.cancelled) {
            continue;
        }
        // The owner is checked before the wait, so neither a wait condition nor the task body runs
        // after the owner has expired.
        if (entry->owner.expired()) {
            control.ended = true;
            continue;
        }
        bool ready = false;
        try {
            ready = isReady(*entry);
        } catch (const std::exception& e) {
            log::error(std::string("task failed: its wait condition threw: ") + e.what());
            control.ended = true;
        } catch (...) {
            log::error("task failed: its wait condition threw an unknown exception");
            control.ended = true;
        }
        if (ready) {
            resume(*entry);
        }
    }
    updating_ = false;
    // Erasing destroys the coroutine frames, which must wait until the loop is over because a task
    // can cancel itself while running.
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) {
        return entry->control->ended || entry->control->cancelled;
    });
    // Appending after the older entries preserves start order for the next update.
    for (auto& entry : started_) {
        entries_.push_back(std::move(entry));
    }
    started_.clear();
}

void TaskScheduler::cancelAll() {
    for (auto& entry : entries_) {
        entry->control->cancelled = true;
    }
    for (auto& entry : started_) {
        entry->control->cancelled = true;
    }
    // With a task on the stack, clearing would destroy a frame that is still executing; the flags
    // alone then stop the tasks, and the sweep in update() removes them.
    if (!updating_ && runningEntry == nullptr) {
        entries_.clear();
        started_.clear();
    }
}

std::size_t TaskScheduler::size() const {
    // Ended entries can linger until the sweep, for example when a task calls size() during an
    // update, so they are filtered out here.
    auto live = [](const std::unique_ptr<Entry>& entry) { return !entry->control->ended; };
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), live) +
                                    std::count_if(started_.begin(), started_.end(), live));
}

TaskScheduler& Tasks::scheduler() {
    static TaskScheduler scheduler;
    return scheduler;
}

} // namespace engine
