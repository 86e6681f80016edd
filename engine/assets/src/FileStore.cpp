#include "FileStore.h"

#include "CacheFile.h"
#include "engine/net/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Sha256.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

namespace engine::detail {
namespace fs = std::filesystem;

namespace {
constexpr const char* kPartialMarker = ".part-";
constexpr const char* kRecordFile = "verified.txt";
constexpr std::string_view kRecordHeader = "difference-verified-files 1";

/// One record line: "<sha256> <size> <modified> <path>"; the path runs to the end of the line.
template <class Stamp> bool parseRecordLine(std::string_view line, std::string* path, Stamp* stamp) {
    const auto takeWord = [&line]() {
        const auto space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        return word;
    };
    const std::string_view sha = takeWord();
    const std::string_view size = takeWord();
    const std::string_view modified = takeWord();
    if (sha.size() != 64 || line.empty()) {
        return false;
    }
    const auto number = [](std::string_view text, auto* value) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
        return ec == std::errc{} && end == text.data() + text.size();
    };
    if (!number(size, &stamp->size) || !number(modified, &stamp->modified) || stamp->size < 0) {
        return false;
    }
    stamp->sha256 = std::string(sha);
    *path = std::string(line);
    return true;
}

} // namespace

FileStore::FileStore(fs::path cacheFolder) : cacheFolder_(std::move(cacheFolder)) {}

std::optional<FileStore::Stamp> FileStore::stampOf(const fs::path& path, const CatalogFile& file) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        return std::nullopt;
    }
    const auto modified = fs::last_write_time(path, ec);
    if (ec) {
        return std::nullopt;
    }
    return Stamp{static_cast<std::int64_t>(size), modified.time_since_epoch().count(), file.sha256};
}

void FileStore::loadRecordLocked() {
    if (recordLoaded_) {
        return;
    }
    recordLoaded_ = true;
    const fs::path record = cacheFolder_ / kRecordFile;
    std::error_code ec;
    if (!fs::exists(record, ec)) {
        return;
    }
    const auto text = paths::readFile(record);
    std::string_view rest = text ? std::string_view(*text) : std::string_view{};
    const auto takeLine = [&rest]() {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        return line;
    };
    if (takeLine() != kRecordHeader) {
        // Every file is hashed again and the record written anew: slower, never wrong.
        log::warning("asset cache: the record of verified files " + record.string() +
                     " is not one this game wrote; the files are checked again");
        recordChanged_ = true;
        return;
    }
    std::size_t refused = 0;
    while (!rest.empty()) {
        const std::string_view line = takeLine();
        std::string path;
        Stamp stamp;
        if (parseRecordLine(line, &path, &stamp)) {
            stamps_[path] = std::move(stamp);
        } else if (!line.empty()) {
            ++refused;
        }
    }
    if (refused > 0) {
        log::warning("asset cache: " + std::to_string(refused) + " damaged lines in " + record.string() +
                     " left out; those files are checked again");
        recordChanged_ = true;
    }
}

void FileStore::saveRecord() {
    std::lock_guard saving(saveMutex_);
    std::string text;
    {
        std::lock_guard lock(mutex_);
        if (!recordChanged_) {
            return;
        }
        recordChanged_ = false;
        text.reserve(stamps_.size() * 160);
        text.append(kRecordHeader).push_back('\n');
        for (const auto& [path, stamp] : stamps_) {
            if (path.find('\n') != std::string::npos) {
                continue; // cannot be one line: such a file is hashed at every start instead
            }
            text += stamp.sha256 + ' ' + std::to_string(stamp.size) + ' ' + std::to_string(stamp.modified) +
                    ' ' + path + '\n';
        }
    }
    if (!writeAtomically(cacheFolder_ / kRecordFile, text)) {
        log::warning("asset cache: cannot write the record of verified files in " + cacheFolder_.string() +
                     "; the next start checks the files again");
    }
}

fs::path FileStore::localPath(const std::string& address, const CatalogFile& file) const {
    if (net::isFileUrl(address)) {
        return fs::path(net::fileUrlPath(address)) / file.path;
    }
    return cacheFolder_ / "files" / file.path;
}

void FileStore::remember(const fs::path& path, const Stamp& stamp) {
    std::lock_guard lock(mutex_);
    loadRecordLocked();
    hashedThisRun_[path.string()] = stamp;
    auto& recorded = stamps_[path.string()];
    if (recorded != stamp) {
        recorded = stamp;
        recordChanged_ = true;
    }
}

bool FileStore::isVerified(const std::string& address, const CatalogFile& file) {
    const fs::path path = localPath(address, file);
    const auto stamp = stampOf(path, file);
    if (!stamp || stamp->size != file.size) {
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        loadRecordLocked();
        const auto it = stamps_.find(path.string());
        if (it != stamps_.end() && it->second == *stamp) {
            return true;
        }
    }
    const auto hash = sha256OfFile(path);
    if (!hash || *hash != file.sha256) {
        return false;
    }
    remember(path, *stamp);
    return true;
}

void FileStore::setLimit(const DownloadLimit& limit) {
    std::lock_guard lock(mutex_);
    limit_ = limit;
}

void FileStore::discard(const std::string& address, const CatalogFile& file) {
    const fs::path path = localPath(address, file);
    if (!net::isFileUrl(address)) {
        std::error_code ec;
        fs::remove(path, ec);
    }
    std::lock_guard lock(mutex_);
    loadRecordLocked();
    hashedThisRun_.erase(path.string());
    if (stamps_.erase(path.string()) > 0) {
        recordChanged_ = true;
    }
}

FileError FileStore::ensure(const std::string& address, const CatalogFile& file,
                            const std::function<void(std::int64_t)>& onBytes) {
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
        if (error.empty() && onBytes) {
            onBytes(file.size);
        }
        return error;
    }
    FileError error;
    try {
        error = fetch(address, file, target, onBytes);
    } catch (const std::exception& e) {
        error = {std::string("download failed: ") + e.what(), false};
    }
    {
        std::lock_guard lock(mutex_);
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
                return static_cast<bool>(out);
            },
            &cancel_);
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
    if (const auto stamp = stampOf(target, file)) {
        remember(target, *stamp);
    }
    return {};
}

std::optional<std::string> FileStore::readVerified(const std::string& address, const CatalogFile& file,
                                                   std::string* error) {
    const fs::path path = localPath(address, file);
    const auto stamp = stampOf(path, file);
    std::ifstream in(path, std::ios::binary);
    if (!in || !stamp) {
        *error = "cannot read " + path.string();
        return std::nullopt;
    }
    bool hashed = false;
    {
        std::lock_guard lock(mutex_);
        const auto it = hashedThisRun_.find(path.string());
        hashed = it != hashedThisRun_.end() && it->second == *stamp;
    }
    std::string bytes;
    bytes.resize(static_cast<size_t>(file.size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()) ||
        in.peek() != std::char_traits<char>::eof() || (!hashed && sha256Hex(bytes) != file.sha256)) {
        *error = "file no longer matches the catalog: " + file.path;
        return std::nullopt;
    }
    if (!hashed) {
        remember(path, *stamp);
    }
    return bytes;
}

void FileStore::sweepPartials() {
    std::error_code ec;
    const fs::path root = cacheFolder_ / "files";
    if (!fs::exists(root, ec)) {
        return;
    }
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) &&
            it->path().filename().string().find(kPartialMarker) != std::string::npos) {
            fs::remove(it->path(), ec);
        }
    }
}

} // namespace engine::detail
