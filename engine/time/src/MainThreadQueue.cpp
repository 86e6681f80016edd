/*
 * Collects jobs under a mutex through post() and runs them in posting order on whichever thread
 * calls drain().
 */
#include "engine/time/MainThreadQueue.h"

#include "engine/platform/Log.h"

#include <exception>

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

std::size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole batch lets the jobs run with the mutex released, so a job may itself
        // call post(); what it posts waits for the next drain().
        batch.swap(jobs_);
    }
    for (auto& job : batch) {
        try {
            job();
        } catch (const std::exception& e) {
            log::error(std::string("main-thread job failed: ") + e.what());
        } catch (...) {
            log::error("main-thread job failed with an unknown exception");
        }
    }
    return batch.size();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

} // namespace engine
