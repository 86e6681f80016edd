// The home page of the running game on the built content (bench/support/GameScreens.h): frames
// while it stands still, as the game draws them, and frames drawn in full, as while the whole
// page animates. Each frame is the application's: input, the frame step, the overlay, drawing
// offscreen at 1080 x 1920.
#include "GameScreens.h"

#include <benchmark/benchmark.h>

namespace {

using benchsupport::GameScreens;
using benchsupport::Picture;

constexpr const char* kHome = "wait-node Game/Layer0/MainWindow/obj_Main\nwait 1\n";

void BM_HomePageStill(benchmark::State& state) {
    GameScreens* game = GameScreens::start();
    if (benchsupport::reach(state, game, kHome)) {
        benchsupport::measureFrames(state, game, Picture::AsTheGameDraws);
    }
}
BENCHMARK(BM_HomePageStill)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_HomePageRedrawn(benchmark::State& state) {
    GameScreens* game = GameScreens::start();
    if (benchsupport::reach(state, game, kHome)) {
        benchsupport::measureFrames(state, game, Picture::Redrawn);
    }
}
BENCHMARK(BM_HomePageRedrawn)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

BENCHMARK_MAIN();
