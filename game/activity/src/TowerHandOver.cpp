/*
 * Carries a won tower level from the play window to the tower result window. The registered step
 * copies the win's card, piece and floor data into the opening and wraps the rewards in an action
 * for the result window to run.
 */
#include "game/activity/TowerHandOver.h"

#include "engine/platform/Log.h"
#include "game/activity/ActivityTowerSettleWindow.h"
#include "game/play/GameWindow.h"
#include "game/play/RewardsGetWindow.h"
#include "game/play/TowerWin.h"

namespace VantyrGame::Games {

namespace {

// Opens the rewards window with what a completed floor earned; nothing for a floor that
// earned nothing. The window grants the hints when they are collected.
WindowAction RewardsAction(const RewardList& rewards) {
    if (rewards.empty()) {
        return {};
    }
    // The list is captured by value because the action runs after the win it came from may be
    // gone.
    return [rewards] {
        if (RewardsGetWindow* gifts = RewardsGetWindow::Get()) {
            gifts->Open({.rewards = rewards});
        } else {
            engine::log::error("ActivityTowerSettleWindow: the rewards window cannot be made: the floor's "
                               "rewards are lost");
        }
    };
}

} // namespace

void InstallTowerHandOver() {
    SetTowerWinHandOver([](GameWindow& window, const TowerWin& win) {
        ActivityTowerSettleWindow* result = ActivityTowerSettleWindow::Get();
        if (result == nullptr) {
            engine::log::error("GameWindow: the tower result window cannot be made: the level ends");
            window.CloseWindow();
            return;
        }
        // The finish sprite comes from window.game, so the opening is filled before the play
        // window closes; without a game the sprite is null.
        result->Open({.finishSprite = window.game ? window.game->GetFinishSprite() : nullptr,
                      .card = win.card,
                      .nextDistance = win.nextDistance,
                      .clipCount = win.clipCount,
                      .newPiece = win.newPiece,
                      .openRewards = RewardsAction(win.rewards),
                      .hasPiece = win.hasPiece,
                      .info = win.tower,
                      .finishCount = win.finishCount});
        window.CloseWindow();
    });
}

} // namespace VantyrGame::Games
