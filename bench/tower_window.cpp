// The tower window of the tallest tower the activity table holds (24 floors): made from its
// template and opened (one floor view built per floor). Runs on the built-in resources of the
// build and a game manager with a table made here: DIFF_RESOURCES=<build>/app/resources. Its
// frames in the running game are in tower_frame.cpp.
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "game/activity/ActivityBehaviours.h"
#include "game/activity/TowerActivityWindow.h"
#include "game/config/WCFGDataAsset.h"
#include "game/daily/DailyBehaviours.h"
#include "game/shell/GameManager.h"
#include "game/ui/UIBehaviours.h"
#include "game/ui/UIManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFloors = 24;

void prepare() {
    static const bool once = [] {
        VantyrGame::RegisterUIBehaviours();
        VantyrGame::RegisterDailyBehaviours();
        VantyrGame::Games::RegisterActivityBehaviours();
        const auto data = std::filesystem::temp_directory_path() / "diff-bench-tower-window";
        std::filesystem::create_directories(data);
        engine::paths::setDataFolder(data);
        return true;
    }();
    (void)once;
}

// A game manager whose activity table holds one tower of kFloors floors.
VantyrGame::GameManager& managerWithTower(engine::Scene& scene) {
    VantyrGame::GameManager& manager = VantyrGame::GameManager::Create(scene, {});
    auto cfg = std::make_shared<VantyrGame::WCFGDataAsset>();
    std::vector<std::string> ids;
    for (int i = 0; i < kFloors; ++i) {
        ids.push_back("B" + std::to_string(i + 1));
        cfg->activityCFG.towerItemInfos.emplace_back(ids.back(), i % 3 == 2 ? "1,4" : "",
                                                     i % 3 == 2 ? "" : "0,1", "1");
    }
    cfg->activityCFG.activityInfo.emplace_back(1, "Tower", "bg", "icon", 2001, 864000, 0, std::vector<int>{},
                                               ids);
    manager.InitCFG(cfg, std::make_shared<std::vector<VantyrGame::LocalizationLanguage>>());
    return manager;
}

VantyrGame::Games::TowerActivityWindow* openTower(engine::Scene& scene,
                                                  const VantyrGame::GameManager& manager) {
    engine::TemplateLibrary::shared().find("Game")->instantiate(scene);
    auto* tower = VantyrGame::Games::TowerActivityWindow::Get();
    tower->Open({.activityInfo = &manager.GetCFG<VantyrGame::ActivityCFGDataAsset>()->activityInfo[0],
                 .reduceTime = 3600.0});
    return tower;
}

void BM_TowerWindowCreateAndOpen(benchmark::State& state) {
    prepare();
    engine::Scene managerScene;
    const VantyrGame::GameManager& manager = managerWithTower(managerScene);
    for (auto _ : state) {
        engine::Scene scene;
        benchmark::DoNotOptimize(openTower(scene, manager));
        engine::Tweens::killAll();
    }
}
BENCHMARK(BM_TowerWindowCreateAndOpen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
