#pragma once

#include "game/devtools/DeveloperHooks.h"

namespace VantyrGame {

class GameManager;

/// The developer hooks over one game manager, which must outlive them: the ad pass switches
/// and test hooks of its ads, its log console and its quit. The cheat-tools installer gives
/// them to the cheat window it makes. Main thread only.
class ShellDeveloperHooks final : public DeveloperHooks {
public:
    explicit ShellDeveloperHooks(GameManager& manager) : manager_(manager) {}

    void SetPassInterstitialAds(bool pass) override;
    void SetPassRewardAds(bool pass) override;
    void ShowLogConsole(bool show) override;
    void Quit() override;
    void TestRewardAd() override;
    void TestInterstitialAd() override;
    void ShowBanner() override;
    void HideBanner() override;

private:
    GameManager& manager_;
};

} // namespace VantyrGame
