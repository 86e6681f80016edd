// The play window of the running game on the built content (bench/support/GameScreens.h), on
// level 1 started from the home page's level card: frames while the level stands still (as the
// game draws them, and drawn in full), and frames with a spark always in flight, with both
// pictures at their own size and at 2x (zoomed in).
#include "GameScreens.h"
#include "game/core/PoolCaCheObj.h"
#include "game/core/PoolManager.h"
#include "game/play/GameWindow.h"

#include <benchmark/benchmark.h>

namespace {

using benchsupport::GameScreens;
using benchsupport::Picture;

constexpr const char* kPlay = "wait-node Game/Layer0/MainWindow/obj_Main\n"
                              "tap-node Game/**/obj_LevelCard/obj_Start\n"
                              "wait-node Game/**/obj_UpPart/obj_AreaInfo/Clicker_0/btn_Clicker\n"
                              "wait 1\n";

// Reaches level 1 once per process.
VantyrGame::Games::GameWindow* level(benchmark::State& state, GameScreens* game) {
    static const bool reached = game != nullptr && game->go(kPlay);
    if (!reached) {
        state.SkipWithError("the game did not reach the play window");
        return nullptr;
    }
    return VantyrGame::Games::GameWindow::Get();
}

void BM_PlayStill(benchmark::State& state) {
    GameScreens* game = GameScreens::start();
    if (level(state, game) != nullptr) {
        benchsupport::measureFrames(state, game, Picture::AsTheGameDraws);
    }
}
BENCHMARK(BM_PlayStill)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_PlayStillRedrawn(benchmark::State& state) {
    GameScreens* game = GameScreens::start();
    if (level(state, game) != nullptr) {
        benchsupport::measureFrames(state, game, Picture::Redrawn);
    }
}
BENCHMARK(BM_PlayStillRedrawn)->Unit(benchmark::kMillisecond)->Iterations(300);

// A new spark starts when the last has gone back to its pool; the pictures at 100, 200 and
// 300 % (the zoom's range: the scaled copies of both pictures must stay within their budget).
void BM_PlaySpark(benchmark::State& state) {
    GameScreens* game = GameScreens::start();
    VantyrGame::Games::GameWindow* window = level(state, game);
    if (window == nullptr) {
        return;
    }
    const auto scale = static_cast<float>(state.range(0));
    for (auto& part : window->game->gameParts) {
        part->node().setLocalScale({scale, scale});
    }
    engine::ComponentRef<VantyrGame::Games::PointEffect> spark;
    benchsupport::measureFrames(state, game, Picture::AsTheGameDraws, [&] {
        if (!spark || !spark->node().activeSelf()) {
            spark = VantyrGame::PoolManager::Instance()->pointEffect->Get<VantyrGame::Games::PointEffect>(
                nullptr);
            spark->MoveTo({100.0f, 1500.0f, 0.0f}, {900.0f, 240.0f, 0.0f}, nullptr);
        }
    });
    for (auto& part : window->game->gameParts) {
        part->node().setLocalScale({1.0f, 1.0f});
    }
    game->settle(1.0);
}
BENCHMARK(BM_PlaySpark)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
