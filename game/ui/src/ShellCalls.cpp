/*
 * Passes shell requests on to singletons that are looked up anew on each call, so no pointer is
 * cached here and a manager that appears or goes between two calls is noticed. Nearly all of it
 * goes through GameManager, but the month range and the welcome window have singletons of their
 * own. Lookups answer null or a fallback value when the singleton is absent, and commands simply
 * do nothing.
 */
#include "ShellCalls.h"

#include "game/core/GameManager.h"
#include "game/daily/GameTimeAndSourceManager.h"
#include "game/daily/WelcomeDailyChallangeWindow.h"

namespace VantyrGame::ShellCalls {

namespace {
constexpr int TapSoundId = 3;
} // namespace

std::string Text(int id) {
    GameManager* manager = GameManager::Instance();
    // The literal covers only the absent manager. What an id missing from the table gives is
    // decided by GetLocalizationText.
    return manager != nullptr ? manager->GetLocalizationText(id).text : std::string("Error");
}

void TapSound() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->PlayAudio(TapSoundId);
    }
}

void PlayBGM(int id) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->PlayBGM(id);
    }
}

void UpdateAudioState() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->UpdateAudioState();
    }
}

DataManager* Data() {
    GameManager* manager = GameManager::Instance();
    // The address belongs to an object the manager hands out by reference, so fetch it again
    // rather than keeping it past the manager.
    return manager != nullptr ? &manager->GetDataManager() : nullptr;
}

const LevelCFGDataAsset* LevelTable() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->GetCFG<LevelCFGDataAsset>() : nullptr;
}

const ActivityCFGDataAsset* ActivityTable() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->GetCFG<ActivityCFGDataAsset>() : nullptr;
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

void OpenNormalGame() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->OpenNormalGame();
    }
}

void OpenDailyChallangeGame(const std::string& levelID) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->OpenDailyChallangeGame(levelID);
    }
}

ObjectArray DailyRange() {
    // Stays at the defaults of OfferedMonths when there is no time manager, so callers get four
    // values either way.
    OfferedMonths range;
    if (GameTimeAndSourceManager* months = GameTimeAndSourceManager::Get()) {
        range = months->Range();
    }
    // The array carries no names: readers tell the four values apart by position alone.
    return {range.minYear, range.minMouth, range.maxYear, range.maxMouth};
}

bool OpenDailyWelcome() {
    WelcomeDailyChallangeWindow* welcome = WelcomeDailyChallangeWindow::Get();
    if (welcome == nullptr) {
        return false;
    }
    welcome->Open();
    return true;
}

} // namespace VantyrGame::ShellCalls
