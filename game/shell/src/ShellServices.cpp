#include "ShellServices.h"

#include "game/activity/ActivityWindow.h"
#include "game/activity/TowerActivityWindow.h"
#include "game/daily/GameTimeAndSourceManager.h"
#include "game/daily/WelcomeDailyChallangeWindow.h"

#include <utility>

namespace VantyrGame {

std::string ShellServices::Text(int id) {
    return manager_.GetLocalizationText(id).text;
}

void ShellServices::Sound(int id) {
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
    manager_.VirBrator(success);
}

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

const std::vector<ItemColorInfo>* ShellServices::ItemColors() {
    return &manager_.GetCFGManager().GetConfig().itemColors;
}

bool ShellServices::IsShowCheat() {
    return manager_.IsShowCheat();
}

void ShellServices::RewardAd(const std::string& position, std::function<void(bool)> done) {
    manager_.GetSDKManager().PlayRewardAd(std::move(done), position);
}

void ShellServices::InterstitialAd(const std::string& position, std::function<void(bool)> done) {
    manager_.GetSDKManager().PlayInterstialAd(std::move(done), position);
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

void ShellServices::OpenDailyChallangeGame(const std::string& levelID) {
    manager_.OpenDailyChallangeGame(levelID);
}

void ShellServices::OpenConfirmWindow(std::function<void()> onConfirm, int from) {
    manager_.OpenConfirmWindow(std::move(onConfirm), from);
}

void ShellServices::CloseGameWindow() {
    if (GameWindowOpener* windows = manager_.WindowOpener()) {
        windows->CloseGameWindow();
    }
}

void ShellServices::StartNewGuide(bool isCanSkip, int from, bool keepSkip) {
    manager_.StartNewGuide(isCanSkip, from, keepSkip);
}

ObjectArray ShellServices::DailyRange() {
    OfferedMonths range;
    if (GameTimeAndSourceManager* months = GameTimeAndSourceManager::Get()) {
        range = months->Range();
    }
    return {range.minYear, range.minMouth, range.maxYear, range.maxMouth};
}

bool ShellServices::OpenDailyWelcome() {
    WelcomeDailyChallangeWindow* welcome = WelcomeDailyChallangeWindow::Get();
    if (welcome == nullptr) {
        return false;
    }
    welcome->Open({});
    return true;
}

bool ShellServices::OpenTowerActivity(const ActivityOpenInfoCFG& activity, double secondsLeft) {
    Games::TowerActivityWindow* tower = Games::TowerActivityWindow::Get();
    if (tower == nullptr) {
        return false;
    }
    tower->Open({.activityInfo = &activity, .reduceTime = secondsLeft});
    return true;
}

void ShellServices::OpenTowerActivityGame(std::shared_ptr<ActivityTowerDataInfo> tower) {
    manager_.OpenTowerActivityGame(std::move(tower));
}

bool ShellServices::OpenPostcardActivity(const ActivityOpenInfoCFG& activity, double secondsLeft) {
    Games::ActivityWindow* postcards = Games::ActivityWindow::Get();
    if (postcards == nullptr) {
        return false;
    }
    postcards->Open({.activityInfo = &activity, .reduceTime = secondsLeft});
    return true;
}

void ShellServices::OpenActivityChallangeGame(int cardID, int index) {
    manager_.OpenActivityChallangeGame(cardID, index);
}

void ShellServices::SetPassInterstitialAds(bool pass) {
    manager_.GetSDKManager().isPassIntertialAd = pass;
}

void ShellServices::SetPassRewardAds(bool pass) {
    manager_.GetSDKManager().isPassRewardAd = pass;
}

void ShellServices::SetDebugLogCanvansState(bool isShow) {
    manager_.SetDebugLogCanvansState(isShow);
}

void ShellServices::Quit() {
    manager_.Quit();
}

void ShellServices::ReleaseUndrawnPictures() {
    manager_.ReleaseUndrawnPictures();
}

void ShellServices::ClickReward() {
    manager_.Z_ClickReward();
}

void ShellServices::ClickInteratial() {
    manager_.Z_ClickInteratial();
}

void ShellServices::ShowBanner() {
    manager_.Z_ShowBanner();
}

void ShellServices::HideBanner() {
    manager_.Z_HideBanner();
}

} // namespace VantyrGame
