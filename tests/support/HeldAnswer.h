#pragma once
// Lets a loopback server answer "too late" without racing the clock: a handler holds its
// answer until the test lets it go, so a client's real time-out always fires first however
// busy the machine is (a fixed server delay only beats the time-out by its margin).

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace testsupport {

/// Held answers of one server: `hold` blocks a handler until `release`; release is final and
/// every later hold returns at once. A server releases in its destructor before it stops, so
/// no handler outlives it. Thread-safe; neither copied nor moved.
class HeldAnswer {
public:
    HeldAnswer() = default;
    HeldAnswer(const HeldAnswer&) = delete;
    HeldAnswer& operator=(const HeldAnswer&) = delete;

    /// Blocks until released; a minute at most, so a test that forgets to release cannot
    /// hang its server for ever.
    void hold() {
        std::unique_lock lock(mutex_);
        released_cv_.wait_for(lock, std::chrono::minutes(1), [this] { return released_; });
    }

    void release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        released_cv_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_cv_;
    bool released_ = false;
};

} // namespace testsupport
