#pragma once

namespace VantyrGame::Games {

class GameWindow;
struct PostcardEnd;

/// Makes the postcard result window what follows a postcard piece's run in the play window:
/// the play window closes and the result window opens, won after the piece's third level, not
/// won when a level was left; the postcard window stays open underneath. Call once at
/// start-up; main thread.
void InstallPostcardHandOver();

/// Opens the postcard result window for the run of `window` that ended, then closes the play
/// window; without a result window the play window only closes (logged). Main thread.
void ShowPostcardEnd(GameWindow& window, const PostcardEnd& end);

} // namespace VantyrGame::Games
