/*
 * Runs two coroutines for an update screen and tells listeners the outcome through events. The
 * check brings the catalogs up to date, then measures the label's missing bytes: none leads
 * straight to OnAssetDownLoadCompleted, a positive size to OnAssetCheckCompleted with its text.
 * The download does not follow by itself; a caller starts it with OnStartDownLoad. Both coroutines
 * read the same label field, so it must be set before they reach the asset system.
 */
#include "game/content/AssetChecker.h"

#include "CatalogUpdate.h"
#include "engine/assets/AssetSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Tasks.h"
#include "game/content/SizeText.h"

#include <nlohmann/json.hpp>

namespace VantyrGame {

void AssetChecker::SetAssetCheckLabel(const std::string& _lable) {
    if (_lable.empty()) {
        return;
    }
    _checkUpdateLabelOnStartGame = _lable;
    engine::log::info("Set Check Asset Label is " + _lable);
}

void AssetChecker::OnStartCheck() {
    // Raised before the routine is created, so a handler can still choose the label that the size
    // query will use.
    OnAssetCheckStart.raise();
    engine::Tasks::start(CheckAndUpdateCatlogs(), node().lifetimeToken());
}

void AssetChecker::OnStartDownLoad() {
    engine::Tasks::start(DownloadNeedUpdateAssets(), node().lifetimeToken());
}

std::string AssetChecker::GetFileSize(std::int64_t size) {
    return FormatFileSize(size);
}

void AssetChecker::deserialize(const nlohmann::json& fields) {
    // A missing or non-string field leaves the current label as it is.
    if (const auto it = fields.find("_checkUpdateLabelOnStartGame"); it != fields.end() && it->is_string()) {
        _checkUpdateLabelOnStartGame = it->get<std::string>();
    }
}

engine::Task AssetChecker::CheckAndUpdateCatlogs() {
    auto& assets = engine::AssetSystem::instance();
    OnAssetProcessUpdate.raise(0.0f, "资源准备中...");
    co_await assets.initialize();

    auto check = assets.checkForCatalogUpdates();
    co_await check;
    if (!check.succeeded()) {
        engine::log::error("Check CataLog Failure.");
        OnAssetCheckReStart.raise();
        check.release();
        co_return;
    }
    // applyCatalogUpdates releases the check on both of its paths, so it must not be released
    // again here.
    co_await detail::applyCatalogUpdates(check, false);

    auto size = assets.getDownloadSize({_checkUpdateLabelOnStartGame});
    co_await size;
    if (!size.succeeded()) {
        engine::log::info("Get Download Size Failure.");
    } else if (size.result() <= 0) {
        engine::log::info("Not Assets Need Update.");
        OnAssetProcessUpdate.raise(1.0f, "资源准备完毕！");
        co_await engine::nextFrame();
        OnAssetDownLoadCompleted.raise();
    } else {
        // For example, 1536 bytes reach the listeners as "1.50K".
        const std::string text = GetFileSize(size.result());
        engine::log::info("Have Assets Need Update. TotalSize-->" + text);
        OnAssetCheckCompleted.raise(text);
    }
    size.release();
}

engine::Task AssetChecker::DownloadNeedUpdateAssets() {
    auto download = engine::AssetSystem::instance().downloadDependencies({_checkUpdateLabelOnStartGame});
    // Polls once per frame; at p = 0.5 listeners get 0.5 and "current percent@-->50.00%". A
    // download that is already done skips the loop.
    while (!download.isDone()) {
        const float p = download.percentComplete();
        engine::log::info("Current process--->" + FormatPercent(p));
        OnAssetProcessUpdate.raise(p, "current percent@-->" + FormatPercent(p));
        co_await engine::nextFrame();
    }
    co_await download;
    OnAssetProcessUpdate.raise(1.0f, "current percent@" + FormatPercent(1.0));
    if (download.succeeded()) {
        engine::log::info("Update Asset Success!!!!");
        OnAssetProcessUpdate.raise(1.0f, "资源准备完毕！");
        co_await engine::nextFrame();
        OnAssetDownLoadCompleted.raise();
        download.release();
        co_return;
    }
    engine::log::error("Update Asset Failure!!!!");
    OnAssetProcessUpdate.raise(0.0f, "资源下载错误，请重试。");
    co_await engine::nextFrame();
    // Released before the restart event, because a handler may start the next download of the same
    // label from inside it.
    download.release();
    if (OnAssetDownLoadReStart.hasSubscribers()) {
        OnAssetDownLoadReStart.raise();
    }
}

} // namespace VantyrGame
