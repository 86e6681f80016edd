/*
 * Keeps downloaded files under the cache folder and accepts them by the size and SHA-256 the
 * catalog declares. ensure() asks isVerified() first, then lets one caller per target path run
 * fetch() while the others wait for its result; readVerified() loads the bytes. mutex_ guards the
 * stamps, the index and the reservations; methods ending in Locked need it held, and it is
 * released while files are hashed or downloaded. stamps_ outlives a run through the record that
 * saveRecord() writes, whereas hashedThisRun_ starts empty. Sizes and last uses in the index
 * decide what is dropped to make room.
 */
#include "FileStore.h"

#include "engine/net/Http.h"
#include "engine/platform/Log.h"
#include "engine/platform/NewFile.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Sha256.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sys/statvfs.h>
#include <system_error>
#include <vector>

namespace engine::detail {
namespace fs = std::filesystem;

namespace {
// Part of each temporary's name; indexLocked() skips files by it and sweepPartials() finds them by
// it.
constexpr const char* kPartialMarker = ".part-";
constexpr const char* kRecordFile = "verified.txt";
constexpr std::string_view kRecordHeader = "difference-verified-files 1";

/// One record line: "<sha256> <size> <modified> <path>"; the path runs to the end of the line.
template <class Stamp> bool parseRecordLine(std::string_view line, std::string* path, Stamp* stamp) {
    // Cuts the next word off line. From "h 12 34 a b.png" three calls take "h", "12" and "34" and
    // leave "a b.png", which is how a path may contain spaces.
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
    // The end check refuses trailing text such as "12x", and from_chars reports a number too large
    // for the type.
    const auto number = [](std::string_view text, auto* value) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
        return ec == std::errc{} && end == text.data() + text.size();
    };
    // Only the size must not be negative; the time may be, since the epoch of the file clock is up
    // to the library.
    if (!number(size, &stamp->size) || !number(modified, &stamp->modified) || stamp->size < 0) {
        return false;
    }
    stamp->sha256 = std::string(sha);
    *path = std::string(line);
    return true;
}

} // namespace

FileStore::FileStore(fs::path cacheFolder) : cacheFolder_(std::move(cacheFolder)) {}

// Does not hash anything: the catalog's hash is copied in as a claim. A stamp may go to remember()
// only after the content has been found to match. None when the file cannot be examined.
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
    return Stamp{static_cast<std::int64_t>(size), static_cast<std::int64_t>(modified.time_since_epoch().count()),
                 file.sha256};
}

void FileStore::loadRecordLocked() {
    if (recordLoaded_) {
        return;
    }
    // Set before reading, so a missing or damaged record is not tried again on each call.
    recordLoaded_ = true;
    const fs::path record = cacheFolder_ / kRecordFile;
    std::error_code ec;
    if (!fs::exists(record, ec)) {
        return;
    }
    // A record that exists but cannot be read counts as empty text and so fails the header test
    // below.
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

// Does nothing when no stamp has changed since the last call.
void FileStore::saveRecord() {
    // Held through the write, so two callers cannot put an older snapshot over a newer one. mutex_
    // is held only while the text is built, which keeps disk writing from blocking other callers.
    std::lock_guard saving(saveMutex_);
    std::string text;
    {
        std::lock_guard lock(mutex_);
        if (!recordChanged_) {
            return;
        }
        // Cleared together with taking the snapshot: a stamp changed during the write sets it
        // again, and the next call saves it.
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
    std::error_code ec;
    fs::create_directories(cacheFolder_, ec);
    const storage::Result stored = storage::replaceFile(cacheFolder_, kRecordFile, text);
    if (!stored.ok()) {
        log::warning("asset cache: cannot write the record of verified files (" + stored.text +
                     "); the next start checks the files again");
    }
}

// Files of a pack are used where they lie. For other addresses the address is not part of the
// path, so the same relative path from two of them shares one place in the cache.
fs::path FileStore::localPath(const std::string& address, const CatalogFile& file) const {
    if (net::isFileUrl(address)) {
        return fs::path(net::fileUrlPath(address)) / file.path;
    }
    return cacheFolder_ / "files" / file.path;
}

// Call only after the content matched its hash, and without mutex_ held.
void FileStore::remember(const fs::path& path, const Stamp& stamp) {
    std::lock_guard lock(mutex_);
    // The record must be in first; loaded later, its older line would overwrite the stamp set
    // here.
    loadRecordLocked();
    hashedThisRun_[path.string()] = stamp;
    auto& recorded = stamps_[path.string()];
    if (recorded != stamp) {
        recorded = stamp;
        recordChanged_ = true;
    }
    touchLocked(path.string(), stamp.size);
}

bool FileStore::inCache(const fs::path& path) const {
    // The closing slash matters: with a cache at /c, "/c/files/a" matches but "/c/files2/a" does
    // not. Pack files fail this test too, which keeps them out of the budget and out of eviction.
    const std::string files = (cacheFolder_ / "files").string() + "/";
    return path.string().rfind(files, 0) == 0;
}

void FileStore::touchLocked(const std::string& path, std::int64_t size) {
    // Before the index exists nothing needs counting, as the scan in indexLocked() will find the
    // file on disk.
    if (!indexed_ || !inCache(path)) {
        return;
    }
    auto [it, added] = index_.try_emplace(path, Cached{size, 0});
    // A known file has its old size taken off before the new one is added: going from 100 to 120
    // bytes raises the total by 20.
    if (!added) {
        indexedBytes_ -= it->second.size;
        it->second.size = size;
    }
    indexedBytes_ += size;
    it->second.lastUse = ++useClock_;
}

// Scans the disk once, on first need; afterwards touchLocked(), dropOneLocked() and discard() keep
// the index and its byte total in step.
void FileStore::indexLocked() {
    if (indexed_) {
        return;
    }
    indexed_ = true;
    std::vector<std::pair<fs::file_time_type, std::pair<std::string, std::int64_t>>> found;
    std::error_code ec;
    const fs::path root = cacheFolder_ / "files";
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        // is_regular_file() follows links, so links need their own test. Partial files are left
        // out because their bytes are covered by reservations.
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError) ||
            it->path().filename().string().find(kPartialMarker) != std::string::npos) {
            continue;
        }
        const auto size = it->file_size(entryError);
        const auto modified = it->last_write_time(entryError);
        if (!entryError) {
            found.push_back({modified, {it->path().string(), static_cast<std::int64_t>(size)}});
        }
    }
    // Across runs, the order files came in stands for the order they were used.
    std::sort(found.begin(), found.end());
    // Clock values rise from the oldest file to the newest, and a use in this run draws a higher
    // one, so it outranks everything found by the scan.
    for (const auto& [modified, entry] : found) {
        index_[entry.first] = Cached{entry.second, ++useClock_};
        indexedBytes_ += entry.second;
    }
}

std::set<std::string> FileStore::pinnedNow() const {
    std::function<std::set<std::string>()> pinned;
    {
        // The callback is copied under the lock and called outside it, so it may itself use this
        // store.
        std::lock_guard lock(mutex_);
        pinned = pinned_;
    }
    return pinned ? pinned() : std::set<std::string>{};
}

// Drops the file with the lowest lastUse, sparing pinned paths, paths being downloaded and keep.
// False means that no candidate is left, which ends the callers' loops.
bool FileStore::dropOneLocked(const std::set<std::string>& pinned, const std::string& keep) {
    auto victim = index_.end();
    for (auto it = index_.begin(); it != index_.end(); ++it) {
        if (it->first != keep && pinned.count(it->first) == 0 && inflight_.count(it->first) == 0 &&
            (victim == index_.end() || it->second.lastUse < victim->second.lastUse)) {
            victim = it;
        }
    }
    if (victim == index_.end()) {
        return false;
    }
    std::error_code ec;
    fs::remove(victim->first, ec);
    log::info("asset cache: " + victim->first + " dropped to make room (least recently used)");
    indexedBytes_ -= victim->second.size;
    // The stamp may so far exist only in the record on disk; without loading it, the erase below
    // would miss it and the line would come back.
    loadRecordLocked();
    hashedThisRun_.erase(victim->first);
    if (stamps_.erase(victim->first) > 0) {
        recordChanged_ = true;
    }
    index_.erase(victim);
    return true;
}

namespace {

/// Bytes an unprivileged writer can still put on the device that holds `folder`; none when
/// the device does not say.
std::optional<std::int64_t> freeBytesAt(const fs::path& folder) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // f_bavail counts units of f_frsize: 1000 units of 4096 give 4096000 bytes. Both are widened
    // first so that the product is computed in 64 bits.
    return static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
}

} // namespace

// Claims bytes for a download before it starts, so parallel downloads cannot all count on the same
// space. Each success needs one unreserve() of the same amount. error must not be null.
bool FileStore::reserve(std::int64_t bytes, const fs::path& target, bool makeRoom, std::string* error) {
    // pinnedNow() locks mutex_ itself, so it has to run before the lock below.
    const std::set<std::string> pinned = makeRoom ? pinnedNow() : std::set<std::string>{};
    std::lock_guard lock(mutex_);
    indexLocked();
    for (;;) {
        const std::optional<std::int64_t> free = freeBytesAt(cacheFolder_);
        // With a budget of 1000, 700 indexed and 200 reserved, a request for 150 comes to 1050 and
        // fails. Dropping a file of 300 brings it to 750, and the next round passes.
        const bool withinBudget = indexedBytes_ + reservedBytes_ + bytes <= room_.budgetBytes;
        // A device that does not report its free space is held to the budget alone.
        const bool leavesMargin = !free || *free - reservedBytes_ - bytes >= room_.freeMarginBytes;
        if (withinBudget && leavesMargin) {
            reservedBytes_ += bytes;
            return true;
        }
        // Each round drops at most one file and measures again. Without makeRoom nothing is
        // dropped, so the first failed test ends the call.
        if (!makeRoom || !dropOneLocked(pinned, target.string())) {
            *error =
                "no room for " + target.string() + " (" + std::to_string(bytes) + " bytes): " +
                (withinBudget
                     ? "the device would keep less than " + std::to_string(room_.freeMarginBytes) +
                           " bytes free"
                     : "the cache's budget of " + std::to_string(room_.budgetBytes) + " bytes is used") +
                (makeRoom ? ", and nothing more can be dropped" : "; the download ahead of need stops here");
            return false;
        }
    }
}

void FileStore::unreserve(std::int64_t bytes) {
    std::lock_guard lock(mutex_);
    reservedBytes_ -= bytes;
}

// Returns the bytes taken off the index, which can exceed the request: asked for 100, dropping one
// file of 250 returns 250. A request of 0 drops nothing.
std::int64_t FileStore::evict(std::int64_t bytes) {
    const std::set<std::string> pinned = pinnedNow();
    std::lock_guard lock(mutex_);
    indexLocked();
    const std::int64_t before = indexedBytes_;
    while (before - indexedBytes_ < bytes && dropOneLocked(pinned, {})) {
    }
    return before - indexedBytes_;
}

void FileStore::setRoom(const CacheRoom& room) {
    std::lock_guard lock(mutex_);
    room_ = room;
}

void FileStore::setPinnedPaths(std::function<std::set<std::string>()> pinned) {
    std::lock_guard lock(mutex_);
    pinned_ = std::move(pinned);
}

// A matching stamp, possibly from an earlier run, is accepted without reading the file; otherwise
// the whole file is hashed and the result remembered.
bool FileStore::isVerified(const std::string& address, const CatalogFile& file) {
    const fs::path path = localPath(address, file);
    // Taken before hashing, so that a write to the file afterwards shows as a time or size other
    // than the remembered one.
    const auto stamp = stampOf(path, file);
    if (!stamp || stamp->size != file.size) {
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        loadRecordLocked();
        const auto it = stamps_.find(path.string());
        if (it != stamps_.end() && it->second == *stamp) {
            touchLocked(it->first, file.size);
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

// Forgets everything known about the file, so the next ensure() has to check or fetch it again. A
// pack's own file is left on disk.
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
    if (const auto it = index_.find(path.string()); it != index_.end()) {
        indexedBytes_ -= it->second.size;
        index_.erase(it);
    }
}

// An empty error means the file is in place and verified. onBytes is not called when it already
// was.
FileError FileStore::ensure(const std::string& address, const CatalogFile& file,
                            const std::function<void(std::int64_t)>& onBytes, bool makeRoom) {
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
        // Lookup and registration share one lock, so a single caller per path becomes the owner.
        if (it != inflight_.end()) {
            shared = it->second;
        } else {
            shared = promise.get_future().share();
            inflight_[target.string()] = shared;
            owner = true;
        }
    }
    if (!owner) {
        // A waiter sees no chunks and reports the full size once, so its progress still adds up.
        // It takes the owner's outcome as it is, including a refusal made under the owner's
        // makeRoom.
        FileError error = shared.get();
        if (error.empty() && onBytes) {
            onBytes(file.size);
        }
        return error;
    }
    FileError error;
    // An exception leaving here would keep the path in inflight_, and later callers would find
    // that stale entry instead of downloading.
    try {
        error = fetch(address, file, target, onBytes, makeRoom);
    } catch (const std::exception& e) {
        error = {std::string("download failed: ") + e.what(), false};
    }
    {
        std::lock_guard lock(mutex_);
        // Removed before the result is published, so a later caller can retry after a failure.
        // Waiters hold their own copy of the future.
        inflight_.erase(target.string());
    }
    promise.set_value(error);
    return error;
}

FileError FileStore::fetch(const std::string& address, const CatalogFile& file, const fs::path& target,
                           const std::function<void(std::int64_t)>& onBytes, bool makeRoom) {
    // Copied once, so a setLimit() during the download does not change its rules midway.
    DownloadLimit limit;
    {
        std::lock_guard lock(mutex_);
        limit = limit_;
    }
    // A ceiling of 0 means none. The refusal comes before any folder, reservation or request is
    // made.
    if (limit.maxBytes > 0 && file.size > limit.maxBytes) {
        return {"the catalog declares " + std::to_string(file.size) + " bytes for " + file.path +
                    ", beyond the content file ceiling of " + std::to_string(limit.maxBytes) + "; refused",
                true};
    }
    const fs::path relative = fs::path("files") / file.path;
    fs::path partialName = relative;
    // The counter keeps simultaneous temporaries apart: "files/a.png" becomes, say,
    // "files/a.png.part-3.tmp".
    partialName += kPartialMarker + std::to_string(tempCounter_.fetch_add(1)) + ".tmp";
    std::error_code ec;
    // Has to precede reserve(), because the free space can only be asked of a folder that exists.
    fs::create_directories(cacheFolder_, ec);
    std::string noRoom;
    if (!reserve(file.size, target, makeRoom, &noRoom)) {
        return {noRoom, false, storage::Fault::Full};
    }
    // Gives the reservation back on every way out, exceptions included. It is declared before out
    // and so destroyed after it, and on success remember() has already counted the file by then.
    struct Reserved {
        FileStore& store;
        std::int64_t bytes;
        ~Reserved() { store.unreserve(bytes); }
    } reserved{*this, file.size};
    storage::NewFile out = storage::NewFile::create(cacheFolder_, partialName);
    if (!out.ok()) {
        return {out.result().text, false, out.result().fault};
    }
    Sha256 hash;
    std::int64_t received = 0;
    net::HttpRequest request;
    request.url = net::joinUrl(address, file.path);
    request.connectTimeoutSeconds = 10.0;
    // maxBytes is set after this call, so the ceiling for this file stands whatever the general
    // limits put there.
    limit.applyTo(request);
    // A file may never be larger than the catalog says it is (an empty one: one byte, since
    // a ceiling of 0 means none).
    request.maxBytes = std::max<std::int64_t>(file.size, 1);
    const auto response = net::performGet(
        request,
        [&](std::string_view chunk) {
            received += static_cast<std::int64_t>(chunk.size());
            hash.update(chunk);
            if (!out.write(chunk)) {
                return false;
            }
            if (onBytes) {
                onBytes(static_cast<std::int64_t>(chunk.size()));
            }
            return true;
        },
        &cancel_);
    // The last condition is the one that renames: keepAs() runs only once transfer, length and
    // hash have all passed, so unverified bytes never get the final name.
    FileError error;
    // Tested first because a failed write makes the chunk callback return false; the storage fault
    // is then the cause, whatever the HTTP result says.
    if (!out.result().ok()) {
        error = {out.result().text, false, out.result().fault};
    } else if (response.result == net::HttpResult::DataProcessingError &&
               response.error.rfind("larger than", 0) == 0) {
        // Recognised by the start of the message text. If the HTTP code words it differently, the
        // case falls through to the general download error.
        error = {"larger than the catalog says: " + file.path, true};
    } else if (!response.ok()) {
        error = {std::string(net::httpResultName(response.result)) + " " + response.error + ": " +
                 request.url};
    } else if (received != file.size) {
        error = {"size " + std::to_string(received) + " instead of " + std::to_string(file.size) + ": " +
                     file.path,
                 true};
    } else if (hash.hexDigest() != file.sha256) {
        error = {"hash mismatch, refused: " + file.path, true};
    } else if (!out.keepAs(target.filename().string())) {
        error = {out.result().text, false, out.result().fault};
    }
    if (!error.empty()) {
        // The partial file goes with `out`.
        return error;
    }
    // A failed stamp is not an error: the file is in place, and the next isVerified() hashes it.
    if (const auto stamp = stampOf(target, file)) {
        remember(target, *stamp);
    }
    return {};
}

// Checks the very bytes it returns unless this run has already hashed the file. error must not be
// null.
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
        // Only this run's hashes count here, so a file that isVerified() accepted from the record
        // is still hashed on its first read.
        hashed = it != hashedThisRun_.end() && it->second == *stamp;
    }
    std::string bytes;
    bytes.resize(static_cast<size_t>(file.size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // With 10 bytes declared, a file of 9 fails the count and one of 11 still has a byte to peek
    // at. The hash, the costly test, comes last.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()) ||
        in.peek() != std::char_traits<char>::eof() || (!hashed && sha256Hex(bytes) != file.sha256)) {
        *error = "file no longer matches the catalog: " + file.path;
        return std::nullopt;
    }
    // remember() also marks the file as used; an already hashed one needs only that mark.
    if (!hashed) {
        remember(path, *stamp);
    } else {
        std::lock_guard lock(mutex_);
        touchLocked(path.string(), file.size);
    }
    return bytes;
}

// Must not overlap a running fetch(), whose temporary carries the same marker and would be removed
// too.
void FileStore::sweepPartials() {
    std::error_code ec;
    const fs::path& root = cacheFolder_;
    // symlink_status() looks at the folder's own entry, so a dangling link at the root still
    // counts as present.
    if (!fs::exists(fs::symlink_status(root, ec))) {
        return;
    }
    // Nothing the cache makes is ever a link: any link here (dangling or not) was planted and
    // goes with the partial files, so that no later write or read goes through it.
    std::vector<fs::path> doomed;
    {
        // Paths are gathered first and removed afterwards, so the walk does not run over a tree
        // that is changing.
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const bool link = it->is_symlink(ec);
            const bool partial = it->path().filename().string().find(kPartialMarker) != std::string::npos;
            if (link || (partial && it->is_regular_file(ec))) {
                doomed.push_back(it->path());
            }
        }
    }
    for (const auto& path : doomed) {
        if (fs::is_symlink(fs::symlink_status(path, ec))) {
            log::warning("asset cache: a link at " + path.string() + " is removed");
        }
        // For a link this removes the link itself and leaves its target alone.
        fs::remove(path, ec);
    }
}

} // namespace engine::detail
