/*
 * Runs one floor of the tower activity in the play window. Start finds the current floor and its
 * level and puts them in the window, where the other methods read them, so they need a successful
 * Start. Wrong taps cost time on the clock, and running out hands over to the time-up window. A
 * win is counted on the floor, its distances and rewards are worked out for the log, and the
 * window closes after the win sequence.
 */
#include "PlayIds.h"
#include "PlayModes.h"
#include "engine/platform/Log.h"
#include "engine/platform/TextFormat.h"
#include "game/play/GameWindow.h"
#include "game/play/RewardsGetWindow.h"
#include "game/ui/GameServices.h"
#include "game/ui/ShellText.h"

namespace VantyrGame::Games {

namespace {

// The second comma-separated field of a reward text ("kind,amount"); empty when it has none.
std::string SecondField(const std::string& text) {
    // For "1,25,7" the commas are at 1 and 4, so 2 characters from position 2 give "25". For
    // "1,25" the second search finds nothing, and the huge length that results is cut by substr at
    // the end of the text. "7" gives an empty string.
    const auto comma = text.find(',');
    if (comma == std::string::npos) {
        return {};
    }
    return text.substr(comma + 1, text.find(',', comma + 1) - comma - 1);
}

// A floor of the tower activity: its next level on 180 s; a won floor earns its rewards. The
// tower result and time-up windows come with the tower screens: until then a win and a
// timed-out level close the window.
class TowerMode : public PlayMode {
public:
    using PlayMode::PlayMode;

    GameType Type() const override { return GameType::Activity; }
    PlayLimit Limit() const override { return PlayLimit::Clock; }

    bool Start(const GameWindowOpening& opening) override {
        window_.activityType = ActivityType::Tower;
        // Stored before the floor is looked up, because OnCompleted asks this object for distances
        // and piece counts later.
        window_.towerDataInfo = opening.tower;
        window_.nowTowerLevel =
            window_.towerDataInfo ? window_.towerDataInfo->GetNowActivityTower() : nullptr;
        // Covers both an opening without tower data and a tower with no current floor; returning
        // false reports that the level did not start.
        if (!window_.nowTowerLevel) {
            engine::log::error("GameWindow: the tower activity has no floor left to play");
            return false;
        }
        window_.nowGameLevel = window_.nowTowerLevel->GetNowGameLevel();
        return window_.StartTimedLevel();
    }

    bool ShowLevelInfo() override {
        // Dereferenced without a check, which relies on Start having refused a missing floor.
        const ActivityTowerData& floor = *window_.nowTowerLevel;
        window_.UpdateLevelName(
            FormatText(Services().Text(TextIds::LevelName), {std::to_string(floor.towerOrdor)}));
        // finishCount holds the levels already won, so the one being played is one more: with none
        // won the text is "1/3".
        window_.ShowLevelProgress(std::to_string(floor.finishCount + 1) + "/3");
        return true;
    }

    void OnWrongTap() override { window_.RedeceGameTime(LevelClock::kPenaltySeconds); }

    void OnOutOfTime() override { HandOverTimeUp(window_); }

    void OnCompleted() override {
        ActivityTowerData& floor = *window_.nowTowerLevel;
        // Comes first because the completion check and the logged count below must include this
        // win.
        floor.AddFinishCount();
        const std::string& towerID = floor.towerID;
        window_.nextDistance = window_.towerDataInfo->GetNextClipDistance(towerID);
        const int clipCount = window_.towerDataInfo->GetNowClipCount(towerID);
        const bool hasPiece = !floor.clipRewards.empty();
        const ActivityCFGDataAsset* table = Services().ActivityTable();
        // Used only to name the postcard in the log, so a missing table just drops that part.
        const ActivityCardItemCFG* piece = table != nullptr ? floor.GetCardClipInfo(*table) : nullptr;
        bool newPiece = false;
        RewardList rewards;
        // Rewards are listed only for the win that completes the floor; earlier wins leave the
        // list empty and the log says "none".
        if (floor.GetIsTowerCompleted()) {
            if (hasPiece) {
                newPiece = true;
                // The field is compared as text, so only exactly "4" matches, and the entry always
                // has a count of 1.
                if (SecondField(floor.clipRewards) == "4") {
                    rewards.emplace_back(static_cast<int>(RewardType::PostcardPiece), 1);
                }
            }
            if (!floor.normalRewards.empty()) {
                const std::string hints = SecondField(floor.normalRewards);
                rewards.emplace_back(static_cast<int>(RewardType::Hints),
                                     engine::text::parseDecimalInt32(hints).value_or(0));
            }
        }
        std::string granted;
        for (const auto& [type, count] : rewards) {
            granted += " {" + std::to_string(type) + ": " + std::to_string(count) + "}";
        }
        engine::log::info("GameWindow: tower floor " + std::to_string(floor.towerOrdor) + " won " +
                          std::to_string(floor.finishCount) + "/3; next piece in " +
                          std::to_string(window_.nextDistance) + " floors, pieces " +
                          std::to_string(clipCount) +
                          (hasPiece ? newPiece ? ", a new piece" : ", a piece floor" : "") +
                          (piece != nullptr ? " of postcard " + std::to_string(piece->cardId) : "") +
                          "; rewards" + (granted.empty() ? " none" : granted));
        // The hand-over may run later, when the window could be gone, so it holds a checked
        // reference and not this.
        window_.WinThenHandOver("ActivityCompleted", [self = engine::ComponentRef<GameWindow>(&window_)] {
            engine::log::warning("GameWindow: the tower result window is not available yet");
            if (self) {
                self->CloseWindow();
            }
        });
    }
};

} // namespace

std::unique_ptr<PlayMode> MakeTowerMode(GameWindow& window) {
    return std::make_unique<TowerMode>(window);
}

} // namespace VantyrGame::Games
