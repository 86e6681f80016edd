#pragma once

#include "game/config/ActivityCFG.h"
#include "game/config/LevelCFG.h"
#include "game/core/UIListener.h"
#include "game/data/DataManager.h"
#include "game/sdk/EventParams.h"

#include <string>

// The game manager's operations the shell windows use, in one place. Each is safe without a
// game manager (tests that build a window alone): lookups give none, texts "Error", calls
// do nothing. Main thread only.
namespace VantyrGame::ShellCalls {

/// The localized text of the id; "Error" (logged) when it is missing.
std::string Text(int id);
/// The tap sound, audio id 3.
void TapSound();
void PlayBGM(int id);
void UpdateAudioState();
/// The player data; none without a game manager.
DataManager* Data();
const LevelCFGDataAsset* LevelTable();
const ActivityCFGDataAsset* ActivityTable();
void ShowEvent(const std::string& page, const std::string& container, const std::string& action,
               const Corvane::ParamList& args = {});
void ClickEvent(const std::string& page, const std::string& container, const std::string& action,
                const Corvane::ParamList& args = {});
void OpenNormalGame();
/// The daily calendar's offered months [first year, first month, last year, last month] as
/// ints, read once per run; the defaults without a scene.
ObjectArray DailyRange();
/// Opens the daily challenge's welcome; false (logged) when the window cannot be made.
bool OpenDailyWelcome();
void OpenDailyChallangeGame(const std::string& levelID);

} // namespace VantyrGame::ShellCalls
