#pragma once

#include "engine/assets/Catalog.h"
#include "engine/assets/DownloadLimits.h"
#include "engine/net/AsyncOperation.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Where a key's content lies: the key, its type, its file and the full location (a local
/// path for cached or in-place files).
struct ResourceLocation {
    std::string key;
    AssetType type = AssetType::Table;
    std::string file;
    std::string location;
};

using SpritePtr = std::shared_ptr<Sprite>;

/// What a load by key gives. Immutable once delivered; shared by every holder of the load.
struct LoadedAsset {
    std::string key;
    AssetType type = AssetType::Table;
    /// The file's bytes as verified: the text of templates, tables and scenes, audio data.
    std::string bytes;
    /// Templates and scenes: the JSON document.
    nlohmann::json document;
    /// Templates: the parsed template (read on the main thread, where behaviours are known).
    std::shared_ptr<const Template> tmpl;
    /// Sprites: the decoded picture, keyed by the asset key.
    SpritePtr sprite;
    /// Templates: the sprites among its deps, decoded, by key; held as long as the load is.
    std::map<std::string, SpritePtr> sprites;
};
using AssetPtr = std::shared_ptr<const LoadedAsset>;

/// The remote asset system: a catalog of keys and labels served under a content address
/// ("file://", "http://" or "https://"), a verified cache in the data folder, downloads and
/// loads on worker threads. Every operation is started on the main thread and completes on
/// it (through MainThreadQueue); callers release what they start.
class AssetSystem {
public:
    /// A system caching under `cacheFolder` (created on demand), with no content address yet.
    explicit AssetSystem(std::filesystem::path cacheFolder);
    /// Cancels downloads in flight (removing their partial files) and joins the workers.
    ~AssetSystem();
    AssetSystem(const AssetSystem&) = delete;
    AssetSystem& operator=(const AssetSystem&) = delete;

    /// The process-wide system, caching in dataFolder()/"AssetCache"; created on first use.
    static AssetSystem& instance();
    /// Replaces the process-wide system (the app at start, tests); the old one is shut down.
    static void replaceInstance(std::unique_ptr<AssetSystem> system);

    /// Sets the content address every file is resolved under; a new address drops the catalog
    /// in use until the next initialize.
    void setContentAddress(std::string url);
    const std::string& contentAddress() const;
    /// Replaces the limits downloads keep to (DownloadLimits.h); the defaults suit the game,
    /// tests shorten them. Applies to downloads started afterwards.
    void setDownloadLimits(const DownloadLimits& limits);
    const std::filesystem::path& cacheFolder() const;
    /// Gives disk space back for the player's progress: drops least recently used cached files,
    /// never one of an asset still held or of a running operation, until `bytes` are freed or
    /// nothing more can go. Gives the bytes freed. Any thread.
    std::int64_t freeCacheSpace(std::int64_t bytes);

    /// Loads the catalog: for a network address the cached one if valid, else the remote one.
    /// Succeeds at once when a catalog is already in use.
    AsyncOperation<bool> initialize();

    /// Fetches the remote catalog hash; gives the names of catalogs that changed (empty
    /// when the catalog in use is current). Fails when the hash cannot be fetched.
    AsyncOperation<std::vector<std::string>> checkForCatalogUpdates();

    /// Downloads the named catalogs (empty = all), checks them against their hash and puts
    /// them in use and in the cache; gives the locators updated. A damaged catalog is
    /// refused and the previous one stays in use. Status counts the catalog's bytes.
    AsyncOperation<std::vector<std::string>> updateCatalogs(std::vector<std::string> catalogs);

    /// Bytes still to download for keys and labels (files not yet verified locally). Fails for
    /// an unknown name, an empty list or when no catalog is in use.
    AsyncOperation<std::int64_t> getDownloadSize(std::vector<std::string> names);

    /// Whether a download may drop least recently used cached content to fit the cache's room:
    /// a download ahead of need (the default) stops where the room ends instead, so that it
    /// never pushes out what is there; one for what the player waits on (the level to play)
    /// makes room, never dropping what is in use.
    enum class Room { KeepCached, MakeRoom };

    /// Downloads the union of the files the keys and labels need; overlapping requests share
    /// one transfer per file. Status gives total and downloaded bytes.
    AsyncOperation<bool> downloadDependencies(std::vector<std::string> names, Room room = Room::KeepCached);

    /// The locations a key (or a label's keys) has for a type; empty when there are none.
    AsyncOperation<std::vector<ResourceLocation>> locate(const std::string& key, AssetType type);

    /// Loads one key of the given type, downloading what is missing first: a template comes
    /// parsed with its dep sprites decoded, a sprite decoded, audio and tables as bytes, a scene
    /// as its document. Loads of one key share the result while one of them is held. A file
    /// whose verified bytes cannot be used (no picture, a template that does not read or nests
    /// too deep) is dropped from the cache and the load fails as Damaged.
    AsyncOperation<AssetPtr> load(const std::string& key, AssetType type);

    /// The load of `key` kept for the life of this system, so that repeated requests share one
    /// operation; a new `load` as `type` when none is kept or the kept one was released or
    /// failed. Main thread.
    AsyncOperation<AssetPtr> keptLoad(const std::string& key, AssetType type);
    /// The loads `keptLoad` keeps, by key (for tests and the developer tools). Main thread.
    const std::map<std::string, AsyncOperation<AssetPtr>>& keptLoads() const;

    /// Blocks the calling main thread until `op` completes, draining MainThreadQueue meanwhile.
    template <class T> void wait(const AsyncOperation<T>& op) {
        while (!op.isDone()) {
            waitForWorkers();
        }
    }

    /// A sprite decoded by a load still held, else one decoded now from a verified local
    /// file; none when the key is no sprite of the catalog or its file is not present. Main thread.
    SpritePtr resolveSprite(const std::string& key);

    /// Makes image sprite keys resolve through the process-wide system first (catalog
    /// sprites), then through the built-in resources. Main thread.
    static void installSpriteResolver();

    /// Whether the content address can be reached now (always for a file URL).
    bool contentReachable() const;

    /// Cancels transfers in flight without leaving partial files and stops the workers;
    /// operations still running then fail. Later operations fail at once.
    void shutdown();

    struct Impl;

private:
    void waitForWorkers();
    std::shared_ptr<Impl> impl_;
};

/// The content base address of the build's own pack: "file://" and the pack folder.
std::string defaultContentBase();

} // namespace engine
