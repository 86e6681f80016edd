/*
 * Applies the changed catalogs named by a finished check, or only logs when there are none. A
 * failed update is not reported to the caller, which simply continues.
 */
#include "CatalogUpdate.h"

#include "engine/assets/AssetSystem.h"
#include "engine/platform/Log.h"

namespace VantyrGame::detail {

// The handle is taken by value so the coroutine keeps its own across the await.
engine::Task applyCatalogUpdates(engine::AsyncOperation<std::vector<std::string>> check, bool logBytes) {
    const std::vector<std::string> changed = check.result();
    if (changed.empty()) {
        engine::log::info("Not Need Update Catalog.");
        check.release();
        co_return;
    }
    engine::log::info("Has Need Update Catalog.");
    auto update = engine::AssetSystem::instance().updateCatalogs(changed);
    if (logBytes) {
        // Read before the await, so the figures describe the update's beginning.
        const auto status = update.status();
        engine::log::info(std::to_string(status.totalBytes));
        engine::log::info(std::to_string(status.downloadedBytes));
    }
    co_await update;
    if (update.succeeded()) {
        engine::log::info("Catalog Update Successs. Update Count-->" + std::to_string(changed.size()));
        for (const auto& locator : update.result()) {
            engine::log::info("Catlog Update content-->" + locator);
        }
    }
    update.release();
    check.release();
}

} // namespace VantyrGame::detail
