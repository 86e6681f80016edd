#pragma once

#include "engine/time/MainThreadQueue.h"
#include "engine/time/Task.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Byte progress of an operation that moves data; fraction is 0..1 (1 once done).
struct DownloadStatus {
    std::int64_t totalBytes = 0;
    std::int64_t downloadedBytes = 0;
    bool isDone = false;

    float fraction() const {
        if (isDone) {
            return 1.0f;
        }
        if (totalBytes <= 0) {
            return 0.0f;
        }
        return static_cast<float>(static_cast<double>(downloadedBytes) / static_cast<double>(totalBytes));
    }
};

/// Why an operation failed, for what the player is told: the content could not be reached
/// (no connection, a server error, a transfer cut off, stalled or too slow), what arrived
/// cannot be used (bytes that fail their check, a picture that does not decode, a catalog
/// refused), the device is full, or the device cannot keep it otherwise (not writable, a name
/// the disk refuses).
enum class FailureKind { None, Unreachable, Damaged, Storage, DeviceFull };

/// Shared state behind an AsyncOperation: the worker side writes progress atomically and
/// completes it by posting to the main thread; everything else is main-thread only.
template <class T> struct OperationState {
    std::atomic<std::int64_t> totalBytes{0};
    std::atomic<std::int64_t> downloadedBytes{0};
    bool done = false;
    bool succeeded = false;
    bool released = false;
    FailureKind failure = FailureKind::None;
    std::string error;
    std::optional<T> value;
    std::vector<std::function<void()>> callbacks;

    /// Main thread: stores the outcome once and runs the completion callbacks in the order added.
    void finish(bool ok, std::optional<T> result, std::string errorText, FailureKind kind) {
        if (done) {
            return;
        }
        done = true;
        succeeded = ok;
        failure = ok ? FailureKind::None : kind;
        value = std::move(result);
        error = std::move(errorText);
        auto pending = std::move(callbacks);
        callbacks.clear();
        if (released) {
            value.reset();
            return;
        }
        for (auto& callback : pending) {
            callback();
        }
    }
};

/// Handle of an asynchronous engine operation (a download, a catalog step, a load). Copies
/// share one operation. Main thread only, except the worker side that completes it through
/// completeFromWorker. A running engine Task waits for it with `co_await op`.
template <class T> class AsyncOperation {
public:
    /// An invalid handle (no operation).
    AsyncOperation() = default;

    /// A new pending operation.
    static AsyncOperation create() {
        AsyncOperation op;
        op.state_ = std::make_shared<OperationState<T>>();
        return op;
    }
    /// An operation that has already finished (main thread).
    static AsyncOperation finished(bool ok, std::optional<T> result, std::string error = {},
                                   FailureKind kind = FailureKind::Unreachable) {
        auto op = create();
        op.state_->finish(ok, std::move(result), std::move(error), kind);
        return op;
    }

    /// True for a handle of an operation that has not been released.
    bool valid() const { return state_ && !state_->released; }
    bool isDone() const { return state_ && state_->done; }
    /// True once done without error.
    bool succeeded() const { return state_ && state_->done && state_->succeeded; }
    /// The failure text once done and failed; empty otherwise.
    const std::string& error() const {
        static const std::string none;
        return state_ ? state_->error : none;
    }
    /// Why it failed once done and failed; None otherwise.
    FailureKind failureKind() const { return state_ && state_->done ? state_->failure : FailureKind::None; }
    /// The stored result (failures may carry one too); throws std::logic_error when none is
    /// stored or after release.
    const T& result() const {
        if (!state_ || !state_->value) {
            throw std::logic_error("operation result read before success or after release");
        }
        return *state_->value;
    }
    /// Byte progress (readable while a worker moves the data).
    DownloadStatus status() const {
        DownloadStatus s;
        if (state_) {
            s.totalBytes = state_->totalBytes.load();
            s.downloadedBytes = state_->downloadedBytes.load();
            s.isDone = state_->done;
        }
        return s;
    }
    float percentComplete() const { return status().fraction(); }

    /// Runs `callback` on the main thread when the operation completes (at once if it has);
    /// never after release.
    void onCompleted(std::function<void(const AsyncOperation&)> callback) const {
        if (!valid()) {
            return;
        }
        if (state_->done) {
            callback(*this);
            return;
        }
        // The stored callback must not own the state it is stored in: an operation that never
        // completes (its system shut down, the process ending) would otherwise never be freed.
        std::weak_ptr<OperationState<T>> weak = state_;
        state_->callbacks.push_back([weak, cb = std::move(callback)] {
            if (auto state = weak.lock()) {
                AsyncOperation op;
                op.state_ = std::move(state);
                cb(op);
            }
        });
    }

    /// Suspends the awaiting engine Task until the operation is done (goes on at once if it is).
    detail::UntilAwaiter operator co_await() const {
        return until([self = *this] { return self.isDone(); });
    }

    /// Gives the operation up: its result and callbacks are dropped; work already running
    /// finishes in the background and only fills the cache.
    void release() const {
        if (!state_) {
            return;
        }
        state_->released = true;
        state_->value.reset();
        state_->callbacks.clear();
    }

    /// Main thread: completes the operation now; `kind` says why when it failed.
    void complete(bool ok, std::optional<T> result, std::string error = {},
                  FailureKind kind = FailureKind::Unreachable) const {
        state_->finish(ok, std::move(result), std::move(error), kind);
    }
    /// Any thread: posts the completion to the main thread.
    void completeFromWorker(bool ok, std::optional<T> result, std::string error = {},
                            FailureKind kind = FailureKind::Unreachable) const {
        MainThreadQueue::instance().post(
            [state = state_, ok, r = std::move(result), e = std::move(error), kind]() mutable {
                state->finish(ok, std::move(r), std::move(e), kind);
            });
    }
    /// Any thread: progress counters.
    void setProgress(std::int64_t downloaded, std::int64_t total) const {
        state_->downloadedBytes.store(downloaded);
        state_->totalBytes.store(total);
    }
    void addDownloaded(std::int64_t bytes) const { state_->downloadedBytes.fetch_add(bytes); }

private:
    std::shared_ptr<OperationState<T>> state_;
};

} // namespace engine
