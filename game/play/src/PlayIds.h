#pragma once

// The localization and audio table ids the play windows use, by what they are for.
namespace VantyrGame::Games {

namespace TextIds {
inline constexpr int Continue = 18;
inline constexpr int TryAgain = 19;
inline constexpr int Restart = 22;
inline constexpr int Home = 24;
inline constexpr int WinTitle = 50;
inline constexpr int Collect = 52;
inline constexpr int NextLevel = 109;
/// "Level {0}", the level name with its number.
inline constexpr int LevelName = 1002;
/// A tower level's title: "Floor {0} · {1}/3", the floor and its level of three.
inline constexpr int TowerLevelName = 1323;
/// A daily turn's title: "{0} · {1}/3", the day as a date names it and the turn of three.
inline constexpr int DailyTurnName = 1324;
inline constexpr int NextGift = 1005;
inline constexpr int GiftTitle = 1006;
inline constexpr int Reward = 1007;
inline constexpr int OutOfLivesTitle = 1009;
inline constexpr int GetLives = 1010;
inline constexpr int CollectWithAd = 1014;
/// The idle finger's tip.
inline constexpr int IdleTip = 1022;
/// The undo button's notes: nothing to take back, no use left.
inline constexpr int NothingToUndo = 1325;
inline constexpr int NoUndoLeft = 1326;
/// The tutorial's level name, its hint-button lesson and its skip button.
inline constexpr int TutorialName = 1101;
inline constexpr int TutorialHintLesson = 1102;
inline constexpr int TutorialSkip = 1103;
} // namespace TextIds

namespace SoundIds {
inline constexpr int HomeMusic = 1;
inline constexpr int LevelMusic = 2;
/// Every button's tap.
inline constexpr int Tap = 3;
inline constexpr int WrongTap = 4;
inline constexpr int HintShown = 5;
inline constexpr int ResultWindow = 6;
inline constexpr int ClockWarning = 7;
/// Out of lives or out of time.
inline constexpr int LevelLost = 8;
inline constexpr int RewardsWindow = 9;
/// The n-th find of a level, n from 1.
constexpr int Find(int n) {
    return 10 + n;
}
/// The completion flash of found-counter marker `index` (from 0): the finds' sounds again.
constexpr int CompletionFlash(int index) {
    return Find(index + 1);
}
} // namespace SoundIds

} // namespace VantyrGame::Games
