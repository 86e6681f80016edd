#pragma once

// The localization ids of the dialogs the game manager opens, by what they are for.
namespace VantyrGame::TextIds {

inline constexpr int RestartTitle = 20;
inline constexpr int RestartContent = 21;
inline constexpr int Restart = 22;
inline constexpr int QuitTitle = 37;
inline constexpr int QuitContent = 38;
inline constexpr int Quit = 39;
inline constexpr int LeaveLevel = 1011;
inline constexpr int Stay = 1012;
inline constexpr int Leave = 1013;
/// The message that the progress could not be saved: on a full device, or for another fault.
inline constexpr int SaveFailedDeviceFull = 1207;
inline constexpr int SaveFailedStorage = 1208;

} // namespace VantyrGame::TextIds
