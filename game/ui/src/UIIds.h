#pragma once

// The localization and audio table ids the shell windows use, by what they are for.
namespace VantyrGame {

namespace TextIds {
inline constexpr int DailyChallenge = 2;
/// "{0} {1}", a month's name and a day; the month names follow it, January at 3 + 1.
inline constexpr int DateFormat = 3;
inline constexpr int Play = 16;
inline constexpr int Completed = 17;
inline constexpr int Continue = 18;
inline constexpr int Home = 24;
inline constexpr int Daily = 25;
inline constexpr int Awards = 26;
inline constexpr int Sound = 32;
inline constexpr int Vibration = 33;
inline constexpr int HowToPlay = 36;
inline constexpr int GameTitle = 1001;
/// "Level {0}", the level name with its number.
inline constexpr int LevelName = 1002;
inline constexpr int NextGift = 1005;
inline constexpr int Music = 1015;
inline constexpr int Close = 1016;
inline constexpr int ComingSoon = 1031;
inline constexpr int Settings = 1032;
/// The no-network notice for content that arrived damaged: its title and its message.
inline constexpr int ContentNotLoadedTitle = 1033;
inline constexpr int ContentNotLoadedMessage = 1034;
/// The notices of a full device, another storage fault and refused content: title, message.
inline constexpr int StorageFullTitle = 1201;
inline constexpr int StorageFullMessage = 1202;
inline constexpr int StorageFaultTitle = 1203;
inline constexpr int StorageFaultMessage = 1204;
inline constexpr int ContentRefusedTitle = 1205;
inline constexpr int ContentRefusedMessage = 1206;
} // namespace TextIds

namespace SoundIds {
inline constexpr int HomeMusic = 1;
/// Every button's tap.
inline constexpr int Tap = 3;
} // namespace SoundIds

} // namespace VantyrGame
