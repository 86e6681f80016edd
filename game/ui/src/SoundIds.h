#pragma once

// The audio table ids the shell windows play.
namespace VantyrGame::SoundIds {

/// Every button's tap.
inline constexpr int Tap = 3;

} // namespace VantyrGame::SoundIds
