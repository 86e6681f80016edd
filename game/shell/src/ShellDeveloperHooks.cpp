/*
 * Forwards developer commands (log console, quit, test ads, test banner) to the game manager
 * without checks or results of its own; the two ad-pass switches differ in writing a flag directly
 * into the SDK manager that the game manager holds.
 */
#include "game/shell/ShellDeveloperHooks.h"

#include "game/shell/GameManager.h"

namespace VantyrGame {

void ShellDeveloperHooks::SetPassInterstitialAds(bool pass) {
    manager_.GetSDKManager().isPassInterstitialAd = pass;
}

void ShellDeveloperHooks::SetPassRewardAds(bool pass) {
    manager_.GetSDKManager().isPassRewardAd = pass;
}

void ShellDeveloperHooks::ShowLogConsole(bool show) {
    manager_.ShowLogConsole(show);
}

void ShellDeveloperHooks::Quit() {
    manager_.Quit();
}

void ShellDeveloperHooks::TestRewardAd() {
    manager_.TestRewardAd();
}

void ShellDeveloperHooks::TestInterstitialAd() {
    manager_.TestInterstitialAd();
}

void ShellDeveloperHooks::ShowBanner() {
    manager_.ShowTestBanner();
}

void ShellDeveloperHooks::HideBanner() {
    manager_.HideTestBanner();
}

} // namespace VantyrGame
