// The Daily tab of the running game on the built content (bench/support/GameScreens.h), on the
// test clock's March 2026 with some of February's days played so the cells show every look:
// frames while the calendar stands still (as the game draws them, and drawn in full), and
// frames while it turns its month, a turn to a neighbouring month started whenever the last one
// has ended (0.2 s, so every twelfth frame ends a turn, which redraws two panels and selects the
// default day), back and forth between February and its neighbours. The frame that ends a turn
// is also measured alone.
#include "GameScreens.h"
#include "game/core/TimeHelper.h"
#include "game/daily/DailyUIPage.h"
#include "game/data/DailyLevelRecords.h"
#include "game/data/PlayerSpecialFlags.h"
#include "game/shell/GameManager.h"
#include "game/ui/MainWindow.h"
#include "game/ui/UIManager.h"

#include <benchmark/benchmark.h>

namespace {

using benchsupport::GameScreens;
using benchsupport::Picture;

// The calendar on February, reached once per process; none when the game does not get there.
VantyrGame::DailyUIPage* calendar(benchmark::State& state, GameScreens* game) {
    static VantyrGame::DailyUIPage* page = [&]() -> VantyrGame::DailyUIPage* {
        if (game == nullptr) {
            return nullptr;
        }
        VantyrGame::GameManager* manager = VantyrGame::GameManager::Instance();
        auto levels = manager->GetDataManager().GetSaveDataAsset<VantyrGame::GameDataAsset>();
        for (int day = 1; day <= 28; ++day) {
            levels->GetDailyLevelData(VantyrGame::TimeHelper::CombineLevelID(2026, 2, day))->finishCount =
                day % 4;
        }
        // A returning player: the welcome of the first Daily tab choice is behind them.
        manager->GetDataManager()
            .GetSaveDataAsset<VantyrGame::SpecialGameDataAsset>()
            ->isHaveChooseDailyChallangePage = true;
        if (!game->go("wait-node Game/Layer0/MainWindow/obj_Main\ntap-node Game/**/dailyUI/obj_Click\n"
                      "wait-node Game/**/dailyUIPage\nwait 0.6\n")) {
            return nullptr;
        }
        auto* daily = dynamic_cast<VantyrGame::DailyUIPage*>(
            VantyrGame::UIManager::Instance()->GetMainWindow()->dailyUIPage);
        if (daily != nullptr) {
            daily->OnLeft();
            game->settle(0.5);
        }
        return daily;
    }();
    if (page == nullptr) {
        state.SkipWithError("the game did not reach the daily calendar");
    }
    return page;
}

// Starts a turn whenever the last one has ended, alternating its direction.
struct Turner {
    VantyrGame::DailyUIPage* page;
    bool left = true;

    void operator()() {
        if (!page->isAni) {
            if (left) {
                page->OnLeft();
            } else {
                page->OnRight();
            }
            left = !left;
        }
    }
};

void BM_CalendarStill(benchmark::State& state) {
    GameScreens* game = GameScreens::start();
    if (calendar(state, game) != nullptr) {
        game->settle(0.5);
        benchsupport::measureFrames(state, game, Picture::AsTheGameDraws);
    }
}
BENCHMARK(BM_CalendarStill)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_CalendarStillRedrawn(benchmark::State& state) {
    GameScreens* game = GameScreens::start();
    if (calendar(state, game) != nullptr) {
        game->settle(0.5);
        benchsupport::measureFrames(state, game, Picture::Redrawn);
    }
}
BENCHMARK(BM_CalendarStillRedrawn)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_CalendarSlide(benchmark::State& state) {
    GameScreens* game = GameScreens::start();
    if (VantyrGame::DailyUIPage* page = calendar(state, game)) {
        benchsupport::measureFrames(state, game, Picture::AsTheGameDraws, Turner{page});
        game->settle(0.5);
    }
}
BENCHMARK(BM_CalendarSlide)->Unit(benchmark::kMillisecond)->Iterations(600);

// The frame that ends a turn, alone: the far panel redrawn, the panel left redrawn with its
// default day marked, the arrows faded, the default day selected.
void BM_CalendarTurnEndFrame(benchmark::State& state) {
    GameScreens* game = GameScreens::start();
    VantyrGame::DailyUIPage* page = calendar(state, game);
    if (page == nullptr) {
        return;
    }
    Turner turner{page};
    for (auto _ : state) {
        state.PauseTiming();
        while (true) {
            turner();
            game->frame();
            if (page->sequence && page->sequence.elapsed() > 0.19) {
                break;
            }
        }
        state.ResumeTiming();
        game->frame();
    }
    game->settle(0.5);
}
BENCHMARK(BM_CalendarTurnEndFrame)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

BENCHMARK_MAIN();
