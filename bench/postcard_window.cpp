// The postcard window of a three-postcard event (4 x 4 tiles each, the largest the schedule
// offers): one frame while its pages turn (the scene's update and the tweens of the turn, then an
// offscreen render at 1080 x 1920), turning on to the last page and back again without pause.
// Runs on the built-in resources of the build and a game manager with a table made here.
// Run with DIFF_RESOURCES=<build>/app/resources.
#include "engine/platform/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "game/activity/ActivityBehaviours.h"
#include "game/activity/ActivityWindow.h"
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

constexpr int kLines = 4;
constexpr float kFrame = 1.0f / 60.0f;

void prepare() {
    static const bool once = [] {
        VantyrGame::RegisterUIBehaviours();
        VantyrGame::RegisterDailyBehaviours();
        VantyrGame::Games::RegisterActivityBehaviours();
        const auto data = std::filesystem::temp_directory_path() / "diff-bench-postcard-window";
        std::filesystem::create_directories(data);
        engine::paths::setDataFolder(data);
        return true;
    }();
    (void)once;
}

// A game manager whose activity table holds one postcard event of three 4 x 4 postcards, each
// started on a few tiles, and the five tile colour sets.
VantyrGame::GameManager& managerWithPostcards(engine::Scene& scene) {
    VantyrGame::GameManager& manager = VantyrGame::GameManager::Create(scene, {});
    auto cfg = std::make_shared<VantyrGame::WCFGDataAsset>();
    std::vector<int> colors;
    for (int i = 0; i < kLines * kLines; ++i) {
        colors.push_back(1 + i % 4);
    }
    for (int card = 13; card <= 15; ++card) {
        cfg->activityCFG.cardItems.emplace_back(
            card, "ui/postcard_" + std::to_string(card), 3000 + card, kLines, colors, 1, 1,
            std::vector<int>(static_cast<std::size_t>(kLines * kLines), 3));
    }
    cfg->activityCFG.activityInfo.emplace_back(1, "Card", "bg", "icon", 2101, 864000, 0,
                                               std::vector<int>{13, 14, 15}, std::vector<std::string>{});
    for (int id = 0; id <= 4; ++id) {
        const float v = 0.2f * static_cast<float>(id);
        cfg->itemColors.push_back({id,
                                   {1.0f, v, 0.5f, 1.0f},
                                   {v, 0.6f, 1.0f, 1.0f},
                                   {1.0f, 1.0f, 1.0f, 1.0f},
                                   {v, 0.4f, 0.2f, 1.0f}});
    }
    manager.InitCFG(cfg, std::make_shared<std::vector<VantyrGame::LocalizationLanguage>>());
    auto records = manager.GetDataManager().GetSaveDataAsset<VantyrGame::ActivityDataAsset>();
    for (int card = 13; card <= 15; ++card) {
        auto data = records->GetCardData(card);
        data->isLock = false;
        data->GetActivityProgress(kLines * kLines);
        data->GetCardChipLevel(1)->finishCount = 3;
        data->GetCardChipLevel(5)->finishCount = 1;
    }
    return manager;
}

void BM_PostcardWindowTurnFrameOffscreen(benchmark::State& state) {
    prepare();
    auto renderer = engine::Renderer::openOffscreen();
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine::Scene scene;
    const VantyrGame::GameManager& manager = managerWithPostcards(scene);
    engine::TemplateLibrary::shared().find("Game")->instantiate(scene);
    auto* window = VantyrGame::Games::ActivityWindow::Get();
    window->Open({.activityInfo = &manager.GetCFG<VantyrGame::ActivityCFGDataAsset>()->activityInfo[0],
                  .reduceTime = 3600.0});
    renderer->beginFrame({0, 0, 0, 255});
    engine::drawScene(*renderer, scene);
    renderer->endFrame();
    bool forward = true;
    for (auto _ : state) {
        if (!window->isAni) {
            if (window->nowPage == window->maxPage) {
                forward = false;
            } else if (window->nowPage == window->minPage) {
                forward = true;
            }
            forward ? window->OnRight() : window->OnLeft();
        }
        scene.update(kFrame);
        engine::Tweens::update(kFrame, kFrame);
        renderer->beginFrame({0, 0, 0, 255}, engine::sceneCoversCanvas(*renderer, scene));
        engine::drawScene(*renderer, scene);
        renderer->endFrame();
    }
    engine::Tweens::killAll();
}
BENCHMARK(BM_PostcardWindowTurnFrameOffscreen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
