// The postcard window of the running game on the built content (bench/support/GameScreens.h),
// opened from the home page's event card on the test clock's 2026-03-20, inside a three-postcard
// event: frames while it stands still (as the game draws them, and drawn in full), and frames
// while its pages turn, on to the last page and back again without pause.
#include "GameScreens.h"
#include "game/activity/ActivityWindow.h"

#include <benchmark/benchmark.h>

namespace {

using benchsupport::GameScreens;
using benchsupport::Picture;

constexpr const char* kNow = "2026-03-20T10:00:00";
constexpr const char* kPostcards = "wait-node Game/Layer0/MainWindow/obj_Main\n"
                                   "tap-node Game/**/obj_ClickActivityItem\n"
                                   "wait-node Game/**/ActivityWindow/obj_Main\n"
                                   "wait 1\n";

// Reaches the postcard window once per process: a second tap on the home page's card is not
// there to make.
VantyrGame::Games::ActivityWindow* postcards(benchmark::State& state, GameScreens* game) {
    static const bool reached = game != nullptr && game->go(kPostcards);
    if (!reached) {
        state.SkipWithError("the game did not reach the postcard window");
        return nullptr;
    }
    return VantyrGame::Games::ActivityWindow::Get();
}

void BM_PostcardWindowStill(benchmark::State& state) {
    GameScreens* game = GameScreens::start(kNow);
    if (postcards(state, game) != nullptr) {
        benchsupport::measureFrames(state, game, Picture::AsTheGameDraws);
    }
}
BENCHMARK(BM_PostcardWindowStill)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_PostcardWindowStillRedrawn(benchmark::State& state) {
    GameScreens* game = GameScreens::start(kNow);
    if (postcards(state, game) != nullptr) {
        benchsupport::measureFrames(state, game, Picture::Redrawn);
    }
}
BENCHMARK(BM_PostcardWindowStillRedrawn)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_PostcardWindowTurn(benchmark::State& state) {
    GameScreens* game = GameScreens::start(kNow);
    VantyrGame::Games::ActivityWindow* window = postcards(state, game);
    if (window == nullptr) {
        return;
    }
    bool forward = true;
    benchsupport::measureFrames(state, game, Picture::AsTheGameDraws, [&] {
        if (!window->isAni) {
            if (window->nowPage == window->maxPage) {
                forward = false;
            } else if (window->nowPage == window->minPage) {
                forward = true;
            }
            forward ? window->OnRight() : window->OnLeft();
        }
    });
    game->settle(1.0);
}
BENCHMARK(BM_PostcardWindowTurn)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
