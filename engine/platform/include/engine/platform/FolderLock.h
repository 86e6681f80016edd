#pragma once

#include <filesystem>
#include <memory>

namespace engine::storage {

/// The exclusive lock of one data folder, held by one game process at a time for as long as
/// this lives (the kernel lets it go when the process ends, however it ends), so that a second
/// game on the same folder never takes the first one's files for leftovers. Move-only; any
/// thread.
class FolderLock {
public:
    /// Takes the lock of `folder` (its file ".lock", made by NewFile), waiting up to
    /// `waitSeconds` for a process that holds it; none, after an error naming the folder, when
    /// it stays held or cannot be taken.
    static std::unique_ptr<FolderLock> acquire(const std::filesystem::path& folder, double waitSeconds);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace engine::storage
