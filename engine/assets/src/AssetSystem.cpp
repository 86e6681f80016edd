/*
 * Runs catalog and asset requests as asynchronous operations. The public calls snapshot the
 * address and catalog, check their arguments and hand a job to the worker pool; the job fetches,
 * verifies and decodes through the file store and then completes the operation. Loaded assets and
 * sprites are remembered through weak pointers, so they are shared while somebody holds them, and
 * their files are reported as pinned so that eviction spares them. One mutex guards the state that
 * jobs and the main thread share. Shutdown has to cancel transfers and stop the workers before
 * that state goes away, because jobs use it through a raw pointer.
 */
#include "engine/assets/AssetSystem.h"

#include "Decode.h"
#include "FileStore.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "engine/net/WorkerPool.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"
#include "engine/platform/NewFile.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Sha256.h"
#include "engine/ui/UiComponents.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#ifndef DIFF_PACK_DIR
#define DIFF_PACK_DIR ""
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCatalogFile = "catalog.json";
constexpr const char* kHashFile = "catalog.hash";

// The parameter is unsigned char because std::isspace is undefined for negative values, which a
// plain char above 127 can be. The reverse search's base() points just past the last non-space
// character, so " ab12\n" becomes "ab12"; text of spaces alone is emptied by the first erase and
// the second then has nothing to do.
std::string trim(std::string text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

/// What the player is told of a failure: the device's fault first (a full device before any
/// other), then content that arrived unusable, else the network.
FailureKind failureKindOf(storage::Fault fault, bool damaged) {
    if (fault == storage::Fault::Full) {
        return FailureKind::DeviceFull;
    }
    // Reached with a fault other than Full. A storage fault outranks `damaged`, so a caller may
    // pass both and the player hears about the device.
    if (fault != storage::Fault::None) {
        return FailureKind::Storage;
    }
    return damaged ? FailureKind::Damaged : FailureKind::Unreachable;
}

// The separator goes in front of a name once there is text before it: {"a", "b"} gives "a, b".
// Also used to join whole error messages.
std::string joinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

std::unique_ptr<AssetSystem>& instanceSlot() {
    // The queue the workers post to must outlive the process-wide system, which joins them
    // when it is destroyed at exit: making the queue first makes it go last.
    MainThreadQueue::instance();
    static std::unique_ptr<AssetSystem> slot;
    return slot;
}

} // namespace

// State shared by the main thread and the workers. `mutex` guards address, catalog, sprites,
// loaded, busy and downloadLimits. It is not recursive, so a method that locks it must not be
// called with it held.
struct AssetSystem::Impl {
    explicit Impl(fs::path folder) : cacheFolder(std::move(folder)), files(cacheFolder) {
        // The file store asks through this callback which files it must spare. The callback locks
        // `mutex`, so a call that can lead to an eviction must be made without holding it.
        files.setPinnedPaths([this] { return pinnedPaths(); });
    }

    /// What an operation works on, taken on the main thread when it starts.
    struct Context {
        std::string address;
        std::shared_ptr<const Catalog> catalog;
    };

    // Address and catalog are copied under one lock, so they belong together. The shared pointer
    // keeps this catalog, and the entry pointers taken from it, valid for the whole job even when
    // an update puts another one in use.
    Context context() {
        std::lock_guard lock(mutex);
        return Context{address, catalog};
    }

    /// Runs `job` on a worker, or fails `op` at once when the system has shut down.
    template <class T> void run(const AsyncOperation<T>& op, std::function<void()> job) {
        // The job is refused either by the flag or by the pool itself. Completing here, on the
        // caller's thread, means that an operation which got no worker still finishes and a wait
        // on it ends.
        if (stopped || !workers.submit(std::move(job))) {
            op.complete(false, std::nullopt, "asset system shut down");
        }
    }

    /// Fetches the remote catalog text and its hash; checks one against the other. `damaged`
    /// tells a catalog that arrived but is unusable from one that could not be fetched.
    std::optional<Catalog> fetchCatalog(const std::string& from, std::string* error, bool* damaged,
                                        const std::function<void(std::int64_t, std::int64_t)>& progress) {
        // One copy of the limits serves both requests, so a change made in between cannot mix old
        // and new values.
        const DownloadLimits limit = limits();
        net::HttpRequest hashRequest;
        hashRequest.url = net::joinUrl(from, kHashFile);
        limit.catalogHash.applyTo(hashRequest);
        const auto hashResponse = net::performGet(hashRequest, {}, &files.cancelFlag());
        *damaged = false;
        // `damaged` is false here and for the catalog request below, so a failed transfer is
        // reported as unreachable content. It turns true once both bodies have arrived, and false
        // again after the catalog has parsed.
        if (!hashResponse.ok()) {
            *error = "catalog hash: " + std::string(net::httpResultName(hashResponse.result)) + " " +
                     hashResponse.error;
            return std::nullopt;
        }
        net::HttpRequest request;
        request.url = net::joinUrl(from, kCatalogFile);
        limit.catalog.applyTo(request);
        const auto response = net::performGet(request, {}, &files.cancelFlag());
        if (!response.ok()) {
            *error = "catalog: " + std::string(net::httpResultName(response.result)) + " " + response.error;
            return std::nullopt;
        }
        // Progress comes once, after the whole body is in: a catalog of 40000 bytes reports 40000
        // of 40000. The checks below can still refuse it afterwards.
        if (progress) {
            const auto size = static_cast<std::int64_t>(response.body.size());
            progress(size, size);
        }
        *damaged = true;
        // The hash file is trimmed because a trailing newline would otherwise make it differ. The
        // comparison is exact text, so upper-case hex in the file does not match lower-case hex.
        if (sha256Hex(response.body) != trim(hashResponse.body)) {
            *error = "catalog does not match its hash";
            return std::nullopt;
        }
        std::string parseError;
        auto parsed = Catalog::parse(response.body, &parseError);
        if (!parsed) {
            *error = "catalog refused: " + parseError;
            return std::nullopt;
        }
        *damaged = false;
        return parsed;
    }

    DownloadLimits limits() {
        std::lock_guard lock(mutex);
        return downloadLimits;
    }

    /// Puts a catalog in use (if the address did not change meanwhile) and, for a network
    /// address, into the cache.
    void adopt(const std::string& from, Catalog fresh) {
        // File work is done before the lock is taken, so the main thread does not wait on the disk
        // when it needs the mutex. A failed write costs just the cached copy: it is logged and the
        // catalog is still put in use from memory.
        auto shared = std::make_shared<const Catalog>(std::move(fresh));
        if (!net::isFileUrl(from)) {
            std::error_code ec;
            fs::create_directories(cacheFolder, ec);
            storage::Result stored = storage::replaceFile(cacheFolder, kCatalogFile, shared->text());
            // The hash is written after the catalog, and not at all when the catalog could not be
            // stored.
            if (stored.ok()) {
                stored = storage::replaceFile(cacheFolder, kHashFile, shared->hash());
            }
            if (!stored.ok()) {
                log::warning("asset cache: cannot store the catalog: " + stored.text);
            }
        }
        std::lock_guard lock(mutex);
        // The address may have been changed while a worker was fetching. The catalog of the old
        // address must not be put in use under the new one, whose files it does not describe.
        if (address == from) {
            catalog = std::move(shared);
        }
    }

    // A missing file and a refused one both give none, and initialize() then goes on to fetch the
    // remote catalog. Only the refusal is logged, since an empty cache is normal on a first start.
    std::optional<Catalog> cachedCatalog() {
        const auto text = paths::readFile(cacheFolder / kCatalogFile);
        if (!text) {
            return std::nullopt;
        }
        std::string error;
        auto parsed = Catalog::parse(*text, &error);
        if (!parsed) {
            log::warning("asset cache: cached catalog refused: " + error);
        }
        return parsed;
    }

    /// What a load failed of: the text, and whether the content arrived but is unusable.
    struct LoadError {
        std::string text;
        bool damaged = false;
        storage::Fault storage = storage::Fault::None;

        FailureKind kind() const { return failureKindOf(storage, damaged); }
    };

    /// Marks local paths as in use while an operation works on them, so no eviction drops them.
    class Busy {
    public:
        // Takes the mutex here and again in the destructor, so an object of this class must be
        // neither made nor destroyed while the mutex is held.
        Busy(Impl& impl, std::vector<std::string> paths) : impl_(impl), paths_(std::move(paths)) {
            std::lock_guard lock(impl_.mutex);
            for (const auto& path : paths_) {
                impl_.busy.insert(path);
            }
        }
        ~Busy() {
            std::lock_guard lock(impl_.mutex);
            for (const auto& path : paths_) {
                // Erases one entry through its iterator; erasing by value would remove the marks
                // of other operations too. If two operations mark the same path, the multiset
                // holds it twice, and after the first ends one mark remains. The constructor
                // inserted each path, so find() has a match.
                impl_.busy.erase(impl_.busy.find(path));
            }
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        Impl& impl_;
        std::vector<std::string> paths_;
    };

    // Gives the same string form that pinnedPaths() uses for held assets, so both kinds of pin can
    // be compared with each other.
    std::vector<std::string> localPaths(const Context& ctx, const std::vector<CatalogFile>& set) const {
        std::vector<std::string> paths;
        for (const auto& file : set) {
            paths.push_back(files.localPath(ctx.address, file).string());
        }
        return paths;
    }

    /// The local paths no eviction may drop: the files of every asset still held (the running
    /// level's template and pictures among them) and of every running operation.
    std::set<std::string> pinnedPaths() {
        std::lock_guard lock(mutex);
        std::set<std::string> pinned(busy.begin(), busy.end());
        // Without a catalog, held keys cannot be turned into files, so just the files of running
        // operations are pinned.
        if (!catalog) {
            return pinned;
        }
        std::vector<std::string> held;
        // Only the key matters here; downloadSet() below adds the files of its deps, so holding a
        // template pins its pictures as well.
        for (const auto& [id, weak] : loaded) {
            if (!weak.expired()) {
                held.push_back(id.first);
            }
        }
        for (const auto& [key, weak] : sprites) {
            if (!weak.expired()) {
                held.push_back(key);
            }
        }
        // A held key may come from an earlier catalog and be absent from this one. Such names are
        // collected here and ignored.
        std::vector<std::string> unknown;
        for (const auto& file : catalog->downloadSet(held, &unknown)) {
            pinned.insert(files.localPath(address, file).string());
        }
        return pinned;
    }

    // Runs on a worker: brings in the files a key needs, reads its own file back verified and
    // decodes it by type. Gives null with `error` filled on failure. Template parsing and the
    // entry in `loaded` are left to the main-thread step in load().
    std::shared_ptr<LoadedAsset> loadNow(const Context& ctx, const std::string& key, AssetType type,
                                         LoadError* error) {
        const CatalogEntry* entry = ctx.catalog->entry(key);
        // A key that exists with another type is refused like an unknown one. Both count as
        // damaged content, so the load fails as Damaged and not as a network fault.
        if (!entry || entry->type != type) {
            *error = {"no " + std::string(assetTypeName(type)) + " asset under key " + key, true};
            return nullptr;
        }
        const auto needed = ctx.catalog->downloadSet({key});
        // Marked before the first ensure() and held until this method returns, so a file fetched
        // early is not evicted to make room for a later one, nor before it has been decoded.
        const Busy busyFiles(*this, localPaths(ctx, needed));
        for (const auto& file : needed) {
            const detail::FileError fileError = files.ensure(ctx.address, file, {}, true);
            if (!fileError.empty()) {
                *error = {fileError.text, fileError.damaged, fileError.storage};
                return nullptr;
            }
        }
        auto asset = std::make_shared<LoadedAsset>();
        asset->key = key;
        asset->type = type;
        // Dereferenced without a check because Catalog::parse refuses a catalog that names an
        // undeclared file.
        const CatalogFile& file = *ctx.catalog->file(entry->file);
        // The file is checked again as it is read. If that fails it is discarded, so the next
        // request starts from a new copy instead of failing on the same one.
        auto bytes = files.readVerified(ctx.address, file, &error->text);
        if (!bytes) {
            error->damaged = true;
            files.discard(ctx.address, file);
            return nullptr;
        }
        asset->bytes = std::move(*bytes);
        switch (type) {
        case AssetType::Sprite:
            asset->sprite = spriteNow(ctx, *entry, error);
            if (!asset->sprite) {
                return nullptr;
            }
            break;
        // Scenes share this path with templates: both must be valid JSON, and the sprites among a
        // scene's deps are decoded as well.
        case AssetType::Template:
        case AssetType::Scene:
            asset->document = parseJsonText(asset->bytes, entry->file, &error->text);
            if (asset->document.is_discarded()) {
                error->damaged = true;
                refuse(ctx, file, error->text);
                return nullptr;
            }
            if (!decodeDepSprites(ctx, *entry, *asset, error)) {
                return nullptr;
            }
            break;
        // Audio and tables are delivered as the bytes already stored above; nothing is decoded, so
        // nothing more can fail.
        case AssetType::Audio:
        case AssetType::Table:
            break;
        }
        return asset;
    }

    /// A verified file whose bytes turned out unusable: dropped from the cache, so that the
    /// next request fetches it anew, and named in the log.
    void refuse(const Context& ctx, const CatalogFile& file, const std::string& why) {
        log::error("asset " + file.path + " cannot be used and is dropped from the cache: " + why);
        files.discard(ctx.address, file);
    }

    /// Decodes a template's dep sprites side by side: a level's two pictures are the bulk of
    /// its load time.
    bool decodeDepSprites(const Context& ctx, const CatalogEntry& entry, LoadedAsset& asset,
                          LoadError* error) {
        struct Decode {
            std::string key;
            LoadError error;
            std::future<SpritePtr> sprite;
        };
        std::vector<Decode> decodes;
        for (const auto& dep : entry.deps) {
            // The catalog's validation refuses references to unknown keys, so a dep has an entry.
            // Only direct deps are looked at: a sprite reached through a nested template is
            // downloaded but does not get into `sprites` here.
            const CatalogEntry* depEntry = ctx.catalog->entry(dep);
            if (depEntry->type != AssetType::Sprite) {
                continue;
            }
            decodes.push_back(Decode{dep, {}, {}});
        }
        // Tasks start after the list is complete because each one keeps a reference to its
        // element; a push_back that grew the vector would move the elements away from under a
        // running task. The async policy forces real threads, since the default may defer the work
        // until get().
        for (auto& d : decodes) {
            d.sprite = std::async(std::launch::async, [this, &ctx, &d] {
                return spriteNow(ctx, *ctx.catalog->entry(d.key), &d.error);
            });
        }
        bool ok = true;
        // Goes through every future even after a failure, since the tasks refer to this method's
        // locals. The error kept is the first in dep order, not in time: if the second and third
        // of three sprites fail, the second one's is reported and the third one's is dropped.
        for (auto& d : decodes) {
            auto picture = d.sprite.get();
            if (!picture) {
                if (ok) {
                    *error = d.error;
                }
                ok = false;
                continue;
            }
            asset.sprites[d.key] = std::move(picture);
        }
        return ok;
    }

    // Called from workers, from the decode tasks and, through resolveSprite(), from the main
    // thread. The mutex is held for the lookup and for the store but not for reading and decoding,
    // which is what lets pictures decode in parallel. Two callers that miss at the same moment
    // each decode a copy.
    SpritePtr spriteNow(const Context& ctx, const CatalogEntry& entry, LoadError* error) {
        {
            std::lock_guard lock(mutex);
            // operator[] adds an empty entry for a new key; locking it gives null, the same as for
            // a sprite that has been released.
            if (auto held = sprites[entry.key].lock()) {
                return held;
            }
        }
        const CatalogFile& file = *ctx.catalog->file(entry.file);
        auto bytes = files.readVerified(ctx.address, file, &error->text);
        if (!bytes) {
            error->damaged = true;
            files.discard(ctx.address, file);
            return nullptr;
        }
        auto picture = detail::decodePicture(*bytes, entry.key, &error->text);
        if (picture) {
            // Kept as a weak pointer, so the picture lives as long as its holders and this map
            // does not extend that.
            std::lock_guard lock(mutex);
            sprites[entry.key] = picture;
        } else {
            // The bytes match their hash and still are no picture: the pack itself is damaged.
            *error = {entry.key + " (" + entry.file + "): " + error->text, true};
            refuse(ctx, file, error->text);
        }
        return picture;
    }

    // Must stay declared before `files`: members are built in declaration order and the file store
    // is constructed from this path.
    fs::path cacheFolder;
    detail::FileStore files;
    std::mutex mutex;
    std::string address;
    std::shared_ptr<const Catalog> catalog;
    // Weak pointers, so remembering a sprite or a load does not keep it in memory. Whether one has
    // expired also decides if pinnedPaths() pins its files.
    std::map<std::string, std::weak_ptr<Sprite>> sprites;
    std::map<std::pair<std::string, AssetType>, std::weak_ptr<const LoadedAsset>> loaded;
    std::multiset<std::string> busy;
    // Main thread only, so outside the mutex.
    std::map<std::string, AsyncOperation<AssetPtr>> kept;
    net::WorkerPool workers{4};
    // Set once by shutdown() and not reset, so a system that has stopped refuses later jobs for
    // good.
    bool stopped = false;
    DownloadLimits downloadLimits;
};

// Impl is held by a shared pointer so that load() can give its main-thread step a weak one and
// detect that the system is gone.
AssetSystem::AssetSystem(fs::path cacheFolder) : impl_(std::make_shared<Impl>(std::move(cacheFolder))) {
    // The templates it reads name the UI components.
    registerUiComponents();
    // Done in the constructor, before an operation of this system can have a transfer under way.
    impl_->files.sweepPartials();
}

AssetSystem::~AssetSystem() {
    shutdown();
}

// The reference is valid until replaceInstance() is called, so it should be fetched anew and not
// stored. After the slot has been given null, the next call creates a default system again.
AssetSystem& AssetSystem::instance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_unique<AssetSystem>(paths::dataFolder() / "AssetCache");
    }
    return *slot;
}

void AssetSystem::replaceInstance(std::unique_ptr<AssetSystem> system) {
    // Destroying the old system runs its shutdown(), so this returns after the old workers have
    // stopped. Their posted main-thread steps may still be queued.
    instanceSlot() = std::move(system);
}

void AssetSystem::setContentAddress(std::string url) {
    // Slashes at the end are dropped so that "pack/" and "pack" count as the same address;
    // otherwise setting the same place again would throw the catalog away.
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    std::lock_guard lock(impl_->mutex);
    if (url != impl_->address) {
        impl_->address = std::move(url);
        impl_->catalog.reset();
    }
}

void AssetSystem::setDownloadLimits(const DownloadLimits& limits) {
    std::lock_guard lock(impl_->mutex);
    impl_->downloadLimits = limits;
    impl_->files.setLimit(limits.contentFile);
    impl_->files.setRoom(limits.cacheRoom);
}

std::int64_t AssetSystem::freeCacheSpace(std::int64_t bytes) {
    return impl_->files.evict(bytes);
}

const std::string& AssetSystem::contentAddress() const {
    return impl_->address;
}
const fs::path& AssetSystem::cacheFolder() const {
    return impl_->cacheFolder;
}

// With a valid cached catalog no network is used, so a newer remote one is noticed through
// checkForCatalogUpdates() and not here. A file address skips the cache and is read directly.
AsyncOperation<bool> AssetSystem::initialize() {
    const auto ctx = impl_->context();
    if (ctx.catalog) {
        return AsyncOperation<bool>::finished(true, true);
    }
    auto op = AsyncOperation<bool>::create();
    if (ctx.address.empty()) {
        op.complete(false, std::nullopt, "no content address set");
        return op;
    }
    // The raw pointer is enough inside a job, because the destructor runs shutdown(), which stops
    // the workers before Impl is released.
    Impl* impl = impl_.get();
    impl->run(op, [impl, op, address = ctx.address] {
        if (!net::isFileUrl(address)) {
            if (auto cached = impl->cachedCatalog()) {
                // Adopted before the operation completes, so whoever is told of success finds the
                // catalog in use.
                impl->adopt(address, std::move(*cached));
                op.completeFromWorker(true, true);
                return;
            }
        }
        std::string error;
        bool damaged = false;
        auto fetched = impl->fetchCatalog(address, &error, &damaged, {});
        if (!fetched) {
            op.completeFromWorker(false, std::nullopt, "no catalog: " + error,
                                  damaged ? FailureKind::Damaged : FailureKind::Unreachable);
            return;
        }
        impl->adopt(address, std::move(*fetched));
        op.completeFromWorker(true, true);
    });
    return op;
}

AsyncOperation<std::vector<std::string>> AssetSystem::checkForCatalogUpdates() {
    using Result = std::vector<std::string>;
    auto op = AsyncOperation<Result>::create();
    const auto ctx = impl_->context();
    if (ctx.address.empty()) {
        op.complete(false, std::nullopt, "no content address set");
        return op;
    }
    Impl* impl = impl_.get();
    impl->run(op, [impl, op, ctx] {
        net::HttpRequest request;
        request.url = net::joinUrl(ctx.address, kHashFile);
        impl->limits().catalogHash.applyTo(request);
        const auto response = net::performGet(request, {}, &impl->files.cancelFlag());
        if (!response.ok()) {
            op.completeFromWorker(false, std::nullopt,
                                  std::string(net::httpResultName(response.result)) + " " + response.error);
            return;
        }
        Result changed;
        // Having no catalog counts as changed. The name given back is the full catalog address,
        // which is exactly what updateCatalogs() accepts.
        if (!ctx.catalog || ctx.catalog->hash() != trim(response.body)) {
            changed.push_back(net::joinUrl(ctx.address, kCatalogFile));
        }
        op.completeFromWorker(true, std::move(changed));
    });
    return op;
}

AsyncOperation<std::vector<std::string>> AssetSystem::updateCatalogs(std::vector<std::string> catalogs) {
    using Result = std::vector<std::string>;
    auto op = AsyncOperation<Result>::create();
    const auto ctx = impl_->context();
    const std::string mainCatalog = net::joinUrl(ctx.address, kCatalogFile);
    // One foreign name refuses the whole request before anything is fetched. An empty list passes
    // the loop and means the one catalog there is.
    for (const auto& name : catalogs) {
        if (name != mainCatalog) {
            op.complete(false, std::nullopt, "unknown catalog " + name);
            return op;
        }
    }
    if (ctx.address.empty()) {
        op.complete(false, std::nullopt, "no content address set");
        return op;
    }
    Impl* impl = impl_.get();
    impl->run(op, [impl, op, ctx, mainCatalog] {
        std::string error;
        bool damaged = false;
        // The progress callback captures by reference, which is valid because fetchCatalog() calls
        // it before returning.
        auto fetched =
            impl->fetchCatalog(ctx.address, &error, &damaged,
                               [&](std::int64_t done, std::int64_t total) { op.setProgress(done, total); });
        if (!fetched) {
            log::warning("catalog update refused, the catalog in use stays: " + error);
            op.completeFromWorker(false, std::nullopt, error,
                                  damaged ? FailureKind::Damaged : FailureKind::Unreachable);
            return;
        }
        impl->adopt(ctx.address, std::move(*fetched));
        op.completeFromWorker(true, Result{mainCatalog});
    });
    return op;
}

// Adds up whole files that are not verified locally: with files of 100, 250 and 50 bytes and the
// first one verified, the result is 300. Names are checked at once on the calling thread, the
// files on a worker.
AsyncOperation<std::int64_t> AssetSystem::getDownloadSize(std::vector<std::string> names) {
    auto op = AsyncOperation<std::int64_t>::create();
    const auto ctx = impl_->context();
    if (!ctx.catalog) {
        op.complete(false, std::nullopt, "no catalog in use");
        return op;
    }
    if (names.empty()) {
        op.complete(false, std::nullopt, "no keys given");
        return op;
    }
    std::vector<std::string> unknown;
    auto set = ctx.catalog->downloadSet(names, &unknown);
    if (!unknown.empty()) {
        op.complete(false, std::nullopt, "unknown key: " + joinNames(unknown));
        return op;
    }
    Impl* impl = impl_.get();
    impl->run(op, [impl, op, ctx, set = std::move(set)] {
        std::int64_t missing = 0;
        for (const auto& file : set) {
            if (!impl->files.isVerified(ctx.address, file)) {
                missing += file.size;
            }
        }
        impl->files.saveRecord();
        op.completeFromWorker(true, missing);
    });
    return op;
}

AsyncOperation<bool> AssetSystem::downloadDependencies(std::vector<std::string> names, Room room) {
    auto op = AsyncOperation<bool>::create();
    const auto ctx = impl_->context();
    if (!ctx.catalog) {
        op.complete(false, std::nullopt, "no catalog in use");
        return op;
    }
    std::vector<std::string> unknown;
    auto set = ctx.catalog->downloadSet(names, &unknown);
    if (!unknown.empty() || names.empty()) {
        op.complete(false, std::nullopt, "unknown key: " + joinNames(unknown));
        return op;
    }
    // downloadSet() lists each file once, so a file shared by several keys is not counted twice.
    // The total is set before the job starts, so the status shows it from the beginning.
    std::int64_t total = 0;
    for (const auto& file : set) {
        total += file.size;
    }
    op.setProgress(0, total);
    Impl* impl = impl_.get();
    const bool makeRoom = room == Room::MakeRoom;
    impl->run(op, [impl, op, ctx, set = std::move(set), makeRoom] {
        std::vector<std::string> errors;
        bool damaged = false;
        storage::Fault storage = storage::Fault::None;
        // What the player waits on is kept while it comes in; a download ahead of need drops
        // nothing, so it has nothing to keep.
        const Impl::Busy busyFiles(*impl, makeRoom ? impl->localPaths(ctx, set) : std::vector<std::string>{});
        for (const auto& file : set) {
            if (impl->files.isVerified(ctx.address, file)) {
                // Files already present count as downloaded, so on success the downloaded bytes
                // reach the total.
                op.addDownloaded(file.size);
                continue;
            }
            std::int64_t counted = 0;
            const detail::FileError error = impl->files.ensure(
                ctx.address, file,
                [&](std::int64_t bytes) {
                    counted += bytes;
                    op.addDownloaded(bytes);
                },
                makeRoom);
            // A failed file does not end the loop: the rest are still tried, so a retry has less
            // to fetch. Bytes counted for the failed file are taken back, so one that breaks off
            // after 40 bytes adds 40 and then -40.
            if (!error.empty()) {
                op.addDownloaded(-counted);
                errors.push_back(error.text);
                damaged = damaged || error.damaged;
                if (error.storage != storage::Fault::None) {
                    storage = error.storage;
                }
            }
        }
        impl->files.saveRecord();
        if (!errors.empty()) {
            // Completes with the texts of all failed files joined, but with one kind, where a
            // storage fault goes before damage.
            op.completeFromWorker(false, std::nullopt, joinNames(errors), failureKindOf(storage, damaged));
            return;
        }
        op.completeFromWorker(true, true);
    });
    return op;
}

// Answers from the catalog alone and is finished on return. Having no catalog gives an empty list
// and still succeeds; whether a file is present is not checked.
AsyncOperation<std::vector<ResourceLocation>> AssetSystem::locate(const std::string& key, AssetType type) {
    const auto ctx = impl_->context();
    std::vector<ResourceLocation> found;
    if (ctx.catalog) {
        for (const CatalogEntry* entry : ctx.catalog->locate(key, type)) {
            const CatalogFile* file = ctx.catalog->file(entry->file);
            found.push_back(ResourceLocation{entry->key, entry->type, entry->file,
                                             impl_->files.localPath(ctx.address, *file).string()});
        }
    }
    return AsyncOperation<std::vector<ResourceLocation>>::finished(true, std::move(found));
}

AsyncOperation<AssetPtr> AssetSystem::keptLoad(const std::string& key, AssetType type) {
    // A load that failed is not kept: the content may be there the next time it is asked for
    // (a server that came back), and the next request must try again.
    if (const auto it = impl_->kept.find(key);
        it != impl_->kept.end() && it->second.valid() && !(it->second.isDone() && !it->second.succeeded())) {
        return it->second;
    }
    auto op = load(key, type);
    impl_->kept[key] = op;
    return op;
}

const std::map<std::string, AsyncOperation<AssetPtr>>& AssetSystem::keptLoads() const {
    return impl_->kept;
}

// Works in three steps: a look at `loaded` on the main thread, loadNow() on a worker, then parsing
// and registering back on the main thread. Sharing through `loaded` starts with that last step.
AsyncOperation<AssetPtr> AssetSystem::load(const std::string& key, AssetType type) {
    auto op = AsyncOperation<AssetPtr>::create();
    const auto ctx = impl_->context();
    if (!ctx.catalog) {
        op.complete(false, std::nullopt, "no catalog in use");
        return op;
    }
    {
        std::lock_guard lock(impl_->mutex);
        if (auto held = impl_->loaded[{key, type}].lock()) {
            op.complete(true, held);
            return op;
        }
    }
    Impl* impl = impl_.get();
    // The step posted to the main thread can run after the system has been destroyed, so it must
    // not use the raw pointer that the job itself uses.
    std::weak_ptr<Impl> weak = impl_;
    impl->run(op, [impl, weak, op, ctx, key, type] {
        Impl::LoadError error;
        std::shared_ptr<LoadedAsset> asset = impl->loadNow(ctx, key, type, &error);
        impl->files.saveRecord();
        if (!asset) {
            op.completeFromWorker(false, std::nullopt, error.text, error.kind());
            return;
        }
        MainThreadQueue::instance().post([weak, op, asset, key, type, ctx] {
            if (type == AssetType::Template) {
                auto parsed = Template::parse(asset->bytes, key);
                if (!parsed.ok()) {
                    const std::string why = key + ": " + joinNames(parsed.errors);
                    if (auto alive = weak.lock()) {
                        // A template that does not parse is dropped from the cache if the system
                        // still exists; the operation fails as Damaged either way.
                        alive->refuse(ctx, *ctx.catalog->file(ctx.catalog->entry(key)->file), why);
                    }
                    op.complete(false, std::nullopt, why, FailureKind::Damaged);
                    return;
                }
                asset->tmpl = parsed.result;
            }
            AssetPtr done = asset;
            // Registered before the operation completes, so a load started in reaction to it finds
            // this asset. The lock ends with this block: completing while holding the mutex would
            // deadlock as soon as a listener called back into the system.
            if (auto alive = weak.lock()) {
                std::lock_guard lock(alive->mutex);
                alive->loaded[{key, type}] = done;
            }
            op.complete(true, std::move(done));
        });
    });
    return op;
}

// Does not download: a file that is not verified locally gives null. Reading and decoding happen
// during the call, and the system keeps just a weak pointer, so the caller must hold the result
// for it to be shared.
SpritePtr AssetSystem::resolveSprite(const std::string& key) {
    const auto ctx = impl_->context();
    if (!ctx.catalog) {
        return nullptr;
    }
    const CatalogEntry* entry = ctx.catalog->entry(key);
    if (!entry || entry->type != AssetType::Sprite) {
        return nullptr;
    }
    Impl::LoadError error;
    if (!impl_->files.isVerified(ctx.address, *ctx.catalog->file(entry->file))) {
        return nullptr;
    }
    auto picture = impl_->spriteNow(ctx, *entry, &error);
    if (!picture) {
        log::warning("sprite " + key + " cannot be decoded: " + error.text);
    }
    return picture;
}

void AssetSystem::installSpriteResolver() {
    // Asks instance() at each lookup instead of capturing a system, so the resolver follows
    // replaceInstance().
    sprites::setResolver([](const std::string& key) -> SpritePtr {
        if (auto found = instance().resolveSprite(key)) {
            return found;
        }
        return sprites::loadBuiltin(key);
    });
}

bool AssetSystem::contentReachable() const {
    return net::isReachable(contentAddress());
}

// The order matters: the flag stops new jobs, cancelling lets running transfers end early so that
// stopping the workers does not wait for them, and the record is saved once no job can change it.
// A second call, such as the destructor's after an explicit shutdown, does nothing.
void AssetSystem::shutdown() {
    if (impl_->stopped) {
        return;
    }
    impl_->stopped = true;
    impl_->files.cancelAll();
    impl_->workers.stop();
    impl_->files.saveRecord();
}

void AssetSystem::waitForWorkers() {
    // Draining is what lets wait() end, since completions from workers arrive through this queue.
    // Steps of other operations run here as well. The sleep applies when nothing was queued and
    // keeps the loop from spinning.
    if (MainThreadQueue::instance().drain() == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::string defaultContentBase() {
    // The folder is compiled in and follows the prefix with no separator added, so an absolute
    // folder /data/pack gives three slashes in a row.
    return std::string("file://") + DIFF_PACK_DIR;
}

} // namespace engine
