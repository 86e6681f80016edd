#include "PlayIds.h"
#include "PlayModes.h"
#include "engine/platform/Log.h"
#include "game/play/GameWindow.h"
#include "game/play/PostcardEnd.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/ShellText.h"
#include "game/ui/TextService.h"

namespace VantyrGame::Games {

namespace {

// A postcard piece: its levels follow one another in the window on one 180 s clock, without
// result windows in between. The third win, and a level left before it, hand over to the
// postcard result window; a clock that runs out to the time-up window.
class PostcardMode : public PlayMode {
public:
    using PlayMode::PlayMode;

    GameType Type() const override { return GameType::Activity; }
    PlayLimit Limit() const override { return PlayLimit::Clock; }

    bool Start(const GameWindowOpening& opening) override {
        window_.activityType = ActivityType::Card;
        auto activities = SavedRecord<ActivityDataAsset>();
        auto card = activities ? activities->GetCardData(opening.cardID) : nullptr;
        window_.nowCardChipLevel = card ? card->GetCardChipLevel(opening.pieceIndex) : nullptr;
        if (!window_.nowCardChipLevel) {
            engine::log::error("GameWindow: postcard " + std::to_string(opening.cardID) + " has no piece " +
                               std::to_string(opening.pieceIndex));
            return false;
        }
        window_.nowGameLevel = window_.nowCardChipLevel->GetNowGameLevel();
        return window_.StartTimedLevel();
    }

    // The tile's level of three, as a tower floor's: left as it was, the name would be the last
    // mode's or the template's, in whatever language that was.
    bool ShowLevelInfo() override {
        const int level = window_.nowCardChipLevel->finishCount + 1;
        window_.UpdateLevelName(FormatText(Texts().Get(TextIds::LevelName), {std::to_string(level)}));
        window_.ShowLevelProgress(std::to_string(level) + "/3");
        return true;
    }

    void OnWrongTap() override { window_.RedeceGameTime(LevelClock::kPenaltySeconds); }

    void OnOutOfTime() override { HandOverTimeUp(window_); }

    void OnCompleted() override {
        ActivityCardChipData& piece = *window_.nowCardChipLevel;
        piece.AddFinishCount();
        if (piece.GetIsCardChipCompleted()) {
            HandOverPostcardEnd(window_, EndOf(true));
            return;
        }
        window_.nowGameLevel = piece.GetNowGameLevel();
        ShowLevelInfo();
        window_.StartNextLevelInPlace();
    }

    void OnLeave() override { HandOverPostcardEnd(window_, EndOf(false)); }

private:
    PostcardEnd EndOf(bool isWin) const {
        return {.cardID = window_.nowWindowPar.cardID,
                .pieceIndex = window_.nowWindowPar.pieceIndex,
                .isWin = isWin,
                .levelID = window_.nowGameLevel ? window_.nowGameLevel->levelID : std::string()};
    }
};

} // namespace

std::unique_ptr<PlayMode> MakePostcardMode(GameWindow& window) {
    return std::make_unique<PostcardMode>(window);
}

} // namespace VantyrGame::Games
