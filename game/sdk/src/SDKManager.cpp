/*
 * Gives the game one entry point for ads, banners and analytics. Ad calls pass first through the
 * two bypass flags, then through a check that Init has created the control, and only then reach
 * OrbelSDKControl. Analytics calls go straight to CVAnalytics, so they need neither the control
 * nor Init.
 */
#include "game/sdk/SDKManager.h"

#include "engine/platform/Log.h"
#include "game/core/ExtensionTool.h"
#include "game/data/DataManager.h"
#include "game/sdk/CVAnalytics.h"

namespace VantyrGame {
namespace {

// A value that is not an int must hold a string, since std::get throws for any other alternative.
std::string valueText(const Corvane::ParamValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        return std::to_string(*number);
    }
    return std::get<std::string>(value);
}

} // namespace

// The null clock makes the control use its own default. The switch reads the player data on each
// request, so a changed setting counts at once, and missing player data means off. The lambda
// holds a reference, so the DataManager must outlive the control.
OrbelSDKControl::Environment SDKManager::EnvironmentOf(const DataManager& data) {
    return {nullptr, [&data] {
                const auto player = data.GetSaveDataAsset<PlayerDataAsset>();
                return player && player->GetIsOpenInterstialAd();
            }};
}

void SDKManager::Init(OrbelSDKControl::Environment environment) {
    control_ = std::make_unique<OrbelSDKControl>(std::move(environment));
    control_->Init();
}

// The bypass flag is tested before control_, so a bypassed reward is granted even before Init, and
// no task event is sent for it.
void SDKManager::PlayRewardAd(AdCallback adIsReward, const std::string& adDes) {
    if (isPassRewardAd) {
        if (adIsReward) {
            adIsReward(true);
        }
        return;
    }
    if (!control_) {
        engine::log::error("SDKManager: a rewarded ad was asked for before Init");
        return;
    }
    control_->ShowRewardAd(std::move(adIsReward), adDes);
}

void SDKManager::PlayInterstitialAd(AdCallback adIsReward, const std::string&) {
    if (isPassInterstitialAd || !control_) {
        // Both cases share this branch, but a deliberate bypass is no error and is not logged as
        // one.
        if (!isPassInterstitialAd) {
            engine::log::error("SDKManager: an interstitial was asked for before Init");
        }
        // An interstitial never holds the game up: the caller goes on either way.
        if (adIsReward) {
            adIsReward(true);
        }
        return;
    }
    control_->ShowInterstitiaAd(std::move(adIsReward));
}

void SDKManager::ShowBanner() {
    if (control_) {
        control_->ShowBanner();
    }
    // Logged with or without a control, so the line records the request and does not prove that a
    // banner is visible.
    engine::log::info("ShowBaner");
}

void SDKManager::HideBanner() {
    if (control_) {
        control_->HideBanner();
    }
    engine::log::info("HideBaner");
}

void SDKManager::LogPageViewBeginEventWithPage() {
    Corvane::CVAnalytics::LogPageViewBeginEventWithPage("loding", {});
}

void SDKManager::LogPageViewEndEventWithPage() {
    Corvane::CVAnalytics::LogPageViewEndEventWithPage("end", {});
}

void SDKManager::LogShowEventWithPage(const std::string& page, const std::string& container,
                                      const std::string& action, const Corvane::ParamList& args) {
    Corvane::CVAnalytics::LogShowEventWithPage(page, container, action, args);
}

void SDKManager::LogClickEventWithPage(const std::string& page, const std::string& container,
                                       const std::string& action, const Corvane::ParamList& args) {
    Corvane::CVAnalytics::LogClickEventWithPage(page, container, action, args);
}

void SDKManager::LogTaskEventWithPageNew(const std::string& page, const std::string& container,
                                         const std::string& action, bool status,
                                         const Corvane::ParamList& args) {
    Corvane::CVAnalytics::LogTaskEventWithPageNew(page, container, action, status, args);
}

// Reads the first pair of the first group and ignores the rest. For {{{"get", 12}}} the text "12"
// goes to StringToInt; an empty list or an empty first group gives 0.
int SDKManager::ReturnValue(const Corvane::ParamList& list) {
    if (list.empty() || list.front().empty()) {
        return 0;
    }
    return TesselTool::Utils::ExtensionTool::StringToInt(valueText(list.front().front().second));
}

// Lists the pairs of the first group only. A group with get = 5 and from = 2 gives "Params:
// key:get  value:5  key:from  value:2".
std::string SDKManager::GetArrListInfo(const Corvane::ParamList& arr) {
    if (arr.empty()) {
        return "";
    }
    std::string text = "Params:";
    for (const auto& [key, value] : arr.front()) {
        text += "  key:" + key + "  value:" + valueText(value);
    }
    return text;
}

} // namespace VantyrGame
