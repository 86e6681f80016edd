#include "game/shell/ShellDeveloperHooks.h"

#include "game/shell/GameManager.h"

namespace VantyrGame {

void ShellDeveloperHooks::SetPassInterstitialAds(bool pass) {
    manager_.GetSDKManager().isPassIntertialAd = pass;
}

void ShellDeveloperHooks::SetPassRewardAds(bool pass) {
    manager_.GetSDKManager().isPassRewardAd = pass;
}

void ShellDeveloperHooks::ShowLogConsole(bool show) {
    manager_.SetDebugLogCanvansState(show);
}

void ShellDeveloperHooks::Quit() {
    manager_.Quit();
}

void ShellDeveloperHooks::TestRewardAd() {
    manager_.Z_ClickReward();
}

void ShellDeveloperHooks::TestInterstitialAd() {
    manager_.Z_ClickInteratial();
}

void ShellDeveloperHooks::ShowBanner() {
    manager_.Z_ShowBanner();
}

void ShellDeveloperHooks::HideBanner() {
    manager_.Z_HideBanner();
}

} // namespace VantyrGame
