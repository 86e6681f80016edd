// The tower window of the running game on the built content (bench/support/GameScreens.h),
// opened from the home page's event card in the test clock's tower event: frames while it
// stands still (as the game draws them, and drawn in full), and frames while it scrolls (a new
// scroll offset each frame, down the whole tower and back to the top).
#include "GameScreens.h"
#include "game/activity/TowerActivityWindow.h"

#include <benchmark/benchmark.h>

namespace {

using benchsupport::GameScreens;
using benchsupport::Picture;

constexpr const char* kTower = "wait-node Game/Layer0/MainWindow/obj_Main\n"
                               "tap-node Game/**/obj_ClickActivityItem\n"
                               "wait-node Game/**/TowerActivityWindow/obj_Main\n"
                               "wait 1\n";

// Reaches the tower once per process: a second tap on the home page's card is not there to make.
bool tower(benchmark::State& state, GameScreens* game) {
    static const bool reached = game != nullptr && game->go(kTower);
    if (!reached) {
        state.SkipWithError("the game did not reach the tower window");
    }
    return reached;
}

void BM_TowerStill(benchmark::State& state) {
    GameScreens* game = GameScreens::start();
    if (tower(state, game)) {
        benchsupport::measureFrames(state, game, Picture::AsTheGameDraws);
    }
}
BENCHMARK(BM_TowerStill)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_TowerStillRedrawn(benchmark::State& state) {
    GameScreens* game = GameScreens::start();
    if (tower(state, game)) {
        benchsupport::measureFrames(state, game, Picture::Redrawn);
    }
}
BENCHMARK(BM_TowerStillRedrawn)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_TowerScroll(benchmark::State& state) {
    GameScreens* game = GameScreens::start();
    if (!tower(state, game)) {
        return;
    }
    VantyrGame::Games::TowerScrollView& scroll = *VantyrGame::Games::TowerActivityWindow::Get()->scrollRect;
    float offset = 0.0f;
    benchsupport::measureFrames(state, game, Picture::AsTheGameDraws, [&] {
        offset -= 37.0f;
        if (offset < scroll.MinOffset()) {
            offset = 0.0f;
        }
        scroll.SetOffset(offset);
    });
}
BENCHMARK(BM_TowerScroll)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
