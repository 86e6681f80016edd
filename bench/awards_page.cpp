// The Awards tab of the running game on the built content (bench/support/GameScreens.h): frames
// while it stands still, as the game draws them, and frames drawn in full, as while the whole
// page animates.
#include "GameScreens.h"

#include <benchmark/benchmark.h>

namespace {

using benchsupport::GameScreens;
using benchsupport::Picture;

constexpr const char* kAwards = "wait-node Game/Layer0/MainWindow/obj_Main\n"
                                "tap-node Game/**/awardsUI/obj_Click\n"
                                "wait-node Game/**/awardUIPage\n"
                                "wait 1\n";

void BM_AwardsPageStill(benchmark::State& state) {
    GameScreens* game = GameScreens::start();
    if (benchsupport::reach(state, game, kAwards)) {
        benchsupport::measureFrames(state, game, Picture::AsTheGameDraws);
    }
}
BENCHMARK(BM_AwardsPageStill)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_AwardsPageRedrawn(benchmark::State& state) {
    GameScreens* game = GameScreens::start();
    if (benchsupport::reach(state, game, kAwards)) {
        benchsupport::measureFrames(state, game, Picture::Redrawn);
    }
}
BENCHMARK(BM_AwardsPageRedrawn)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

BENCHMARK_MAIN();
