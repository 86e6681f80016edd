#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/config/GameEnums.h"
#include "game/data/ActivityTowerData.h"
#include "game/data/DailyLevelRecords.h"
#include "game/sdk/EventParams.h"
#include "game/ui/WindowBase.h"

#include <memory>
#include <string>
#include <string_view>

namespace VantyrGame::Games {

/// What the time-up window is opened with. The opening arrays by mode: daily [DailyGame, day
/// record]; tower [Activity, Tower, tower record]; postcard [Activity, Card, chipID, piece
/// index] (the piece index tells the play window which piece to replay; without it the
/// postcard's first unfinished piece is taken).
struct ActivityOutTimesWindowOpening {
    GameType gameType = GameType::NormalGame;
    ActivityType activityType = ActivityType::Card;
    int nowCardChipID = 0;
    int pieceIndex = -1;
    std::shared_ptr<OneDayGameLevelInMonth> nowDayGameLevel;
    std::shared_ptr<ActivityTowerDataInfo> info;

    /// The array forms by mode (above): the mode elements say what the later ones are.
    static ActivityOutTimesWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The time-up window of every timed level: 60 more seconds for a rewarded ad, or a restart of
/// the level after an interstitial. Modal over the play window, whose clock stands still until
/// one of the two. Template "ActivityOutTimesWindow" (children "txt_Title", "obj_GetSeconds"
/// with "txt_GetSeconds", "obj_Restart" with "txt_Restart", and "obj_Close", shown on a
/// postcard level only). Made once by the window manager; main thread only.
class ActivityOutTimesWindow : public TypedWindow<ActivityOutTimesWindowOpening> {
public:
    engine::ComponentRef<engine::Text> txt_Title;
    engine::NodeRef obj_GetSeconds;
    engine::ComponentRef<engine::Text> txt_GetSeconds;
    engine::NodeRef obj_Restart;
    engine::ComponentRef<engine::Text> txt_Restart;
    engine::NodeRef obj_Close;
    GameType gameType = GameType::DailyGame;
    ActivityType activityType = ActivityType::Card;
    int nowCardChipID = 0;
    int pieceIndex = -1;
    std::shared_ptr<OneDayGameLevelInMonth> nowDayGameLevel;
    std::shared_ptr<ActivityTowerDataInfo> info;

    void AwakeWindow() override;
    void Open(const ActivityOutTimesWindowOpening& opening) override;

    /// The more-time button: a rewarded ad, then a minute more in the same play window.
    void OnGetSeconds();
    /// The restart button: an interstitial, then the same level from the start.
    void OnRestart();
    /// The close button of a postcard level: the level is lost, and what follows a postcard
    /// piece's level left (the postcard result window) follows.
    void OnGiveUp();

    /// The window of the active game scene, made on first request; none without a window manager.
    static ActivityOutTimesWindow* Get();

private:
    Corvane::ParamList DailyArgument() const;
    void RestartCard();
};

} // namespace VantyrGame::Games
