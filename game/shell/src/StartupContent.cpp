/*
 * Loads the content the game needs at startup: the asset catalog, then the data table, then the
 * localization table, one after another. Failures are gathered in the shared load record while the
 * remaining steps still run, and the game manager finally receives whatever was loaded. The
 * content update is separate and only finds or creates the downloader.
 */
#include "game/shell/StartupContent.h"

#include "engine/assets/AssetSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/config/ConfigJson.h"
#include "game/content/AssetLoader.h"
#include "game/content/DownLoadMananager.h"
#include "game/shell/GameManager.h"

#include <stdexcept>
#include <utility>

namespace VantyrGame {
namespace {

constexpr const char* kDataConfig = "DataConfig";
constexpr const char* kLocalizationConfig = "LocalizationConfig";

// Written only when a load ends, so during a load it still holds the previous outcome, or `None`
// before the first.
engine::FailureKind g_lastFailure = engine::FailureKind::None;

/// Keeps the failure that says most: the network only when nothing else went wrong.
void note(StartupContentLoad& load, engine::FailureKind kind) {
    // For example, `Unreachable` followed by another fault becomes that fault, but a later
    // `Unreachable` does not replace it.
    if (load.failure == engine::FailureKind::None || load.failure == engine::FailureKind::Unreachable) {
        load.failure = kind;
    }
}

} // namespace

engine::FailureKind LastStartupFailure() {
    return g_lastFailure;
}

engine::Task LoadStartupContent(std::shared_ptr<StartupContentLoad> load) {
    // Whatever way the task ends (an exception included), the caller learns that it ended.
    struct MarkDone {
        // A plain reference is enough: the coroutine's own `load` parameter keeps the record alive
        // until after its locals are destroyed.
        StartupContentLoad& load;
        ~MarkDone() {
            load.done = true;
            g_lastFailure = load.failure;
        }
    } markDone{*load};

    auto init = engine::AssetSystem::instance().initialize();
    co_await init;
    if (init.succeeded()) {
        engine::log::info("准备资源模块成功！!");
    } else {
        // A missing catalog does not end the task; both tables are still tried.
        engine::log::error("the content catalog cannot be had: " + init.error());
        note(*load, init.failureKind());
    }

    auto cfgLoad = AssetLoader::LoadAssetAsync(kDataConfig, engine::AssetType::Table);
    co_await cfgLoad;
    std::shared_ptr<const WCFGDataAsset> cfg;
    if (cfgLoad.succeeded() && cfgLoad.result()) {
        cfg = LoadDataConfig(cfgLoad.result()->bytes);
    } else {
        note(*load, cfgLoad.failureKind());
    }

    auto textLoad = AssetLoader::LoadAssetAsync(kLocalizationConfig, engine::AssetType::Table);
    co_await textLoad;
    std::shared_ptr<const std::vector<LocalizationLanguage>> table;
    if (textLoad.succeeded() && textLoad.result()) {
        auto localization = LoadLocalizationConfig(textLoad.result()->bytes);
        // Unlike a failed load, which leaves `table` null and goes on, unreadable content throws
        // and the manager is never initialized.
        if (!localization) {
            throw std::runtime_error("\"LocalizationConfig\" is not a localization table");
        }
        // Points at the inner table but shares ownership of the whole localization asset, which
        // therefore lives as long as the table is held.
        table = std::shared_ptr<const std::vector<LocalizationLanguage>>(localization, &localization->table);
    } else {
        note(*load, textLoad.failureKind());
    }

    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        throw std::logic_error("the game manager does not exist");
    }
    manager->InitCFG(std::move(cfg), std::move(table));
    // Asked after `InitCFG`, since either pointer given to it may be null.
    load->ready = manager->GetCFGManager().HasAllTables();
    engine::log::info("初始化数据!");
}

void StartContentUpdate() {
    DownLoadMananager* downloads = DownLoadMananager::Instance();
    engine::Scene* scene = engine::Scene::active();
    // Created at most once, and only with an active scene; with neither, nothing is started.
    if (downloads == nullptr && scene != nullptr) {
        downloads = &scene->createRoot("DownLoadMananager").add<DownLoadMananager>();
    }
    if (downloads != nullptr) {
        downloads->DownLoadCacheLog();
    }
}

} // namespace VantyrGame
