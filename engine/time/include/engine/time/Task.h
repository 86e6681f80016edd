#pragma once

#include "engine/time/MainThreadQueue.h"

#include "engine/time/Coroutine.h"
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace engine {

/// A main-thread coroutine: a function returning Task that uses co_await on nextFrame(),
/// seconds(), realSeconds(), until(), an Operation or another Task. It does nothing until
/// handed to a TaskScheduler (Tasks::start) or awaited by a running task; the Task object
/// owns the coroutine frame and destroys it (and any task it awaits) when dropped.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    /// At its end a task hands control back to the task awaiting it, if any.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        coro::coroutine_handle<> await_suspend(Handle finished) noexcept {
            auto next = finished.promise().continuation;
            return next ? next : coro::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    /// The coroutine's state: who awaits it and the exception that ended it.
    struct promise_type {
        coro::coroutine_handle<> continuation;
        std::exception_ptr error;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    /// Awaiting a task runs it as a step of the awaiting task; its exception reaches the awaiter.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(coro::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) {
                std::rethrow_exception(child.promise().error);
            }
        }
    };

    /// An empty task (nothing to run); move-only otherwise.
    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { destroy(); }

    /// The task still needs to run (it holds a coroutine that has not finished).
    bool valid() const { return handle_ && !handle_.done(); }

    /// `co_await someTask()` inside another task.
    ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }

private:
    friend class TaskScheduler;
    explicit Task(Handle handle) : handle_(handle) {}
    void destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

namespace detail {

/// What a suspended task waits for; made by the awaitables below.
struct TaskWait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> predicate;
};

/// Records the wait of the task the calling scheduler is resuming; throws std::logic_error
/// when no engine task is running (an engine wait awaited outside a scheduled Task).
void suspendCurrentTask(coro::coroutine_handle<> resumePoint, TaskWait wait);

/// Awaitable of the timed and frame waits.
struct WaitAwaiter {
    TaskWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> self) { suspendCurrentTask(self, std::move(wait)); }
    void await_resume() const noexcept {}
};

/// Awaitable of until(): goes on at once when the predicate already holds.
struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(coro::coroutine_handle<> self) {
        suspendCurrentTask(self, TaskWait{TaskWait::Kind::Until, 0.0, std::move(predicate)});
    }
    void await_resume() const noexcept {}
};

} // namespace detail

/// Resumes the task in the next scheduler update (the next frame).
inline detail::WaitAwaiter nextFrame() {
    return {detail::TaskWait{detail::TaskWait::Kind::NextFrame, 0.0, {}}};
}

/// Resumes the task in the first update at which the scaled clock has advanced by s seconds
/// (never in the update that suspended it).
inline detail::WaitAwaiter seconds(double s) {
    return {detail::TaskWait{detail::TaskWait::Kind::ScaledSeconds, s, {}}};
}

/// As seconds() on the real (unscaled) clock: goes on while the time scale is 0.
inline detail::WaitAwaiter realSeconds(double s) {
    return {detail::TaskWait{detail::TaskWait::Kind::RealSeconds, s, {}}};
}

/// Goes on at once when the predicate holds, else checks it once per update; the predicate
/// runs on the main thread and must stay valid while the task waits.
inline detail::UntilAwaiter until(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

/// The result of an asynchronous operation that a task can co_await: a worker completes it
/// with completeFromAnyThread (delivered through MainThreadQueue), main-thread code with
/// complete. Shared handle: copies refer to the same result; the first completion wins.
template <class T> class Operation {
public:
    Operation() : state_(std::make_shared<State>()) {}

    /// Main thread: stores the result unless one is already there.
    void complete(T value) const {
        if (!state_->value) {
            state_->value = std::move(value);
        }
    }
    /// Any thread: posts the result to the main thread, where it is stored on the next drain.
    void completeFromAnyThread(T value) const {
        MainThreadQueue::instance().post([state = state_, v = std::move(value)]() mutable {
            if (!state->value) {
                state->value = std::move(v);
            }
        });
    }
    /// Main thread: true once the result is stored.
    bool isDone() const { return state_->value.has_value(); }
    /// Main thread: the stored result; throws std::logic_error before completion.
    const T& result() const {
        if (!state_->value) {
            throw std::logic_error("operation result read before it completed");
        }
        return *state_->value;
    }

    /// Suspends until the result is stored, then yields a copy.
    struct Awaiter {
        Operation operation;
        bool await_ready() const noexcept { return operation.isDone(); }
        void await_suspend(coro::coroutine_handle<> self) {
            detail::suspendCurrentTask(self, detail::TaskWait{detail::TaskWait::Kind::Until, 0.0,
                                                              [op = operation] { return op.isDone(); }});
        }
        T await_resume() const { return operation.result(); }
    };
    /// `co_await operation` inside a task.
    Awaiter operator co_await() const { return Awaiter{*this}; }

private:
    struct State {
        std::optional<T> value;
    };
    std::shared_ptr<State> state_;
};

} // namespace engine
