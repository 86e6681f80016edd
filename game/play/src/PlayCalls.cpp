/*
 * Forwards the play code's requests for text, sound, saved data, tables, ads, events and windows
 * to the game manager or the UI manager. Both are looked up anew on each call and may be absent.
 * Requests without a result are then dropped, while the others return a fallback, so callers need
 * no manager test of their own but must handle null data.
 */
#include "PlayCalls.h"

#include "game/core/GameManager.h"
#include "game/ui/MainUIType.h"
#include "game/ui/MainWindow.h"
#include "game/ui/UIManager.h"

namespace VantyrGame::Games::PlayCalls {

namespace {
// Nothing is cached, so a manager created or removed later is noticed on the next call.
GameManager* Manager() {
    return GameManager::Instance();
}
} // namespace

// Without a manager the visible text is the word "Error" rather than an empty string.
std::string Text(int id) {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->GetLocalizationText(id).text : std::string("Error");
}

void Sound(int id) {
    if (GameManager* manager = Manager()) {
        manager->PlayAudio(id);
    }
}

void PlayBGM(int id) {
    if (GameManager* manager = Manager()) {
        manager->PlayBGM(id);
    }
}

void StopBGM() {
    if (GameManager* manager = Manager()) {
        manager->StopBGM();
    }
}

void Vibrate(bool success) {
    if (GameManager* manager = Manager()) {
        manager->VirBrator(success);
    }
}

// Null without a manager, so the result must be tested before use; the three functions below
// follow the same rule.
std::shared_ptr<PlayerDataAsset> Player() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->GetDataManager().GetSaveDataAsset<PlayerDataAsset>() : nullptr;
}

std::shared_ptr<GameDataAsset> Levels() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->GetDataManager().GetSaveDataAsset<GameDataAsset>() : nullptr;
}

std::shared_ptr<NewGuideDataAsset> Guide() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->GetDataManager().GetSaveDataAsset<NewGuideDataAsset>() : nullptr;
}

std::shared_ptr<ActivityDataAsset> Activities() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->GetDataManager().GetSaveDataAsset<ActivityDataAsset>() : nullptr;
}

// A plain pointer that the caller does not own and must not delete. It is null without a manager,
// as in the two table functions below.
const LevelCFGDataAsset* LevelTable() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->GetCFG<LevelCFGDataAsset>() : nullptr;
}

const DailyChallangeCFGDataAsset* DailyTable() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->GetCFG<DailyChallangeCFGDataAsset>() : nullptr;
}

const ActivityCFGDataAsset* ActivityTable() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->GetCFG<ActivityCFGDataAsset>() : nullptr;
}

bool IsShowCheat() {
    GameManager* manager = Manager();
    return manager != nullptr && manager->IsShowCheat();
}

// Without a manager the callback runs at once, before this function returns, and reports false, so
// the caller is not left waiting and no reward counts as earned. An empty callback is accepted on
// that path.
void RewardAd(const std::string& position, std::function<void(bool)> done) {
    if (GameManager* manager = Manager()) {
        manager->GetSDKManager().PlayRewardAd(std::move(done), position);
    } else if (done) {
        done(false);
    }
}

// The missing-manager answer is the opposite of RewardAd's: true, again given before the function
// returns.
void InterstitialAd(const std::string& position, std::function<void(bool)> done) {
    if (GameManager* manager = Manager()) {
        manager->GetSDKManager().PlayInterstialAd(std::move(done), position);
    } else if (done) {
        // Without the ad service there is nothing to wait for: the game goes on.
        done(true);
    }
}

// The event is lost without a manager; it is not stored for later. The same holds for the click
// and task events.
void ShowEvent(const std::string& page, const std::string& container, const std::string& action,
               const Corvane::ParamList& args) {
    if (GameManager* manager = Manager()) {
        manager->GetSDKManager().LogShowEventWithPage(page, container, action, args);
    }
}

void ClickEvent(const std::string& page, const std::string& container, const std::string& action,
                const Corvane::ParamList& args) {
    if (GameManager* manager = Manager()) {
        manager->GetSDKManager().LogClickEventWithPage(page, container, action, args);
    }
}

void TaskEvent(const std::string& page, const std::string& container, const std::string& action, bool status,
               const Corvane::ParamList& args) {
    if (GameManager* manager = Manager()) {
        manager->GetSDKManager().LogTaskEventWithPageNew(page, container, action, status, args);
    }
}

void OpenNormalGame() {
    if (GameManager* manager = Manager()) {
        manager->OpenNormalGame();
    }
}

// Without a manager no dialog appears and onConfirm is not called, so nothing counts as confirmed.
void OpenConfirmWindow(std::function<void()> onConfirm, int from) {
    if (GameManager* manager = Manager()) {
        manager->OpenConfirmWindow(std::move(onConfirm), from);
    }
}

// Depends on the UI manager and its main window, not on the game manager. The page is switched to
// Home before it is refreshed by FlashWindow.
void ShowHome() {
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) {
        return;
    }
    if (MainWindow* main = windows->GetMainWindow()) {
        main->Open({.page = MainUIType::Home});
        main->FlashWindow();
    }
}

void ShakeEffect(float stayTime, float shakeTime) {
    if (UIManager* windows = UIManager::Instance()) {
        windows->ShakeEffect(stayTime, shakeTime);
    }
}

} // namespace VantyrGame::Games::PlayCalls
