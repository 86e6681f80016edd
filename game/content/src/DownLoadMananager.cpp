/*
 * Registers a single downloader component that outlives scene changes and runs two background
 * tasks on its node's lifetime token. One task refreshes the catalog first and then downloads
 * whatever the "Source" label still needs; the other fetches a given list of keys ahead of use.
 * Both report their outcome only through the log, so callers get no result back.
 */
#include "game/content/DownLoadMananager.h"

#include "CatalogUpdate.h"
#include "engine/assets/AssetSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Tasks.h"
#include "game/content/SizeText.h"

#include <exception>

namespace VantyrGame {
namespace {

DownLoadMananager*& current() {
    static DownLoadMananager* instance = nullptr;
    return instance;
}

} // namespace

// Null until an awake has registered an instance, and null again once that instance is destroyed,
// so callers must check.
DownLoadMananager* DownLoadMananager::Instance() {
    return current();
}

void DownLoadMananager::awake() {
    // The first instance to wake keeps the slot. A later one returns here without being registered
    // or marked to survive scene loads.
    if (current() != nullptr && current() != this) {
        engine::log::warning("Get a second instance of this class DownLoadMananager");
        return;
    }
    current() = this;
    node().setDontDestroyOnLoad();
}

void DownLoadMananager::onDestroy() {
    // A rejected duplicate also gets this call; the comparison stops it from clearing the slot of
    // the registered instance.
    if (current() == this) {
        current() = nullptr;
    }
}

void DownLoadMananager::DownLoadCacheLog() {
    engine::Tasks::start(CacheLogRoutine(), node().lifetimeToken());
}

void DownLoadMananager::PreDownLoadSource(const std::vector<std::string>& keys) {
    engine::Tasks::start(PreDownLoadRoutine(keys), node().lifetimeToken());
}

std::string DownLoadMananager::GetFileSize(std::int64_t size) {
    return FormatFileSize(size);
}

engine::Task DownLoadMananager::CacheLogRoutine() {
    auto& assets = engine::AssetSystem::instance();
    if (!assets.contentReachable()) {
        co_return;
    }
    try {
        co_await assets.initialize();
        auto check = assets.checkForCatalogUpdates();
        co_await check;
        // Without a successful check the routine ends here, so neither the catalog nor the
        // "Source" content is touched.
        if (!check.succeeded()) {
            check.release();
            co_return;
        }
        co_await detail::applyCatalogUpdates(check, true);

        auto size = assets.getDownloadSize({"Source"});
        co_await size;
        // A positive size starts the download, a successful zero means nothing is missing, and a
        // failed query is logged separately. The size handle is released after the branches
        // because they still read its result.
        if (size.succeeded() && size.result() > 0) {
            engine::log::info("Have Assets Need Update. TotalSize-->" + GetFileSize(size.result()));
            auto download = assets.downloadDependencies({"Source"});
            co_await download;
            if (download.succeeded()) {
                engine::log::info("Update Asset Success!!!!");
            } else {
                engine::log::error("Update Asset Failure!!!!");
            }
            download.release();
        } else if (size.succeeded()) {
            engine::log::info("Not Assets Need Update.");
        } else {
            engine::log::info("Get Download Size Failure.");
        }
        size.release();
    } catch (const std::exception& e) {
        engine::log::error(e.what());
    }
}

// The keys are taken by value so that the coroutine owns them across its suspension, when the
// caller's vector may be gone.
engine::Task DownLoadMananager::PreDownLoadRoutine(std::vector<std::string> keys) {
    try {
        auto download = engine::AssetSystem::instance().downloadDependencies(keys);
        engine::log::info("尝试预下载资源：" + GetFileSize(download.status().downloadedBytes));
        co_await download;
        if (download.succeeded() && download.isDone()) {
            engine::log::info("尝试预下载成功！");
        } else {
            engine::log::info("尝试下载失败！");
        }
        download.release();
    } catch (const std::exception&) {
        // A background pre-download that fails only means the level downloads when it starts.
    }
}

} // namespace VantyrGame
