#pragma once

#include "game/config/ActivityCFG.h"
#include "game/config/DailyChallangeCFG.h"
#include "game/config/GameEnums.h"
#include "game/config/LevelCFG.h"
#include "game/data/ActivityDataAsset.h"
#include "game/data/DailyLevelRecords.h"
#include "game/data/NewGuideDataAsset.h"
#include "game/data/PlayerDataAsset.h"
#include "game/sdk/EventParams.h"

#include <functional>
#include <memory>
#include <string>

// The game manager's services the play windows use, each safe without a game manager (a
// window built alone in a test): lookups give none, texts "Error", calls do nothing, and ads
// report failure. Main thread only.
namespace VantyrGame::Games::PlayCalls {

std::string Text(int id);
void Sound(int id);
void PlayBGM(int id);
void StopBGM();
void Vibrate(bool success);
std::shared_ptr<PlayerDataAsset> Player();
std::shared_ptr<GameDataAsset> Levels();
std::shared_ptr<NewGuideDataAsset> Guide();
std::shared_ptr<ActivityDataAsset> Activities();
const LevelCFGDataAsset* LevelTable();
const DailyChallangeCFGDataAsset* DailyTable();
const ActivityCFGDataAsset* ActivityTable();
bool IsShowCheat();
void RewardAd(const std::string& position, std::function<void(bool)> done);
void InterstitialAd(const std::string& position, std::function<void(bool)> done);
void ShowEvent(const std::string& page, const std::string& container, const std::string& action,
               const Corvane::ParamList& args = {});
void ClickEvent(const std::string& page, const std::string& container, const std::string& action,
                const Corvane::ParamList& args = {});
void TaskEvent(const std::string& page, const std::string& container, const std::string& action, bool status,
               const Corvane::ParamList& args = {});
void OpenNormalGame();
void OpenConfirmWindow(std::function<void()> onConfirm, int from);
/// Opens the main window on its home page and refreshes it.
void ShowHome();
void ShakeEffect(float stayTime, float shakeTime);

} // namespace VantyrGame::Games::PlayCalls
