#pragma once

namespace VantyrGame::Games {

/// Makes the time-up window what follows a clock that ran out in every clock mode of the play
/// window (daily, tower, postcard), opened with what the mode was playing. Call once at
/// start-up; main thread.
void InstallTimeUpWindow();

} // namespace VantyrGame::Games
