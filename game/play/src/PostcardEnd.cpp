/*
 * Passes a finished or abandoned postcard piece to the installed hand-over, which then decides
 * what happens to the window. With none installed, it logs the piece and closes the window, so the
 * level still ends.
 */
#include "game/play/PostcardEnd.h"

#include "engine/platform/Log.h"
#include "game/play/GameWindow.h"

namespace VantyrGame::Games {

namespace {
PostcardEndHandOver& Installed() {
    static PostcardEndHandOver handOver;
    return handOver;
}
} // namespace

void SetPostcardEndHandOver(PostcardEndHandOver handOver) {
    Installed() = std::move(handOver);
}

void HandOverPostcardEnd(GameWindow& window, const PostcardEnd& end) {
    if (const PostcardEndHandOver& handOver = Installed()) {
        handOver(window, end);
        return;
    }
    engine::log::warning("GameWindow: postcard piece " + end.CardTile() +
                         " ended and no postcard result window follows: the level ends");
    window.CloseWindow();
}

} // namespace VantyrGame::Games
