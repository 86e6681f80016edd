/*
 * Ends a postcard level by closing the play window and opening the result window with the level
 * id, the win flag and the card tile. InstallPostcardHandOver registers that step with the play
 * code and so has to run before a postcard ends.
 */
#include "game/activity/PostcardHandOver.h"

#include "engine/platform/Log.h"
#include "game/activity/ActivitySettleWindow.h"
#include "game/play/GameWindow.h"
#include "game/play/PostcardEnd.h"

namespace VantyrGame::Games {

void ShowPostcardEnd(GameWindow& window, const PostcardEnd& end) {
    // The play window goes first: the result window opens over the postcard window.
    window.CloseWindow();
    ActivitySettleWindow* result = ActivitySettleWindow::Get();
    if (result == nullptr) {
        engine::log::error(
            "GameWindow: the postcard result window cannot be made: back to the postcard window");
        return;
    }
    result->Open({.levelID = end.levelID, .isWin = end.isWin, .cardTile = end.CardTile()});
}

void InstallPostcardHandOver() {
    SetPostcardEndHandOver(ShowPostcardEnd);
}

} // namespace VantyrGame::Games
