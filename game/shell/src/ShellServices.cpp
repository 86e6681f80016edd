/*
 * Answers the six service interfaces by forwarding to one game manager or to the managers it
 * holds. Texts, sound, records, tables and game modes go through the manager itself, while ads and
 * analytics go to its SDK manager. The daily, tower and postcard windows are reached through their
 * own static `Get()` instead, so those calls handle a window that does not exist. No result is
 * cached here: each call asks again.
 */
#include "ShellServices.h"

#include "game/activity/ActivityWindow.h"
#include "game/activity/TowerActivityWindow.h"
#include "game/config/ActivityCFG.h"
#include "game/config/DailyChallangeCFG.h"
#include "game/config/LevelCFG.h"
#include "game/daily/GameTimeAndSourceManager.h"
#include "game/daily/WelcomeDailyChallangeWindow.h"

#include <utility>

namespace VantyrGame {

// The same object fills every slot, each pointer converted to its own base class. The set owns
// nothing, so it must be uninstalled or replaced before this object is destroyed.
ServiceSet ShellServices::Set() {
    return {
        .texts = this, .sounds = this, .records = this, .ads = this, .analytics = this, .navigation = this};
}

std::string ShellServices::Get(int id) {
    return manager_.GetLocalizationText(id).text;
}

int ShellServices::Language() {
    return manager_.GetCFGManager().GetNowLanguage();
}

void ShellServices::SetLanguage(int index) {
    manager_.SetLanguage(index);
}

void ShellServices::Play(int id) {
    manager_.PlayAudio(id);
}

void ShellServices::PlayBGM(int id) {
    manager_.PlayBGM(id);
}

void ShellServices::StopBGM() {
    manager_.StopBGM();
}

void ShellServices::UpdateAudioState() {
    manager_.UpdateAudioState();
}

void ShellServices::Vibrate(bool success) {
    manager_.Vibrate(success);
}

// The address of a reference, so this form never returns null, unlike what callers must expect
// without a game.
DataManager* ShellServices::Data() {
    return &manager_.GetDataManager();
}

const LevelCFGDataAsset* ShellServices::LevelTable() {
    return manager_.GetCFG<LevelCFGDataAsset>();
}

const DailyChallangeCFGDataAsset* ShellServices::DailyTable() {
    return manager_.GetCFG<DailyChallangeCFGDataAsset>();
}

const ActivityCFGDataAsset* ShellServices::ActivityTable() {
    return manager_.GetCFG<ActivityCFGDataAsset>();
}

// Points into the loaded configuration instead of copying the list; callers must not keep it
// beyond that configuration's life.
const std::vector<ItemColorInfo>* ShellServices::ItemColors() {
    return &manager_.GetCFGManager().GetConfig().itemColors;
}

bool ShellServices::IsShowCheat() {
    return manager_.IsShowCheat();
}

// The SDK manager takes the callback first and the position second, the reverse of this interface.
// `done` is handed on untested, so it may arrive there empty.
void ShellServices::RewardAd(const std::string& position, std::function<void(bool)> done) {
    manager_.GetSDKManager().PlayRewardAd(std::move(done), position);
}

void ShellServices::InterstitialAd(const std::string& position, std::function<void(bool)> done) {
    manager_.GetSDKManager().PlayInterstitialAd(std::move(done), position);
}

bool ShellServices::AdOnScreen() {
    return manager_.GetSDKManager().AdOnScreen();
}

void ShellServices::ShowEvent(const std::string& page, const std::string& container,
                              const std::string& action, const Corvane::ParamList& args) {
    manager_.GetSDKManager().LogShowEventWithPage(page, container, action, args);
}

void ShellServices::ClickEvent(const std::string& page, const std::string& container,
                               const std::string& action, const Corvane::ParamList& args) {
    manager_.GetSDKManager().LogClickEventWithPage(page, container, action, args);
}

void ShellServices::TaskEvent(const std::string& page, const std::string& container,
                              const std::string& action, bool status, const Corvane::ParamList& args) {
    manager_.GetSDKManager().LogTaskEventWithPageNew(page, container, action, status, args);
}

void ShellServices::OpenNormalGame() {
    manager_.OpenNormalGame();
}

void ShellServices::OpenDailyGame(const std::string& levelID) {
    manager_.OpenDailyGame(levelID);
}

void ShellServices::OpenConfirmWindow(std::function<void()> onConfirm, int from) {
    manager_.OpenConfirmWindow(std::move(onConfirm), from);
}

// Without a window opener there is nothing to close and the call does nothing.
void ShellServices::CloseGameWindow() {
    if (GameWindowOpener* windows = manager_.WindowOpener()) {
        windows->CloseGameWindow();
    }
}

void ShellServices::StartNewGuide(bool isCanSkip, int from, bool keepSkip) {
    manager_.StartNewGuide(isCanSkip, from, keepSkip);
}

// Without the calendar's manager the answer is a default-built `OfferedMonths`, so callers get a
// value in both cases and need no null test.
OfferedMonths ShellServices::DailyMonths() {
    GameTimeAndSourceManager* months = GameTimeAndSourceManager::Get();
    return months != nullptr ? months->Range() : OfferedMonths{};
}

// False means that no welcome window exists; true means that its `Open` was called, here with a
// default opening.
bool ShellServices::OpenDailyWelcome() {
    WelcomeDailyChallangeWindow* welcome = WelcomeDailyChallangeWindow::Get();
    if (welcome == nullptr) {
        return false;
    }
    welcome->Open({});
    return true;
}

// The opening carries the address of `activity`, not a copy, so the caller must pass an entry that
// outlives the window's use of it, such as one in the activity table, and never a temporary.
bool ShellServices::OpenTowerActivity(const ActivityOpenInfoCFG& activity, double secondsLeft) {
    Games::TowerActivityWindow* tower = Games::TowerActivityWindow::Get();
    if (tower == nullptr) {
        return false;
    }
    tower->Open({.activityInfo = &activity, .reduceTime = secondsLeft});
    return true;
}

void ShellServices::OpenTowerGame(std::shared_ptr<ActivityTowerDataInfo> tower) {
    manager_.OpenTowerGame(std::move(tower));
}

// Follows the tower's rule: `activity` is passed on by address and must stay alive, and false
// comes back before anything is opened.
bool ShellServices::OpenPostcardActivity(const ActivityOpenInfoCFG& activity, double secondsLeft) {
    Games::ActivityWindow* postcards = Games::ActivityWindow::Get();
    if (postcards == nullptr) {
        return false;
    }
    postcards->Open({.activityInfo = &activity, .reduceTime = secondsLeft});
    return true;
}

void ShellServices::OpenPostcardGame(int cardID, int index) {
    manager_.OpenPostcardGame(cardID, index);
}

void ShellServices::ReleaseUndrawnPictures() {
    manager_.ReleaseUndrawnPictures();
}

} // namespace VantyrGame
