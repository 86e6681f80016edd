/*
 * Runs submitted jobs on a fixed set of threads that share one queue, guarded by mutex_ together
 * with stopping_. submit wakes one worker; stop wakes them all and joins them.
 */
#include "engine/net/WorkerPool.h"

#include "engine/platform/Log.h"
#include "engine/time/MainThreadQueue.h"

#include <exception>

namespace engine::net {

WorkerPool::WorkerPool(std::size_t threads) {
    for (std::size_t i = 0; i < threads; ++i) {
        threads_.emplace_back([this] { run(); });
    }
}

WorkerPool::~WorkerPool() {
    stop();
}

bool WorkerPool::submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return false;
        }
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void WorkerPool::stop() {
    {
        std::lock_guard lock(mutex_);
        // A repeated call returns here, so the destructor has nothing left to do after an explicit
        // stop().
        if (stopping_) {
            return;
        }
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

WorkerPool& WorkerPool::shared() {
    // Jobs post their results to the main-thread queue until the pool joins them at exit:
    // making the queue first makes it outlive the pool.
    MainThreadQueue::instance();
    static WorkerPool pool(4);
    return pool;
}

void WorkerPool::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Waking to an empty queue means the pool is stopping. Testing the queue rather than
            // stopping_ lets the remaining jobs run first.
            if (jobs_.empty()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so other workers can take jobs meanwhile. An exception leaving
        // the thread function would end the process.
        try {
            job();
        } catch (const std::exception& e) {
            log::error(std::string("worker job failed: ") + e.what());
        }
    }
}

} // namespace engine::net
