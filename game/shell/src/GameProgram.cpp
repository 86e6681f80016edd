#include "game/shell/GameProgram.h"

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/assets/AssetSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/activity/ActivityBehaviours.h"
#include "game/activity/ActivityHandOvers.h"
#include "game/activity/PostcardHandOver.h"
#include "game/activity/TowerHandOver.h"
#include "game/config/GameCulture.h"
#include "game/content/ContentBehaviours.h"
#include "game/core/CoreBehaviours.h"
#include "game/daily/DailyBehaviours.h"
#include "game/daily/DailyHandOver.h"
#include "game/devtools/LocalConfig.h"
#include "game/play/GameWindow.h"
#include "game/sdk/AdsManagerHost.h"
#include "game/sdk/standin/SceneAdOverlay.h"
#include "game/sdk/standin/StandinPlugin.h"
#include "game/sdk/standin/StandinSettings.h"
#include "game/shell/CheatToolsInstall.h"
#include "game/shell/GameManager.h"
#include "game/shell/StartBehaviours.h"
#include "game/ui/UIBehaviours.h"

namespace VantyrGame {
namespace {

void forwardLifecycle(engine::Application& app) {
    app.onBackground([] {
        if (auto* manager = GameManager::Instance()) {
            manager->OnApplicationPause(true);
        }
    });
    app.onForeground([] {
        if (auto* manager = GameManager::Instance()) {
            manager->OnApplicationPause(false);
        }
    });
    app.onQuit([] {
        if (auto* manager = GameManager::Instance()) {
            manager->OnApplicationQuit();
        }
    });
}

} // namespace

std::unique_ptr<GameProgram> GameProgram::install(engine::Application& app, const std::string& localConfig) {
    if (const std::string culture = engine::settings::get("culture"); !culture.empty()) {
        GameCulture::SetCultureOverride(culture);
    }
    engine::AssetSystem::installSpriteResolver();
    RegisterCoreBehaviours();
    registerContentBehaviours();
    RegisterUIBehaviours();
    RegisterStartBehaviours();
    Games::RegisterPlayBehaviours();
    RegisterDailyBehaviours();
    Games::RegisterActivityBehaviours();
    // The daily result, tower result, postcard result and time-up windows follow the play
    // window's won daily turns and tower levels, its ended postcard pieces and its timed-out levels.
    InstallDailyHandOver();
    Games::InstallTowerHandOver();
    Games::InstallPostcardHandOver();
    Games::InstallTimeUpWindow();

    std::unique_ptr<GameProgram> program(new GameProgram);
    // The phone's ad and analytics plug-in, played on the desktop by the stand-in.
    program->plugin_ = OrbelSDK::Standin::StandinPlugin::install(OrbelSDK::Standin::StandinSettings::load());
    program->adOverlay_ =
        std::make_unique<OrbelSDK::Standin::SceneAdOverlay>(app.scene(), program->plugin_->ads());
    OrbelSDK::AdsManagerHost::create(app.scene());

    Games::Cheater::UseLocalConfig(localConfig);
    InstallCheatTools(app.debugGui());
    GameManager::Create(app.scene(), {&app.audio(), &app.console(), [&app] { app.requestQuit(0); },
                                      [&app] { app.renderer().releaseUndrawn(); }});
    forwardLifecycle(app);

    // A broken built-in template is a defect of this build: refuse to start with every
    // problem named, rather than failing later in the middle of a window.
    if (const auto problems = engine::checkAllTemplates(engine::paths::builtinFolder() / "templates");
        !problems.empty()) {
        for (const auto& problem : problems) {
            engine::log::error(problem);
        }
        engine::log::error("the game cannot start: " + std::to_string(problems.size()) +
                           " built-in template(s) are broken, see above");
        return nullptr;
    }
    auto loading = engine::TemplateLibrary::shared().find("LoadingScene");
    if (!loading) {
        engine::log::error("the loading scene cannot be loaded; see the errors above");
        return nullptr;
    }
    loading->instantiate(app.scene());
    return program;
}

GameProgram::~GameProgram() {
    // The asset workers stop here, before the process's exit handlers tear their libraries
    // down under them.
    engine::AssetSystem::instance().shutdown();
}

} // namespace VantyrGame
