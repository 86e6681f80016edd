#pragma once

#include <functional>
#include <string>

namespace VantyrGame::Games {

class GameWindow;

/// How a postcard piece's run in the play window ended: its third level won, or a level left
/// or lost before that. A plain value made by the postcard rules.
struct PostcardEnd {
    /// The postcard the piece belongs to.
    int cardID = -1;
    /// The piece's index on its postcard.
    int pieceIndex = -1;
    /// The piece is complete: its third level was won.
    bool isWin = false;
    /// The level that was won last, left or lost.
    std::string levelID;

    /// "<cardID>_<pieceIndex>", the form the postcard result window reads.
    std::string CardTile() const { return std::to_string(cardID) + "_" + std::to_string(pieceIndex); }
};

/// What follows the end of a postcard piece's run (the postcard result window of a layer
/// above); it gets the play window, still open, and the end. Main thread.
using PostcardEndHandOver = std::function<void(GameWindow&, const PostcardEnd&)>;

/// Installs the hand-over of a postcard piece's end; an empty one goes back to closing the play
/// window. Call at start-up; main thread.
void SetPostcardEndHandOver(PostcardEndHandOver handOver);

/// A postcard piece's run in `window` ended: the installed hand-over, else the window closes.
/// Main thread.
void HandOverPostcardEnd(GameWindow& window, const PostcardEnd& end);

} // namespace VantyrGame::Games
