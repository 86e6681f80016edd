// The main window's frame while the daily calendar turns its month: the Daily tab open on the
// middle of three offered months, a turn to a neighbouring month started whenever the last one
// has ended (0.2 s, so every twelfth frame is the end of a turn, which redraws two panels and
// selects the default day), each frame the game's frame step, alone and with an offscreen render
// at 1080 x 1920. Runs on the built-in resources of the build: DIFF_RESOURCES=<build>/app/resources.
#include "engine/app/FrameStep.h"
#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/platform/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/time/FrameClock.h"
#include "game/activity/ActivityBehaviours.h"
#include "game/config/WCFGDataAsset.h"
#include "game/core/CoreBehaviours.h"
#include "game/core/TimeHelper.h"
#include "game/daily/DailyBehaviours.h"
#include "game/daily/DailyUIPage.h"
#include "game/data/PlayerSpecialFlags.h"
#include "game/play/GameWindow.h"
#include "game/shell/GameManager.h"
#include "game/ui/MainWindow.h"
#include "game/ui/UIBehaviours.h"
#include "game/ui/UIManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct CalendarScene {
    engine::Scene scene;
    VantyrGame::DailyUIPage* page = nullptr;
    engine::PointerDispatcher pointers;
    bool left = true;
    bool turning = true;

    CalendarScene() {
        static const bool once = [] {
            VantyrGame::RegisterCoreBehaviours();
            VantyrGame::RegisterUIBehaviours();
            VantyrGame::Games::RegisterPlayBehaviours();
            VantyrGame::RegisterDailyBehaviours();
            VantyrGame::Games::RegisterActivityBehaviours();
            const auto data = std::filesystem::temp_directory_path() / "diff-bench-daily-calendar";
            std::filesystem::create_directories(data);
            engine::paths::setDataFolder(data);
            const auto now = *VantyrGame::TimeHelper::ParseLocalDateTime("2026-03-15T10:00:00");
            VantyrGame::TimeHelper::SetNowSource([now] { return now; });
            return true;
        }();
        (void)once;
        VantyrGame::GameManager& manager = VantyrGame::GameManager::Create(scene, {});
        manager.setEnabled(false);
        auto cfg = std::make_shared<VantyrGame::WCFGDataAsset>();
        for (int month = 1; month <= 3; ++month) {
            VantyrGame::DailyChallangeData entry(2026, month, "trophy");
            for (int day = 1; day <= VantyrGame::TimeHelper::GetDaysInMonth(2026, month); ++day) {
                VantyrGame::DailyChallangeDayCFGInfo info;
                info.day = day;
                info.card1ID = info.card2ID = info.card3ID = "ClickArea_Pool_1";
                entry.dailyChallangeDayInfo.push_back(info);
            }
            cfg->dailyChallangeCFG.dailyChallangeDatas.push_back(entry);
        }
        manager.InitCFG(cfg, std::make_shared<std::vector<VantyrGame::LocalizationLanguage>>());
        // Some days played, so the cells show every look.
        auto levels = manager.GetDataManager().GetSaveDataAsset<VantyrGame::GameDataAsset>();
        for (int day = 1; day <= 28; ++day) {
            levels->GetDailyLevelData(VantyrGame::TimeHelper::CombineLevelID(2026, 2, day))->finishCount =
                day % 4;
        }
        // A returning player: the welcome of the first Daily tab choice is behind them.
        manager.GetDataManager()
            .GetSaveDataAsset<VantyrGame::SpecialGameDataAsset>()
            ->isHaveChooseDailyChallangePage = true;
        engine::TemplateLibrary::shared().find("Game")->instantiate(scene);
        VantyrGame::MainWindow* main = VantyrGame::UIManager::Instance()->GetMainWindow();
        main->Open({.page = VantyrGame::MainUIType::Daily});
        page = dynamic_cast<VantyrGame::DailyUIPage*>(main->dailyUIPage);
        // The middle of the three months, so a turn either way is offered.
        page->OnLeft();
        Frames(30);
    }

    // Each frame is the game's frame step; a new turn starts as soon as the last has ended,
    // back and forth between February and its neighbours.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (turning && !page->isAni) {
                if (left) {
                    page->OnLeft();
                } else {
                    page->OnRight();
                }
                left = !left;
            }
            engine::Input& input = engine::Input::current();
            input.beginFrame();
            engine::stepFrame(kFrame, engine::FrameClock::current(), scene, input, pointers);
        }
    }
};

void BM_CalendarSlideFrameUpdate(benchmark::State& state) {
    CalendarScene calendar;
    for (auto _ : state) {
        calendar.Frames(1);
    }
}
BENCHMARK(BM_CalendarSlideFrameUpdate)->Unit(benchmark::kMillisecond);

void BM_CalendarSlideFrameUpdateAndRender(benchmark::State& state) {
    auto renderer = engine::Renderer::openOffscreen();
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    CalendarScene calendar;
    renderer->beginFrame({0, 0, 0, 255});
    engine::drawScene(*renderer, calendar.scene);
    renderer->endFrame();
    for (auto _ : state) {
        calendar.Frames(1);
        renderer->beginFrame({0, 0, 0, 255}, engine::sceneCoversCanvas(*renderer, calendar.scene));
        engine::drawScene(*renderer, calendar.scene);
        renderer->endFrame();
    }
}
BENCHMARK(BM_CalendarSlideFrameUpdateAndRender)->Unit(benchmark::kMillisecond);

// The same frames with the calendar standing still, for comparison.
void BM_CalendarStillFrameUpdateAndRender(benchmark::State& state) {
    auto renderer = engine::Renderer::openOffscreen();
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    CalendarScene calendar;
    calendar.turning = false;
    calendar.Frames(30);
    for (auto _ : state) {
        calendar.Frames(1);
        renderer->beginFrame({0, 0, 0, 255}, engine::sceneCoversCanvas(*renderer, calendar.scene));
        engine::drawScene(*renderer, calendar.scene);
        renderer->endFrame();
    }
}
BENCHMARK(BM_CalendarStillFrameUpdateAndRender)->Unit(benchmark::kMillisecond);

// The frame that ends a turn, alone: the far panel redrawn, the panel left redrawn with its
// default day marked, the arrows faded, the default day selected.
void BM_CalendarTurnEndFrame(benchmark::State& state) {
    CalendarScene calendar;
    for (auto _ : state) {
        state.PauseTiming();
        while (true) {
            calendar.Frames(1);
            if (calendar.page->sequence && calendar.page->sequence.elapsed() > 0.19) {
                break;
            }
        }
        state.ResumeTiming();
        calendar.Frames(1);
    }
}
BENCHMARK(BM_CalendarTurnEndFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
