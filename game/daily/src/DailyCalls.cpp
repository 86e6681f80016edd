/*
 * Forwards the daily screens' requests to the game manager and the data and SDK managers reached
 * through it. Every function goes through Manager and handles a null result itself, so callers
 * need no check of their own before a call, but must test the pointers that lookups return.
 */
#include "DailyCalls.h"

#include "game/core/GameManager.h"

namespace VantyrGame::DailyCalls {

namespace {
// The instance is asked for on each call and never stored here, so no pointer to it is held
// between calls.
GameManager* Manager() {
    return GameManager::Instance();
}

// The shared path for the three saved-record lookups. The result is a null pointer without a
// manager, so callers test it before use.
template <class Record> std::shared_ptr<Record> Saved() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->GetDataManager().GetSaveDataAsset<Record>() : nullptr;
}
} // namespace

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

std::shared_ptr<PlayerDataAsset> Player() {
    return Saved<PlayerDataAsset>();
}

std::shared_ptr<GameDataAsset> Levels() {
    return Saved<GameDataAsset>();
}

std::shared_ptr<NewGuideDataAsset> Guide() {
    return Saved<NewGuideDataAsset>();
}

// Returns a plain pointer, unlike the saved records, so the caller gets no ownership of the table
// and must not delete it.
const DailyChallangeCFGDataAsset* DailyTable() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->GetCFG<DailyChallangeCFGDataAsset>() : nullptr;
}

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

// Differs from the show and click events in carrying a status flag, which is passed on unchanged.
void TaskEvent(const std::string& page, const std::string& container, const std::string& action, bool status,
               const Corvane::ParamList& args) {
    if (GameManager* manager = Manager()) {
        manager->GetSDKManager().LogTaskEventWithPageNew(page, container, action, status, args);
    }
}

void OpenDailyChallangeGame(const std::string& levelID) {
    if (GameManager* manager = Manager()) {
        manager->OpenDailyChallangeGame(levelID);
    }
}

} // namespace VantyrGame::DailyCalls
