#pragma once

#include "engine/assets/Catalog.h"
#include "engine/assets/DownloadLimits.h"
#include "engine/platform/NewFile.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace engine::detail {

/// Why a file could not be made valid: empty when it was. `damaged` tells bytes that arrived
/// but are not what the catalog says (wrong size or hash, too large) from a transfer that
/// did not complete.
struct FileError {
    std::string text;
    bool damaged = false;
    /// The local disk's fault that stopped it (full, not writable, the name refused), if any.
    storage::Fault storage = storage::Fault::None;

    bool empty() const { return text.empty(); }
};

/// The verified files of one content address: in place for a file URL, else in the cache's
/// "files" folder. Knows which local files match the catalog (size and SHA-256, remembered by
/// size and modification time in the cache's record of verified files, so that a start trusts
/// what an earlier run checked), and fetches missing ones to a temporary name that is renamed
/// only once verified; a file requested by two workers at once is fetched once. Thread-safe.
class FileStore {
public:
    /// The record of verified files is `cacheFolder/verified.txt`, read at the first check.
    explicit FileStore(std::filesystem::path cacheFolder);

    /// Where `file` lies locally for content under `address`.
    std::filesystem::path localPath(const std::string& address, const CatalogFile& file) const;

    /// True when the local copy matches size and hash.
    bool isVerified(const std::string& address, const CatalogFile& file);

    /// Makes the local copy valid, downloading it when needed within the content file limit
    /// and the cache's room (dropping least recently used files not in use for it when
    /// `makeRoom`); `onBytes` is told of bytes as they are accepted. Gives the error, empty on
    /// success.
    FileError ensure(const std::string& address, const CatalogFile& file,
                     const std::function<void(std::int64_t)>& onBytes, bool makeRoom);

    /// Drops a cached file whose verified bytes turned out unusable (no picture, no template),
    /// so the next request fetches it anew. Files of a file URL pack are left where they are
    /// and only lose their stamp.
    void discard(const std::string& address, const CatalogFile& file);

    /// The limit every content file download keeps to.
    void setLimit(const DownloadLimit& limit);
    /// The cache's budget and the free space it leaves on the device.
    void setRoom(const CacheRoom& room);
    /// Gives the local paths in use (the files of loaded assets and of running operations),
    /// which no eviction drops. Called on any thread without the store's lock held.
    void setPinnedPaths(std::function<std::set<std::string>()> pinned);
    /// Drops least recently used cached files that are not in use until `bytes` are freed or
    /// nothing more can go; gives the bytes freed. Files of a file URL pack are never dropped.
    std::int64_t evict(std::int64_t bytes);

    /// Reads a verified file, checking its bytes unless this run has hashed this version of it
    /// already; none with `error` set otherwise.
    std::optional<std::string> readVerified(const std::string& address, const CatalogFile& file,
                                            std::string* error);

    /// Writes the record of verified files when it changed since it was last written (a
    /// temporary renamed over it); a record that cannot be written is only logged.
    void saveRecord();

    /// Removes partial files left by an earlier run.
    void sweepPartials();

    /// Aborts transfers in flight; they fail and remove their partial files.
    void cancelAll() { cancel_.store(true); }
    const std::atomic<bool>& cancelFlag() const { return cancel_; }

private:
    struct Stamp {
        std::int64_t size = 0;
        // The file time's count as a 64-bit number: the browser's C++ library counts it in
        // 128 bits, which has no text form there.
        std::int64_t modified = 0;
        std::string sha256;

        bool operator==(const Stamp&) const = default;
    };

    /// When the cache has been indexed: the size and last use of one cached file.
    struct Cached {
        std::int64_t size = 0;
        std::uint64_t lastUse = 0;
    };

    FileError fetch(const std::string& address, const CatalogFile& file, const std::filesystem::path& target,
                    const std::function<void(std::int64_t)>& onBytes, bool makeRoom);
    /// The stamp the file at `path` has now, as if it held the bytes `file` names.
    static std::optional<Stamp> stampOf(const std::filesystem::path& path, const CatalogFile& file);
    /// Records that the file at `path` was hashed in this run and matched.
    void remember(const std::filesystem::path& path, const Stamp& stamp);
    /// Reads the record once; the mutex is held.
    void loadRecordLocked();
    /// Reserves room for `bytes` more in the cache, dropping least recently used files as the
    /// budget and the free-space margin need; false with `error` set when there is no room.
    bool reserve(std::int64_t bytes, const std::filesystem::path& target, bool makeRoom, std::string* error);
    void unreserve(std::int64_t bytes);
    /// Notes a use of a cached file (it goes last among the files to drop). Lock held.
    void touchLocked(const std::string& path, std::int64_t size);
    /// Reads the cached files' sizes once, oldest first as the least recently used. Lock held.
    void indexLocked();
    /// Drops the least recently used file that is not pinned; false when none can go. Lock held.
    bool dropOneLocked(const std::set<std::string>& pinned, const std::string& keep);
    std::set<std::string> pinnedNow() const;
    bool inCache(const std::filesystem::path& path) const;

    std::filesystem::path cacheFolder_;
    std::atomic<bool> cancel_{false};
    std::atomic<std::uint64_t> tempCounter_{0};
    mutable std::mutex mutex_;
    std::mutex saveMutex_;
    /// What the record holds: files verified in this run or an earlier one.
    std::map<std::string, Stamp> stamps_;
    /// Files whose bytes this run has hashed, by the stamp they had then.
    std::map<std::string, Stamp> hashedThisRun_;
    bool recordLoaded_ = false;
    bool recordChanged_ = false;
    std::map<std::string, std::shared_future<FileError>> inflight_;
    DownloadLimit limit_ = DownloadLimits{}.contentFile;
    CacheRoom room_ = DownloadLimits{}.cacheRoom;
    std::function<std::set<std::string>()> pinned_;
    bool indexed_ = false;
    std::map<std::string, Cached> index_;
    std::int64_t indexedBytes_ = 0;
    std::int64_t reservedBytes_ = 0;
    std::uint64_t useClock_ = 0;
};

} // namespace engine::detail
