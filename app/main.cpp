// The game's executable: the loading scene, then the game scene with the main window.
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/assets/AssetSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/config/GameCulture.h"
#include "game/content/ContentBehaviours.h"
#include "game/core/CoreBehaviours.h"
#include "game/core/GameManager.h"
#include "game/core/StartBehaviours.h"
#include "game/play/GameWindow.h"
#include "game/sdk/AdsManagerHost.h"
#include "game/sdk/standin/SceneAdOverlay.h"
#include "game/sdk/standin/StandinPlugin.h"
#include "game/sdk/standin/StandinSettings.h"
#include "game/ui/UIBehaviours.h"

#include <CLI/CLI.hpp>

namespace {

void forwardLifecycle(engine::Application& app) {
    app.onBackground([] {
        if (auto* manager = VantyrGame::GameManager::Instance()) {
            manager->OnApplicationPause(true);
        }
    });
    app.onForeground([] {
        if (auto* manager = VantyrGame::GameManager::Instance()) {
            manager->OnApplicationPause(false);
        }
    });
    app.onQuit([] {
        if (auto* manager = VantyrGame::GameManager::Instance()) {
            manager->OnApplicationQuit();
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Difference: a find-the-differences puzzle game"};
    engine::AppOptions options;
    engine::addAppOptions(cli, options);
    if (auto code = engine::parseCommandLine(cli, argc, argv)) {
        return *code;
    }

    engine::Application app(options);
    if (!app.start()) {
        return app.exitCode();
    }
    if (const std::string culture = engine::settings::get("culture"); !culture.empty()) {
        VantyrGame::GameCulture::SetCultureOverride(culture);
    }
    engine::AssetSystem::installSpriteResolver();
    VantyrGame::RegisterCoreBehaviours();
    VantyrGame::registerContentBehaviours();
    VantyrGame::RegisterUIBehaviours();
    VantyrGame::RegisterStartBehaviours();
    VantyrGame::Games::RegisterPlayBehaviours();

    // The phone's ad and analytics plug-in, played on the desktop by the stand-in.
    auto plugin = OrbelSDK::Standin::StandinPlugin::install(OrbelSDK::Standin::StandinSettings::load());
    OrbelSDK::Standin::SceneAdOverlay adOverlay(app.scene(), plugin->ads());
    OrbelSDK::AdsManagerHost::create(app.scene());

    VantyrGame::GameManager::Create(app.scene(), {&app.audio(), &app.console()});
    forwardLifecycle(app);

    auto loading = engine::TemplateLibrary::shared().find("LoadingScene");
    if (!loading) {
        engine::log::error("the loading scene cannot be loaded; see the errors above");
        return 3;
    }
    loading->instantiate(app.scene());
    return app.run();
}
