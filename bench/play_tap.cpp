// A tap on a spot, from the press to its ring: the play window over the game scene with a level
// of 13 spots, 12 of them found (24 green rings), the last one tapped through its listener.
// Runs on the built-in resources of the build: DIFF_RESOURCES=<build>/app/resources. The play
// window's frames in the running game are in play_frame.cpp.
#include "engine/app/FrameStep.h"
#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/time/FrameClock.h"
#include "engine/tween/Tweens.h"
#include "game/activity/ActivityBehaviours.h"
#include "game/core/CoreBehaviours.h"
#include "game/core/PoolCaCheObj.h"
#include "game/core/PoolManager.h"
#include "game/core/UIListener.h"
#include "game/daily/DailyBehaviours.h"
#include "game/play/GameWindow.h"
#include "game/shell/GameManager.h"
#include "game/ui/UIBehaviours.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kSpots = 13;
constexpr float kFrame = 1.0f / 60.0f;

std::string LevelTemplate() {
    std::string spots;
    for (int i = 0; i < kSpots; ++i) {
        const int x = 40 + (i % 5) * 200;
        const int y = 40 + (i / 5) * 240;
        spots += (i ? "," : "") + std::string(R"({"name": "Clicker_)") + std::to_string(i) +
                 R"(", "anchorMin": [0, 0], "pivot": [0, 0], "pos": [)" + std::to_string(x) + ", " +
                 std::to_string(y) + R"(], "size": [120, 120], "components": [{"type": "DifferentClicker"}],
          "children": [{"name": "btn_Clicker", "anchorMin": [0, 0], "anchorMax": [1, 1],
                        "components": [{"type": "Image", "color": "#00000000"}]},
                       {"name": "img_GreenCircle", "active": false, "size": [120, 120],
                        "components": [{"type": "Image", "sprite": "ui/marker_green"}]}]})";
    }
    return R"({"template": "ClickArea_Bench", "type": "DifferenceClickArea",
      "fields": {"sp_Up": "ui/bg_sky", "sp_Down": "ui/activity_card_bg"},
      "root": {"name": "obj_AreaInfo", "anchorMin": [0, 0], "pivot": [0, 0], "size": [1040, 740], "children": [)" +
           spots + "]}}";
}

struct PlayScene {
    engine::Scene scene;
    VantyrGame::Games::GameWindow* window = nullptr;

    PlayScene() {
        static const bool once = [] {
            VantyrGame::RegisterCoreBehaviours();
            VantyrGame::RegisterUIBehaviours();
            VantyrGame::RegisterDailyBehaviours();
            VantyrGame::Games::RegisterActivityBehaviours();
            VantyrGame::Games::RegisterPlayBehaviours();
            const auto data = std::filesystem::temp_directory_path() / "diff-bench-play-frame";
            std::filesystem::create_directories(data);
            engine::paths::setDataFolder(data);
            return true;
        }();
        (void)once;
        VantyrGame::GameManager::Create(scene, {});
        engine::TemplateLibrary::shared().find("Game")->instantiate(scene);
        window = VantyrGame::Games::GameWindow::Get();
        window->Open(VantyrGame::Games::GameWindowOpening::Tutorial(nullptr));
        window->ContinueGame();
        auto level = engine::Template::parse(LevelTemplate(), "ClickArea_Bench").result;
        window->game->StartGame(level->instantiate(scene));
        for (int i = 0; i < kSpots - 1; ++i) {
            window->game->ClickDifferentClicker(i, 0);
        }
        Frames(60); // every spark lands
    }

    // Each frame is the game's frame step (the screen flash of opening the window fades by a
    // tween in it).
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Input& input = engine::Input::current();
            input.beginFrame();
            engine::stepFrame(kFrame, engine::FrameClock::current(), scene, input, pointers);
        }
    }

    engine::PointerDispatcher pointers;
};

// The last unfound spot tapped through its listener: the ring exists when the release returns.
void BM_TapShowsItsRing(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        PlayScene play;
        engine::Node& button = *play.window->game->gameParts[0]->area->find("Clicker_12/btn_Clicker");
        auto* listener = button.get<VantyrGame::UIListener>();
        engine::PointerEvent e;
        e.position = button.worldRect().center();
        e.touchCount = 1;
        state.ResumeTiming();
        listener->pointerDown(e);
        listener->pointerUp(e);
        benchmark::DoNotOptimize(play.window->game->gameParts[0]->greenCircles.back().get());
        state.PauseTiming();
        engine::Tweens::killAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TapShowsItsRing)->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
