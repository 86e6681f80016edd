/*
 * Keeps freed pixel buffers in one process-wide list, so that a later request for exactly the same
 * byte count gets one back instead of a new allocation. A buffer leaves the list when taken, so it
 * has one owner at a time. Both functions reach the list under its mutex.
 */
#include "PixelPool.h"

#include <cstdlib>
#include <deque>
#include <mutex>
#include <utility>

namespace engine::detail::pixel_pool {
namespace {

struct Pool {
    std::mutex mutex;
    std::deque<std::pair<void*, std::size_t>> free; ///< newest last
    std::size_t freeBytes = 0;
};

Pool& pool() {
    // Never destroyed: sprites that outlive the statics at exit still give their buffers back.
    static Pool* instance = new Pool;
    return *instance;
}

// std::aligned_alloc wants a size that is a multiple of the alignment: 20 bytes become 32, while
// 32 stay 32.
std::size_t rounded(std::size_t bytes) {
    return (bytes + 15) / 16 * 16;
}

} // namespace

void* take(std::size_t bytes) {
    Pool& p = pool();
    {
        std::lock_guard lock(p.mutex);
        for (auto it = p.free.rbegin(); it != p.free.rend(); ++it) {
            if (it->second == bytes) {
                void* buffer = it->first;
                p.freeBytes -= bytes;
                // A reverse iterator's base is one element further on, so the next one's base is
                // this very element.
                p.free.erase(std::next(it).base());
                return buffer;
            }
        }
    }
    return std::aligned_alloc(16, rounded(bytes));
}

void give(void* buffer, std::size_t bytes) {
    if (buffer == nullptr) {
        return;
    }
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    if (bytes < kPooledMinBytes || bytes > kPixelPoolBytes) {
        std::free(buffer);
        return;
    }
    p.free.emplace_back(buffer, bytes);
    p.freeBytes += bytes;
    // The oldest go first: with 5 and 2 MiB held, giving 4 MiB makes 11, so the 5 is freed and 6
    // remain.
    while (p.freeBytes > kPixelPoolBytes || p.free.size() > kPooledBuffers) {
        std::free(p.free.front().first);
        p.freeBytes -= p.free.front().second;
        p.free.pop_front();
    }
}

} // namespace engine::detail::pixel_pool
