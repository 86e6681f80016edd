#include "PlayIds.h"
#include "PlayModes.h"
#include "engine/platform/Log.h"
#include "game/config/DailyChallangeCFG.h"
#include "game/play/GameWindow.h"
#include "game/play/LevelRewards.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/RecordService.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/ShellText.h"
#include "game/ui/TextService.h"
#include "game/ui/TimeTexts.h"

#include <cstdlib>

namespace VantyrGame::Games {

namespace {

// A day of the daily challenge: the day's next level on 180 s; its template comes from the
// daily table. The daily result window is the daily layer's, which keeps these rules and hands a
// won turn to it; on these rules alone a win closes the window. A clock that runs out goes to
// the time-up hand-over.
class DailyMode : public PlayMode {
public:
    using PlayMode::PlayMode;

    GameType Type() const override { return GameType::DailyGame; }
    PlayLimit Limit() const override { return PlayLimit::Clock; }
    std::string AnalyticsPage() const override { return "game_daily"; }

    bool Start(const GameWindowOpening& opening) override {
        const std::string& dayID = opening.dayID;
        auto levels = SavedRecord<GameDataAsset>();
        window_.nowDayLevel = levels ? levels->GetDailyLevelData(dayID) : nullptr;
        const DailyChallangeCFGDataAsset* daily = Records().DailyTable();
        if (!window_.nowDayLevel || !window_.nowDayLevel->nowGameLevel || daily == nullptr) {
            engine::log::error("GameWindow: no daily record or daily table for '" + dayID + "'");
            return false;
        }
        window_.nowGameLevel = window_.nowDayLevel->nowGameLevel;
        Analytics().ShowEvent(AnalyticsPage(), "window", "show",
                              {{{"level", window_.nowGameLevel->levelID}}});
        window_.clock.Reset();
        // Until the template says how many spots it has, the record's count stands in.
        window_.targetScore = window_.nowGameLevel->totalScore;
        window_.game->CloseGame();
        window_.isGamePlaying = true;
        const int turn = window_.nowDayLevel->finishCount;
        window_.nowGameLevel->SetGameType(daily->GetDailyChallangeType(dayID, turn));
        window_.LoadTemplate(daily->GetDailyChallangeResName(dayID, turn));
        return true;
    }

    bool ShowLevelInfo() override {
        // The day's id is its date, yyyyMMdd.
        const std::string& day = window_.nowDayLevel->levelID;
        const int month = day.size() == 8 ? std::atoi(day.substr(4, 2).c_str()) : 0;
        const int dayOfMonth = day.size() == 8 ? std::atoi(day.substr(6, 2).c_str()) : 0;
        window_.UpdateLevelName(FormatText(
            Texts().Get(TextIds::DailyTurnName),
            {DayOfMonthText(month, dayOfMonth), std::to_string(window_.nowDayLevel->finishCount + 1)}));
        return true;
    }

    void OnWrongTap() override { window_.RedeceGameTime(LevelClock::kPenaltySeconds); }

    // The day and the turn: a day's three levels share the day's id.
    std::string WrongTapLevel() const override {
        return window_.nowDayLevel->levelID + std::to_string(window_.nowDayLevel->finishCount);
    }

    void OnOutOfTime() override { HandOverTimeUp(window_); }

    void OnCompleted() override {
        if (window_.playerDataAsset) {
            ++window_.playerDataAsset->completedGameCount;
            // The gift is the player's before the interstitial and the result window show it.
            GrantGiftIfEarned(*window_.playerDataAsset);
        }
        window_.nowDayLevel->AddFinishCount();
        window_.WinThenHandOver("DailyCompleted", [self = engine::ComponentRef<GameWindow>(&window_)] {
            engine::log::warning("GameWindow: the daily result window is not available yet");
            if (self) {
                self->CloseWindow();
            }
        });
    }
};

} // namespace

std::unique_ptr<PlayMode> MakeDailyMode(GameWindow& window) {
    return std::make_unique<DailyMode>(window);
}

} // namespace VantyrGame::Games
