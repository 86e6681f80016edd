/*
 * Offers the player a way on when a level's time has run out: more time for a rewarded ad, a
 * restart, or, for a postcard piece, giving up. Open stores what the current mode needs, and the
 * button handlers later choose their path from the stored game and activity types. More time waits
 * for the ad to succeed, whereas a restart goes ahead whatever the ad reports. The play window is
 * looked up again in each callback, since an ad may take a while to report back.
 */
#include "game/activity/ActivityOutTimesWindow.h"

#include "engine/platform/Log.h"
#include "engine/scene/Bind.h"
#include "game/data/ActivityCardData.h"
#include "game/play/GameWindow.h"
#include "game/play/PlayMode.h"
#include "game/ui/AdService.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/Path.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/WindowLookup.h"

#include <optional>

namespace VantyrGame::Games {

namespace {
constexpr int TitleText = 1019;
constexpr int GetSecondsText = 1020;
// The same ids as TextIds::TryAgain and SoundIds::Tap in ActivityIds.h, so a renumbered table
// entry has to be changed in both places.
constexpr int RestartText = 19;
constexpr int TapSound = 3;
} // namespace

ActivityOutTimesWindow* ActivityOutTimesWindow::Get() {
    static engine::ComponentRef<ActivityOutTimesWindow> cached;
    return FindOrCreateWindow(cached, Path::activityOutTimesWindow);
}

void ActivityOutTimesWindow::AwakeWindow() {
    engine::Node& root = node();
    txt_Title.reset(&engine::bindChild<engine::Text>(root, "txt_Title"));
    obj_GetSeconds = &engine::bindChild<engine::Node>(root, "obj_GetSeconds");
    txt_GetSeconds.reset(&engine::bindChild<engine::Text>(root, "txt_GetSeconds"));
    obj_Restart = &engine::bindChild<engine::Node>(root, "obj_Restart");
    txt_Restart.reset(&engine::bindChild<engine::Text>(root, "txt_Restart"));
    obj_Close = &engine::bindChild<engine::Node>(root, "obj_Close");
    txt_Title->setText(Texts().Get(TitleText));
    txt_GetSeconds->setText(Texts().Get(GetSecondsText));
    txt_Restart->setText(Texts().Get(RestartText));
    OnClick(*obj_GetSeconds, [this](const engine::PointerEvent&, const ObjectArray&) { OnGetSeconds(); });
    OnClick(*obj_Restart, [this](const engine::PointerEvent&, const ObjectArray&) { OnRestart(); });
    OnClick(*obj_Close, [this](const engine::PointerEvent&, const ObjectArray&) { OnGiveUp(); });
}

// The array's layout depends on its leading values. An activity is followed by its type, then
// either a postcard id with an optional piece index or the tower's info; a daily game is followed
// by its level. Other game types read nothing more.
ActivityOutTimesWindowOpening ActivityOutTimesWindowOpening::FromArray(const ObjectArray& par,
                                                                       std::string_view window) {
    ActivityOutTimesWindowOpening opening;
    OpeningReader reader(par, window);
    reader.Read(opening.gameType);
    if (opening.gameType == GameType::Activity) {
        reader.Read(opening.activityType);
        if (opening.activityType == ActivityType::Card) {
            std::optional<int> piece;
            reader.Read(opening.nowCardChipID).ReadIfPresent(piece);
            // -1 stands for a piece the caller did not name; RestartCard then looks one up.
            opening.pieceIndex = piece.value_or(-1);
        } else {
            reader.Read(opening.info);
        }
    } else if (opening.gameType == GameType::DailyGame) {
        reader.Read(opening.nowDayGameLevel);
    }
    return opening;
}

// Only the fields of the opened mode are written, and the others keep what an earlier opening left
// there. Code reading them has to check the game type first, as OnRestart does.
void ActivityOutTimesWindow::Open(const ActivityOutTimesWindowOpening& opening) {
    ShowWindow();
    gameType = opening.gameType;
    // A postcard piece may be given up for now: its result window offers a replay or the way
    // back to the postcard. The other modes keep only more time and the restart.
    obj_Close->setActive(gameType == GameType::Activity && opening.activityType == ActivityType::Card);
    if (gameType == GameType::Activity) {
        activityType = opening.activityType;
        if (activityType == ActivityType::Card) {
            nowCardChipID = opening.nowCardChipID;
            pieceIndex = opening.pieceIndex;
        } else {
            info = opening.info;
        }
    } else if (gameType == GameType::DailyGame) {
        nowDayGameLevel = opening.nowDayGameLevel;
        Analytics().ShowEvent("game_fail_daily", "window", "show", DailyArgument());
    }
}

// The id and the finish count are joined without a separator: level "12" finished 3 times gives
// "123". Without a daily level the value is empty.
Corvane::ParamList ActivityOutTimesWindow::DailyArgument() const {
    const std::string daily = nowDayGameLevel
                                  ? nowDayGameLevel->levelID + std::to_string(nowDayGameLevel->finishCount)
                                  : std::string();
    return {{{"daily", daily}}};
}

void ActivityOutTimesWindow::OnGetSeconds() {
    Sounds().Play(TapSound);
    const bool daily = gameType == GameType::DailyGame;
    // The window may be gone by the time the ad reports back, so the callback checks this
    // reference before touching it.
    const engine::ComponentRef<ActivityOutTimesWindow> self(this);
    Ads().RewardAd(daily ? "DailyGetTimes" : "", [self, daily](bool success) {
        // A failed or refused ad gives nothing: the window stays for another try or a restart.
        if (!success || !self) {
            return;
        }
        if (GameWindow* play = GameWindow::Get()) {
            play->GetTimes();
        }
        self->CloseWindow();
        if (daily) {
            Analytics().ClickEvent("game_fail_daily", "content", "get_more_time", self->DailyArgument());
        }
    });
}

// The window closes without waiting for the ad, so the callbacks capture the tower, level or piece
// by value and do not use this window. Their bool is ignored: a level restarts even when no ad was
// shown.
void ActivityOutTimesWindow::OnRestart() {
    Sounds().Play(TapSound);
    if (gameType == GameType::Activity && activityType == ActivityType::Tower) {
        Ads().InterstitialAd("ActivityGameRestartTower", [tower = info](bool) {
            if (GameWindow* play = GameWindow::Get()) {
                play->Open(GameWindowOpening::Tower(tower));
            }
        });
    } else if (gameType == GameType::Activity) {
        RestartCard();
    } else if (gameType == GameType::DailyGame) {
        const std::string levelID = nowDayGameLevel ? nowDayGameLevel->levelID : std::string();
        engine::log::info(std::string(GameTypeName(gameType)) + " " + levelID);
        Ads().InterstitialAd("DailyGameRestart", [levelID](bool) {
            if (GameWindow* play = GameWindow::Get()) {
                play->Open(GameWindowOpening::Daily(levelID));
            }
            Analytics().ClickEvent("game_fail_daily", "content", "restart");
        });
    }
    CloseWindow();
}

// Leaving is left to the current play mode, which knows what comes next. Without a play window or
// a mode, the tap only closes this window.
void ActivityOutTimesWindow::OnGiveUp() {
    Sounds().Play(TapSound);
    CloseWindow();
    if (GameWindow* play = GameWindow::Get(); play != nullptr && play->Mode() != nullptr) {
        play->Mode()->OnLeave();
    }
}

void ActivityOutTimesWindow::RestartCard() {
    // The play window plays a postcard level by card id and piece index; a piece's chipID is
    // its postcard's id, and the piece is the one the clock ran out on.
    int piece = pieceIndex;
    // With no piece named at opening, the saved record supplies the postcard's first unfinished
    // one.
    if (piece < 0) {
        auto activities = SavedRecord<ActivityDataAsset>();
        auto card = activities ? activities->GetCardData(nowCardChipID) : nullptr;
        piece = card ? card->GetFirstUnFInsih() : -1;
    }
    Ads().InterstitialAd("ActivityGameRestartCard", [card = nowCardChipID, piece](bool) {
        if (GameWindow* play = GameWindow::Get()) {
            play->Open(GameWindowOpening::Postcard(card, piece));
        }
    });
}

} // namespace VantyrGame::Games
