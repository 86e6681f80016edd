/*
 * Passes the activity windows' requests for text, sound, save data, ads and analytics on to the
 * game manager. Each function asks for the manager anew and tests it for null, so no pointer is
 * kept between calls. The two ad functions take over the callback by move and hand it to the SDK
 * manager, or answer it themselves when there is no manager.
 */
#include "ActivityCalls.h"

#include "game/core/GameManager.h"

namespace VantyrGame::ActivityCalls {

std::string Text(int id) {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->GetLocalizationText(id).text : std::string("Error");
}

void Sound(int id) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->PlayAudio(id);
    }
}

std::shared_ptr<ActivityDataAsset> Activities() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->GetDataManager().GetSaveDataAsset<ActivityDataAsset>() : nullptr;
}

void RewardAd(const std::string& position, std::function<void(bool)> done) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->GetSDKManager().PlayRewardAd(std::move(done), position);
    } else if (done) {
        // The callback is tested first because calling an empty std::function throws. False tells
        // the caller that no reward was earned.
        done(false);
    }
}

void InterstitialAd(const std::string& position, std::function<void(bool)> done) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->GetSDKManager().PlayInterstialAd(std::move(done), position);
    } else if (done) {
        // Answers true, unlike the rewarded ad, so work that waits for the interstitial to end can
        // go on.
        done(true);
    }
}

void ShowEvent(const std::string& page, const std::string& container, const std::string& action,
               const Corvane::ParamList& args) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->GetSDKManager().LogShowEventWithPage(page, container, action, args);
    }
}

void ClickEvent(const std::string& page, const std::string& container, const std::string& action,
                const Corvane::ParamList& args) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->GetSDKManager().LogClickEventWithPage(page, container, action, args);
    }
}

} // namespace VantyrGame::ActivityCalls
