#pragma once

#include "game/data/ActivityDataAsset.h"
#include "game/sdk/EventParams.h"

#include <functional>
#include <memory>
#include <string>

// The game manager's services the activity windows use, in one place. Each is safe without a
// game manager (a window built alone in a test): texts give "Error", calls do nothing, a
// rewarded ad fails and an interstitial reports back at once. Main thread only.
namespace VantyrGame::ActivityCalls {

std::string Text(int id);
void Sound(int id);
std::shared_ptr<ActivityDataAsset> Activities();
void RewardAd(const std::string& position, std::function<void(bool)> done);
void InterstitialAd(const std::string& position, std::function<void(bool)> done);
void ShowEvent(const std::string& page, const std::string& container, const std::string& action,
               const Corvane::ParamList& args = {});
void ClickEvent(const std::string& page, const std::string& container, const std::string& action,
                const Corvane::ParamList& args = {});

} // namespace VantyrGame::ActivityCalls
