#pragma once

#include "engine/assets/Catalog.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace engine::detail {

/// The verified files of one content address: in place for a file URL, else in the cache's
/// "files" folder. Knows which local files match the catalog (size and SHA-256, remembered by
/// size and modification time), and fetches missing ones to a temporary name that is renamed
/// only once verified; a file requested by two workers at once is fetched once. Thread-safe.
class FileStore {
public:
    explicit FileStore(std::filesystem::path cacheFolder);

    /// Where `file` lies locally for content under `address`.
    std::filesystem::path localPath(const std::string& address, const CatalogFile& file) const;

    /// True when the local copy matches size and hash.
    bool isVerified(const std::string& address, const CatalogFile& file);

    /// Makes the local copy valid, downloading it when needed; `onBytes` is told of bytes as
    /// they are accepted. Gives an error text, empty on success.
    std::string ensure(const std::string& address, const CatalogFile& file,
                       const std::function<void(std::int64_t)>& onBytes);

    /// Reads a verified file and checks its bytes again; none with `error` set otherwise.
    std::optional<std::string> readVerified(const std::string& address, const CatalogFile& file,
                                            std::string* error);

    /// Removes partial files left by an earlier run.
    void sweepPartials();

    /// Aborts transfers in flight; they fail and remove their partial files.
    void cancelAll() { cancel_.store(true); }
    const std::atomic<bool>& cancelFlag() const { return cancel_; }

private:
    struct Stamp {
        std::int64_t size = 0;
        std::filesystem::file_time_type modified;
        std::string sha256;
    };

    std::string fetch(const std::string& address, const CatalogFile& file,
                      const std::filesystem::path& target, const std::function<void(std::int64_t)>& onBytes);
    void remember(const std::filesystem::path& path, const CatalogFile& file);

    std::filesystem::path cacheFolder_;
    std::atomic<bool> cancel_{false};
    std::atomic<std::uint64_t> tempCounter_{0};
    std::mutex mutex_;
    std::map<std::string, Stamp> stamps_;
    std::map<std::string, std::shared_future<std::string>> inflight_;
};

} // namespace engine::detail
