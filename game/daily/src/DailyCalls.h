#pragma once

#include "game/config/DailyChallangeCFG.h"
#include "game/data/DailyLevelRecords.h"
#include "game/data/NewGuideDataAsset.h"
#include "game/data/PlayerDataAsset.h"
#include "game/data/PlayerSpecialFlags.h"
#include "game/sdk/EventParams.h"

#include <memory>
#include <string>

// The game manager's services the daily calendar and windows use, in one place. Each is safe
// without a game manager (a page built alone in a test): lookups give none, texts "Error",
// calls do nothing. Main thread only.
namespace VantyrGame::DailyCalls {

std::string Text(int id);
void Sound(int id);
void PlayBGM(int id);
std::shared_ptr<PlayerDataAsset> Player();
std::shared_ptr<GameDataAsset> Levels();
std::shared_ptr<NewGuideDataAsset> Guide();
const DailyChallangeCFGDataAsset* DailyTable();
void ShowEvent(const std::string& page, const std::string& container, const std::string& action,
               const Corvane::ParamList& args = {});
void ClickEvent(const std::string& page, const std::string& container, const std::string& action,
                const Corvane::ParamList& args = {});
void TaskEvent(const std::string& page, const std::string& container, const std::string& action, bool status,
               const Corvane::ParamList& args = {});
void OpenDailyChallangeGame(const std::string& levelID);

} // namespace VantyrGame::DailyCalls
