// The game's executable. Until the start-up flow lands it shows the demo scene.
#include "engine/app/Application.h"
#include "engine/app/Device.h"
#include "engine/platform/Log.h"
#include "engine/scene/TemplateLibrary.h"

#include <CLI/CLI.hpp>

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
    engine::device::setNeverSleep(true);

    auto demo = engine::TemplateLibrary::shared().find("DemoScene");
    if (!demo) {
        engine::log::error("the demo scene cannot be loaded; see the errors above");
        return 3;
    }
    demo->instantiate(app.scene());
    return app.run();
}
