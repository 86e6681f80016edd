/*
 * Builds the record of a won tower floor and passes it on. TowerWinOf collects the floor's state
 * and, once the floor counts as completed, its rewards, reading amounts with RewardAmountField.
 * HandOverTowerWin gives the record to the one process-wide callback kept by SetTowerWinHandOver,
 * which must be installed before a win, or the window just closes.
 */
#include "game/play/TowerWin.h"

#include "engine/platform/Log.h"
#include "engine/platform/TextFormat.h"
#include "game/play/GameWindow.h"

namespace VantyrGame::Games {

namespace {
// A function-local static is built on first use, so installing works even during static
// initialization.
TowerWinHandOver& Installed() {
    static TowerWinHandOver handOver;
    return handOver;
}
} // namespace

void SetTowerWinHandOver(TowerWinHandOver handOver) {
    Installed() = std::move(handOver);
}

void HandOverTowerWin(GameWindow& window, const TowerWin& win) {
    if (const TowerWinHandOver& handOver = Installed()) {
        handOver(window, win);
        return;
    }
    engine::log::warning(
        "GameWindow: a tower level was won and no tower result window follows: the level ends");
    window.CloseWindow();
}

std::string RewardAmountField(const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) {
        return {};
    }
    // For "7,4,9" the commas sit at 1 and 3, so one character is taken: "4". With "7,4" the second
    // find gives npos and substr clamps the huge length to the end.
    return text.substr(comma + 1, text.find(',', comma + 1) - comma - 1);
}

TowerWin TowerWinOf(const std::shared_ptr<ActivityTowerDataInfo>& tower, const ActivityTowerData& floor,
                    const ActivityCFGDataAsset* cards) {
    TowerWin win;
    win.tower = tower;
    win.nextDistance = tower ? tower->GetNextClipDistance(floor.towerID) : -1;
    win.clipCount = tower ? tower->GetNowClipCount(floor.towerID) : 0;
    win.hasPiece = !floor.clipRewards.empty();
    win.card = cards != nullptr ? floor.GetCardClipInfo(*cards) : nullptr;
    win.finishCount = floor.finishCount;
    // An uncompleted floor keeps the progress fields above but gets no rewards and no newPiece.
    if (!floor.GetIsTowerCompleted()) {
        return win;
    }
    if (win.hasPiece) {
        win.newPiece = true;
        if (RewardAmountField(floor.clipRewards) == "4") {
            win.rewards.emplace_back(static_cast<int>(RewardType::PostcardPiece), 1);
        }
    }
    if (!floor.normalRewards.empty()) {
        const std::string hints = RewardAmountField(floor.normalRewards);
        const auto amount = engine::text::parseDecimalInt32(hints);
        if (!amount) {
            engine::log::error("GameWindow: tower floor " + floor.towerID + " has the hint reward '" +
                               floor.normalRewards + "' without an amount: no hints");
        } else if (*amount > 0) {
            win.rewards.emplace_back(static_cast<int>(RewardType::Hints), *amount);
        }
    }
    return win;
}

} // namespace VantyrGame::Games
