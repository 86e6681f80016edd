// The game's executable: the loading scene, then the game scene with the main window.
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
#include "game/core/TimeHelper.h"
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

#include <CLI/CLI.hpp>
#include <malloc.h>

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
    // Pictures, canvases and their copies are blocks of megabytes that come and go with the
    // screens: take each from the system so freeing it gives the memory back. glibc would
    // otherwise raise this threshold after the first such free and keep later ones in a heap
    // that only shrinks from its top.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    CLI::App cli{"Difference: a find-the-differences puzzle game"};
    engine::AppOptions options;
    engine::addAppOptions(cli, options);
    bool demoScene = false;
    cli.add_flag("--demo-scene", demoScene,
                 "Show the engine's demo scene instead of the game (harness checks)");
    std::string now;
    cli.add_option("--now", now,
                   "Local date and time the game starts at, e.g. 2026-03-15T10:00:00 (a test clock: it "
                   "runs on with the frames)")
        ->envname("DIFF_NOW")
        ->check([](const std::string& text) {
            return VantyrGame::TimeHelper::ParseLocalDateTime(text)
                       ? std::string()
                       : "not a local date and time of the form 2026-03-15T10:00:00: " + text;
        });
    std::string localConfig;
    VantyrGame::Games::Cheater::AddLocalConfigOption(cli, localConfig);
    if (auto code = engine::parseCommandLine(cli, argc, argv)) {
        return *code;
    }
    if (!now.empty()) {
        // Before anything reads a date: the save, the daily ids and the activity countdowns all
        // start from this clock.
        VantyrGame::TimeHelper::StartClockAt(*VantyrGame::TimeHelper::ParseLocalDateTime(now));
    }

    engine::Application app(options);
    if (!app.start()) {
        return app.exitCode();
    }
    if (demoScene) {
        auto demo = engine::TemplateLibrary::shared().find("DemoScene");
        if (!demo) {
            engine::log::error("the demo scene cannot be loaded; see the errors above");
            return 3;
        }
        demo->instantiate(app.scene());
        return app.run();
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
    VantyrGame::RegisterDailyBehaviours();
    VantyrGame::Games::RegisterActivityBehaviours();
    // The daily result, tower result, postcard result and time-up windows follow the play
    // window's won daily turns and tower levels, its ended postcard pieces and its timed-out levels.
    VantyrGame::InstallDailyHandOver();
    VantyrGame::Games::InstallTowerHandOver();
    VantyrGame::Games::InstallPostcardHandOver();
    VantyrGame::Games::InstallTimeUpWindow();

    // The phone's ad and analytics plug-in, played on the desktop by the stand-in.
    auto plugin = OrbelSDK::Standin::StandinPlugin::install(OrbelSDK::Standin::StandinSettings::load());
    OrbelSDK::Standin::SceneAdOverlay adOverlay(app.scene(), plugin->ads());
    OrbelSDK::AdsManagerHost::create(app.scene());

    VantyrGame::Games::Cheater::UseLocalConfig(localConfig);
    VantyrGame::InstallCheatTools(app.debugGui());
    VantyrGame::GameManager::Create(app.scene(),
                                    {&app.audio(), &app.console(), [&app] { app.requestQuit(0); },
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
        return 3;
    }

    auto loading = engine::TemplateLibrary::shared().find("LoadingScene");
    if (!loading) {
        engine::log::error("the loading scene cannot be loaded; see the errors above");
        return 3;
    }
    loading->instantiate(app.scene());
    const int exitCode = app.run();
    // The asset workers may still be hashing or downloading (a run can end mid start-up); they
    // stop here, before the process's exit handlers tear their libraries down under them.
    engine::AssetSystem::instance().shutdown();
    return exitCode;
}
