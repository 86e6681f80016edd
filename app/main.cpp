// The game's executable: the loading scene, then the game scene with the main window.
#include "engine/app/Application.h"
#include "engine/platform/Log.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/core/TimeHelper.h"
#include "game/devtools/LocalConfig.h"
#include "game/shell/GameProgram.h"

#include <CLI/CLI.hpp>
#include <malloc.h>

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
    auto program = VantyrGame::GameProgram::install(app, localConfig);
    if (!program) {
        return 3;
    }
    return app.run();
}
