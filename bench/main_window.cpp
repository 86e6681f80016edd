// The home screen's own share of reaching the home page: the game scene layout, the main
// window made from its template and woken (home page bound, activity state, refresh), opened
// on the Home tab. Runs on the built-in resources of the build and a real game manager without
// tables: DIFF_RESOURCES=<build>/app/resources. The home page's frames in the running game are
// in home_page.cpp.
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "game/activity/ActivityBehaviours.h"
#include "game/daily/DailyBehaviours.h"
#include "game/shell/GameManager.h"
#include "game/ui/MainWindow.h"
#include "game/ui/UIBehaviours.h"
#include "game/ui/UIManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void prepare() {
    static const bool once = [] {
        VantyrGame::RegisterUIBehaviours();
        VantyrGame::RegisterDailyBehaviours();
        VantyrGame::Games::RegisterActivityBehaviours();
        const auto data = std::filesystem::temp_directory_path() / "diff-bench-main-window";
        std::filesystem::create_directories(data);
        engine::paths::setDataFolder(data);
        return true;
    }();
    (void)once;
}

VantyrGame::MainWindow* openHome(engine::Scene& scene) {
    engine::TemplateLibrary::shared().find("Game")->instantiate(scene);
    VantyrGame::MainWindow* window = VantyrGame::UIManager::Instance()->GetMainWindow();
    window->Open({.page = VantyrGame::MainUIType::Home});
    return window;
}

void BM_MainWindowCreateAndOpen(benchmark::State& state) {
    prepare();
    engine::Scene managerScene;
    VantyrGame::GameManager::Create(managerScene, {});
    for (auto _ : state) {
        engine::Scene scene;
        benchmark::DoNotOptimize(openHome(scene));
        engine::Tweens::killAll();
    }
}
BENCHMARK(BM_MainWindowCreateAndOpen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
