#pragma once

#include "game/config/ActivityCFG.h"
#include "game/data/ActivityTowerData.h"
#include "game/play/RewardsGetWindow.h"

#include <functional>
#include <memory>

namespace VantyrGame::Games {

class GameWindow;

/// What a won tower level leaves for the tower result window: the floor's progress and piece
/// position and what the win earned. A plain value made by the tower rules at the win.
struct TowerWin {
    /// The tower activity record the floor belongs to.
    std::shared_ptr<ActivityTowerDataInfo> tower;
    /// The postcard whose pieces the tower awards; none when the postcard table lacks it.
    const ActivityCardItemCFG* card = nullptr;
    /// Floors from the won floor to the next piece floor; -1 when none lies above.
    int nextDistance = -1;
    /// The won floor's piece position on its postcard: pieces earned before it, 0..3.
    int clipCount = 0;
    /// The floor carries a postcard piece.
    bool hasPiece = false;
    /// The floor was completed by this win and carries a piece: a piece earned now.
    bool newPiece = false;
    /// The floor's levels won, after this win.
    int finishCount = 0;
    /// The rewards of a floor completed now: {Hints: n} and {PostcardPiece: 1}; empty otherwise.
    RewardList rewards;
};

/// What follows a won tower level once its win sequence and interstitial are over (the tower
/// result window of a layer above); it gets the play window and the win. Main thread.
using TowerWinHandOver = std::function<void(GameWindow&, const TowerWin&)>;

/// Installs the hand-over of a won tower level; an empty one goes back to closing the play
/// window (the rewards then stay unclaimed). Call at start-up; main thread.
void SetTowerWinHandOver(TowerWinHandOver handOver);

/// A tower level of `window` was won and its sequence is over: the installed hand-over, else
/// the window closes. Main thread.
void HandOverTowerWin(GameWindow& window, const TowerWin& win);

/// The second comma-separated field of a reward text ("kind,amount"); empty when it has none.
std::string RewardAmountField(const std::string& text);

/// The win of the tower floor `floor` of `tower` just counted (its `finishCount` already
/// raised): distances, piece position and, for a floor complete now, its rewards. `cards` is
/// the table of postcards (none: no postcard). Stateless.
TowerWin TowerWinOf(const std::shared_ptr<ActivityTowerDataInfo>& tower, const ActivityTowerData& floor,
                    const ActivityCFGDataAsset* cards);

} // namespace VantyrGame::Games
