#pragma once

// The localization and audio table ids the activity windows use, by what they are for.
namespace VantyrGame::Games {

namespace TextIds {
inline constexpr int Play = 16;
inline constexpr int Next = 18;
/// The same text on the postcard window's continue button.
inline constexpr int Continue = 18;
inline constexpr int TryAgain = 19;
inline constexpr int Restart = 22;
inline constexpr int Collect = 52;
/// Above the rewards of the postcard won window.
inline constexpr int PostcardRewards = 75;
inline constexpr int PostcardComplete = 96;
/// The postcard result window's heading after a level left or lost, and after a won piece.
inline constexpr int SoClose = 101;
inline constexpr int PieceUncovered = 102;
inline constexpr int BackToEvent = 103;
inline constexpr int HowToPlay = 36;
inline constexpr int EndsIn = 73;
inline constexpr int Locked = 74;
inline constexpr int RuleTitle = 78;
inline constexpr int RuleFirst = 79;
inline constexpr int RuleSecond = 80;
inline constexpr int RuleThird = 81;
inline constexpr int Start = 97;
inline constexpr int GotIt = 107;
inline constexpr int PreviousPage = 108;
inline constexpr int NextPage = 109;
inline constexpr int Close = 1016;
inline constexpr int NextLevel = 1017;
/// "{0} of {1} won": the floor's levels won of three.
inline constexpr int FloorWon = 1023;
inline constexpr int TimeLeft = 1024;
inline constexpr int PieceFound = 1025;
inline constexpr int ToTheTower = 1026;
/// The first page of the postcard how-to-play (the tower's is RuleFirst).
inline constexpr int PostcardRuleFirst = 1027;
/// Followed directly by the floors to the next piece.
inline constexpr int FloorsToPiece = 1028;
inline constexpr int HurryForPiece = 1029;
} // namespace TextIds

namespace SoundIds {
inline constexpr int HomeMusic = 1;
/// Every button's tap.
inline constexpr int Tap = 3;
inline constexpr int Win = 6;
inline constexpr int Reward = 9;
} // namespace SoundIds

} // namespace VantyrGame::Games
