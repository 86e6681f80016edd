/*
 * Plays one floor of the tower activity against the clock. Start finds the floor and its level and
 * stores both in the window; ShowLevelInfo and OnCompleted read them back from there without a
 * check, so they may run only after Start has found a floor. Wrong taps cost time, and running out
 * of it ends in HandOverTimeUp. A completed level is counted, rewarded and logged before the
 * window gets the callback that hands the win over.
 */
#include "PlayIds.h"
#include "PlayModes.h"
#include "engine/platform/Log.h"
#include "game/config/ActivityCFG.h"
#include "game/play/GameWindow.h"
#include "game/play/LevelRewards.h"
#include "game/play/TowerWin.h"
#include "game/ui/RecordService.h"
#include "game/ui/ShellText.h"
#include "game/ui/TextService.h"

namespace VantyrGame::Games {

namespace {

// A floor of the tower activity: its next level on 180 s; a won floor earns its rewards, which
// the tower win hand-over (TowerWin.h) passes to the tower result window.
class TowerMode : public PlayMode {
public:
    using PlayMode::PlayMode;

    GameType Type() const override { return GameType::Activity; }
    PlayLimit Limit() const override { return PlayLimit::Clock; }

    bool Start(const GameWindowOpening& opening) override {
        window_.activityType = ActivityType::Tower;
        window_.towerDataInfo = opening.tower;
        window_.nowTowerLevel =
            window_.towerDataInfo ? window_.towerDataInfo->GetNowActivityTower() : nullptr;
        // A missing tower record and a tower with no floor left both arrive here as null.
        if (!window_.nowTowerLevel) {
            engine::log::error("GameWindow: the tower activity has no floor left to play");
            return false;
        }
        window_.nowGameLevel = window_.nowTowerLevel->GetNowGameLevel();
        // Start passes this answer on, so it can still be false after a floor was found.
        return window_.StartTimedLevel();
    }

    bool ShowLevelInfo() override {
        const ActivityTowerData& floor = *window_.nowTowerLevel;
        // finishCount holds the wins so far, so adding one names the run being played: floor 12
        // with one win passes 12 and 2.
        window_.UpdateLevelName(
            FormatText(Texts().Get(TextIds::TowerLevelName),
                       {std::to_string(floor.towerOrdor), std::to_string(floor.finishCount + 1)}));
        return true;
    }

    void OnWrongTap() override { window_.RedeceGameTime(LevelClock::kPenaltySeconds); }

    void OnOutOfTime() override { HandOverTimeUp(window_); }

    void OnCompleted() override {
        ActivityTowerData& floor = *window_.nowTowerLevel;
        // Counting comes first, so TowerWinOf and the log line both see the floor with this win
        // included.
        floor.AddFinishCount();
        TowerWin win = TowerWinOf(window_.towerDataInfo, floor, Records().ActivityTable());
        window_.nextDistance = win.nextDistance;
        // The floor's hints are the player's before any window shows them.
        GrantRewards(win.rewards);
        std::string granted;
        for (const auto& [type, count] : win.rewards) {
            granted += " {" + std::to_string(type) + ": " + std::to_string(count) + "}";
        }
        // The piece text has three outcomes: a new piece, a piece floor without a new one, or
        // nothing when hasPiece is false.
        engine::log::info("GameWindow: tower floor " + std::to_string(floor.towerOrdor) + " won " +
                          std::to_string(floor.finishCount) + "/3; next piece in " +
                          std::to_string(win.nextDistance) + " floors, pieces " +
                          std::to_string(win.clipCount) +
                          (win.hasPiece ? win.newPiece ? ", a new piece" : ", a piece floor" : "") +
                          (win.card != nullptr ? " of postcard " + std::to_string(win.card->cardId) : "") +
                          "; rewards" + (granted.empty() ? " none" : granted));
        // The callback takes win by move, so everything that reads it must stay above this call.
        window_.WinThenHandOver("ActivityCompleted",
                                [self = engine::ComponentRef<GameWindow>(&window_), win = std::move(win)] {
                                    // The window may be gone when the callback runs; the hand-over
                                    // is then skipped, but the rewards are already granted.
                                    if (self) {
                                        HandOverTowerWin(*self, win);
                                    }
                                });
    }
};

} // namespace

std::unique_ptr<PlayMode> MakeTowerMode(GameWindow& window) {
    return std::make_unique<TowerMode>(window);
}

} // namespace VantyrGame::Games
