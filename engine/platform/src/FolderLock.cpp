/*
 * Keeps a data folder to one process at a time through an exclusive flock on its ".lock" file.
 * Acquiring polls until the lock is free or the wait runs out; the returned object holds the
 * descriptor, and closing that frees the lock. The file stays behind, so its presence alone does
 * not mean the folder is in use.
 */
#include "engine/platform/FolderLock.h"

#include "engine/platform/Log.h"
#include "engine/platform/NewFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace engine::storage {

std::unique_ptr<FolderLock> FolderLock::acquire(const std::filesystem::path& folder, double waitSeconds) {
    NewFile file = NewFile::create(folder, ".lock", NewFile::Mode::Append);
    // Taking the descriptor out keeps NewFile's destructor from closing it, which would drop the
    // lock.
    const int fd = file.ok() ? file.releaseDescriptor() : -1;
    if (fd < 0) {
        log::error("cannot lock the data folder: " + file.result().text);
        return nullptr;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    bool told = false;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return std::unique_ptr<FolderLock>(new FolderLock(fd));
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            log::error("cannot lock the data folder " + folder.string() + ": " + std::strerror(errno));
            break;
        }
        // The deadline is checked after a try, so a wait of 0 still makes one attempt.
        if (std::chrono::steady_clock::now() >= until) {
            log::error("another game is running on the data folder " + folder.string() +
                       "; this one does not start beside it");
            break;
        }
        if (!told) {
            log::warning("another game holds the data folder " + folder.string() + "; waiting for it to end");
            told = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::close(fd);
    return nullptr;
}

FolderLock::~FolderLock() {
    ::close(fd_);
}

} // namespace engine::storage
