/*
 * Makes catalog files available on disk and hands out their bytes only when size and SHA-256 match
 * the catalog. A file URL is read in place and never written; for other addresses, files are
 * downloaded into a cache folder. ensure checks the local copy, lets one caller download a missing
 * file while others wait for its result, and fetch writes to a temporary name before renaming.
 * readVerified then loads the bytes and checks them once more. One mutex guards the stamps, the
 * running downloads and the limit, and is not held during hashing or transfer.
 */
#include "FileStore.h"

#include "engine/assets/Sha256.h"
#include "engine/net/Http.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine::detail {
namespace fs = std::filesystem;

namespace {
constexpr const char* kPartialMarker = ".part-";
}

FileStore::FileStore(fs::path cacheFolder) : cacheFolder_(std::move(cacheFolder)) {}

// The address is not part of the cache path, so two servers offering the same relative path share
// one cached file. The hash check decides whether that copy fits the catalog in use.
fs::path FileStore::localPath(const std::string& address, const CatalogFile& file) const {
    if (net::isFileUrl(address)) {
        return fs::path(net::fileUrlPath(address)) / file.path;
    }
    return cacheFolder_ / "files" / file.path;
}

// Records that this path had the given hash at its present modification time. Call it only after
// the content was checked. If the time cannot be read, nothing is stored and the next check hashes
// again.
void FileStore::remember(const fs::path& path, const CatalogFile& file) {
    std::error_code ec;
    const auto modified = fs::last_write_time(path, ec);
    if (ec) {
        return;
    }
    std::lock_guard lock(mutex_);
    stamps_[path.string()] = Stamp{file.size, modified, file.sha256};
}

// Goes from cheap to costly: size, then the remembered stamp, then a full hash. The stamp counts
// only if size, time and expected hash all agree, so a touched file or a catalog with a new hash
// leads to rehashing.
bool FileStore::isVerified(const std::string& address, const CatalogFile& file) {
    const fs::path path = localPath(address, file);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || static_cast<std::int64_t>(size) != file.size) {
        return false;
    }
    const auto modified = fs::last_write_time(path, ec);
    if (ec) {
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        const auto it = stamps_.find(path.string());
        if (it != stamps_.end() && it->second.size == file.size && it->second.modified == modified &&
            it->second.sha256 == file.sha256) {
            return true;
        }
    }
    const auto hash = sha256OfFile(path);
    if (!hash || *hash != file.sha256) {
        return false;
    }
    remember(path, file);
    return true;
}

// Each fetch reads the limit once as it builds its request, so a change affects downloads started
// afterwards.
void FileStore::setLimit(const DownloadLimit& limit) {
    std::lock_guard lock(mutex_);
    limit_ = limit;
}

// Forgets the stamp along with the file, so a later file at this path has to be hashed. Files of a
// pack are left alone.
void FileStore::discard(const std::string& address, const CatalogFile& file) {
    if (net::isFileUrl(address)) {
        return;
    }
    const fs::path path = localPath(address, file);
    std::error_code ec;
    fs::remove(path, ec);
    std::lock_guard lock(mutex_);
    stamps_.erase(path.string());
}

FileError FileStore::ensure(const std::string& address, const CatalogFile& file,
                            const std::function<void(std::int64_t)>& onBytes) {
    // A file that is already good returns here without calling onBytes.
    if (isVerified(address, file)) {
        return {};
    }
    if (net::isFileUrl(address)) {
        return {"file missing or damaged in the pack: " + file.path, true};
    }
    const fs::path target = localPath(address, file);
    std::promise<FileError> promise;
    std::shared_future<FileError> shared;
    bool owner = false;
    {
        // Lookup and registration happen under one lock, so two threads cannot both become owner
        // of the same target and download it twice.
        std::lock_guard lock(mutex_);
        const auto it = inflight_.find(target.string());
        if (it != inflight_.end()) {
            shared = it->second;
        } else {
            shared = promise.get_future().share();
            inflight_[target.string()] = shared;
            owner = true;
        }
    }
    if (!owner) {
        FileError error = shared.get();
        // A waiter saw none of the chunks, so it reports the whole size at once, and nothing if
        // the owner failed.
        if (error.empty() && onBytes) {
            onBytes(file.size);
        }
        return error;
    }
    FileError error;
    // An exception must become an error value here. If it escaped, the entry would stay in
    // inflight_ and waiters would not get this result.
    try {
        error = fetch(address, file, target, onBytes);
    } catch (const std::exception& e) {
        error = {std::string("download failed: ") + e.what(), false};
    }
    {
        std::lock_guard lock(mutex_);
        // Removed before the result is published, so a caller arriving after a failure starts a
        // new attempt. Waiters already hold their own copy of the future.
        inflight_.erase(target.string());
    }
    promise.set_value(error);
    return error;
}

FileError FileStore::fetch(const std::string& address, const CatalogFile& file, const fs::path& target,
                           const std::function<void(std::int64_t)>& onBytes) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        return {"cannot create cache folder " + target.parent_path().string() + ": " + ec.message()};
    }
    // The counter gives each attempt its own name, such as b.png.part-3.tmp. It lies beside the
    // target, so the rename stays within one folder and the final name never shows a half-written
    // file.
    const fs::path partial =
        target.string() + kPartialMarker + std::to_string(tempCounter_.fetch_add(1)) + ".tmp";
    FileError error;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) {
            return {"cannot write " + partial.string()};
        }
        Sha256 hash;
        std::int64_t received = 0;
        net::HttpRequest request;
        request.url = net::joinUrl(address, file.path);
        request.connectTimeoutSeconds = 10.0;
        {
            std::lock_guard lock(mutex_);
            limit_.applyTo(request);
        }
        // A file may never be larger than the catalog says it is (an empty one: one byte, since
        // a ceiling of 0 means none).
        request.maxBytes = std::max<std::int64_t>(file.size, 1);
        const auto response = net::performGet(
            request,
            [&](std::string_view chunk) {
                received += static_cast<std::int64_t>(chunk.size());
                hash.update(chunk);
                out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                if (onBytes) {
                    onBytes(static_cast<std::int64_t>(chunk.size()));
                }
                // Returning false once a write has failed tells the transfer to stop.
                return static_cast<bool>(out);
            },
            &cancel_);
        // Closing flushes the last buffered bytes, so a full disk may show only now. It must come
        // before out is tested and before the rename.
        out.close();
        if (response.result == net::HttpResult::DataProcessingError && out &&
            response.error.rfind("larger than", 0) == 0) {
            error = {"larger than the catalog says: " + file.path, true};
        } else if (!response.ok()) {
            error = {std::string(net::httpResultName(response.result)) + " " + response.error + ": " +
                     request.url};
        } else if (!out) {
            error = {"cannot write " + partial.string()};
        } else if (received != file.size) {
            // A short answer stays under the ceiling and is caught here: 900 bytes for a 1000-byte
            // file gives "size 900 instead of 1000".
            error = {"size " + std::to_string(received) + " instead of " + std::to_string(file.size) + ": " +
                         file.path,
                     true};
        } else if (hash.hexDigest() != file.sha256) {
            error = {"hash mismatch, refused: " + file.path, true};
        }
    }
    if (error.empty()) {
        fs::rename(partial, target, ec);
        if (ec) {
            error = {"cannot place " + target.string() + ": " + ec.message()};
        }
    }
    if (!error.empty()) {
        fs::remove(partial, ec);
        return error;
    }
    remember(target, file);
    return {};
}

// Hashes the very bytes it returns, so a change on disk since ensure is noticed. The peek after
// reading exactly file.size bytes catches a file that has grown. error is written without a null
// check and must point to a string.
std::optional<std::string> FileStore::readVerified(const std::string& address, const CatalogFile& file,
                                                   std::string* error) {
    const fs::path path = localPath(address, file);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::string bytes;
    bytes.resize(static_cast<size_t>(file.size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()) ||
        in.peek() != std::char_traits<char>::eof() || sha256Hex(bytes) != file.sha256) {
        *error = "file no longer matches the catalog: " + file.path;
        return std::nullopt;
    }
    return bytes;
}

// Removes temporary files left by interrupted downloads. It cannot tell them from those of a
// running fetch, so call it before downloads start.
void FileStore::sweepPartials() {
    std::error_code ec;
    const fs::path root = cacheFolder_ / "files";
    if (!fs::exists(root, ec)) {
        return;
    }
    // increment resets ec, so a failed removal does not end the walk; only a failure to advance
    // does.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) &&
            it->path().filename().string().find(kPartialMarker) != std::string::npos) {
            fs::remove(it->path(), ec);
        }
    }
}

} // namespace engine::detail
