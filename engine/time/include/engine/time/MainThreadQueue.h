#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// The one way worker threads hand results to the main thread: post from any thread,
/// the frame loop drains it between frames on the main thread.
class MainThreadQueue {
public:
    /// The process-wide queue the frame loop drains.
    static MainThreadQueue& instance();

    /// Thread-safe; the job runs later on the main thread, in posting order.
    void post(std::function<void()> job);

    /// Main thread: runs every job posted before the call; jobs posted meanwhile wait
    /// for the next drain. Returns how many ran.
    std::size_t drain();

    /// Thread-safe count of waiting jobs.
    std::size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> jobs_;
};

} // namespace engine
