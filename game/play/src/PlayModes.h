#pragma once

#include "game/play/PlayMode.h"

#include <memory>

// This folder's rules of each mode, one file each; `MakePlayMode` falls back to them.
namespace VantyrGame::Games {

/// The main run: three lives, the win window.
std::unique_ptr<PlayMode> MakeNormalMode(GameWindow& window);
/// A day of the daily challenge: 180 s on the clock.
std::unique_ptr<PlayMode> MakeDailyMode(GameWindow& window);
/// A postcard piece: its levels follow one another on one clock.
std::unique_ptr<PlayMode> MakePostcardMode(GameWindow& window);
/// A tower floor: 180 s on the clock, the floor's rewards.
std::unique_ptr<PlayMode> MakeTowerMode(GameWindow& window);
/// The tutorial level as the play window runs it.
std::unique_ptr<PlayMode> MakeTutorialMode(GameWindow& window);

} // namespace VantyrGame::Games
