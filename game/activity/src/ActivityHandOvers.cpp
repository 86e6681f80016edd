/*
 * Connects the play window's expired clock to the time-up window. The installed handler copies the
 * level's identity out of the play window through OpeningOf, because a restart needs to know which
 * level to open again. Which fields are filled depends on the mode.
 */
#include "game/activity/ActivityHandOvers.h"

#include "engine/platform/Log.h"
#include "game/activity/ActivityOutTimesWindow.h"
#include "game/play/GameWindow.h"
#include "game/play/PlayMode.h"

namespace VantyrGame::Games {

namespace {

// What the time-up window needs to give the level more time or to restart it.
ActivityOutTimesWindowOpening OpeningOf(const GameWindow& window) {
    ActivityOutTimesWindowOpening opening;
    opening.gameType = window.gameType;
    opening.activityType = window.activityType;
    if (window.gameType == GameType::DailyGame) {
        opening.nowDayGameLevel = window.nowDayLevel;
    } else if (window.activityType == ActivityType::Tower) {
        opening.info = window.towerDataInfo;
    } else {
        // Without a chip level at hand, the card id the play window was opened with takes its
        // place.
        opening.nowCardChipID =
            window.nowCardChipLevel ? window.nowCardChipLevel->chipID : window.nowWindowPar.cardID;
        opening.pieceIndex = window.nowWindowPar.pieceIndex;
    }
    return opening;
}

} // namespace

void InstallTimeUpWindow() {
    SetTimeUpHandOver([](GameWindow& window) {
        if (ActivityOutTimesWindow* timeUp = ActivityOutTimesWindow::Get()) {
            timeUp->Open(OpeningOf(window));
            return;
        }
        // With no window to offer more time or a restart, the level is ended instead of being left
        // with its clock run out.
        engine::log::error("GameWindow: out of time and the time-up window cannot be made: the level ends");
        window.CloseNextFrame();
    });
}

} // namespace VantyrGame::Games
