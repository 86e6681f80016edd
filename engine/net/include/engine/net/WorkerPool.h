#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::net {

/// A fixed set of worker threads running jobs in order of submission. Jobs hand results to
/// the main thread only through MainThreadQueue. Stopping (or destroying) refuses new jobs,
/// lets the queued ones run (cancel their work first to make that quick) and joins; thread-safe.
class WorkerPool {
public:
    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Queues a job; false (and the job dropped) after stop().
    bool submit(std::function<void()> job);
    /// Refuses new jobs and joins the threads once the queue is empty.
    void stop();

    /// The shared pool for network and disk work (4 threads), alive for the whole process.
    static WorkerPool& shared();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

} // namespace engine::net
