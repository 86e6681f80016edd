#pragma once

namespace VantyrGame {

/// What the developer cheat window switches and triggers in the running game, beyond the
/// services every window has. The shell's cheat-tools installer hands it to the window alone.
/// Main thread only.
class DeveloperHooks {
public:
    virtual ~DeveloperHooks() = default;
    /// Passes interstitials (true: every request succeeds at once without an ad) or asks the
    /// ad policy again (false).
    virtual void SetPassInterstitialAds(bool pass) = 0;
    /// The same for rewarded ads.
    virtual void SetPassRewardAds(bool pass) = 0;
    /// Shows or hides the in-game log console.
    virtual void ShowLogConsole(bool show) = 0;
    /// Ends the app after the current frame (it saves on quitting, as always).
    virtual void Quit() = 0;
    /// Ad test: a rewarded ad whose result is only logged.
    virtual void TestRewardAd() = 0;
    /// Ad test: an interstitial whose result is only logged.
    virtual void TestInterstitialAd() = 0;
    /// Ad test: shows the banner.
    virtual void ShowBanner() = 0;
    /// Ad test: hides the banner.
    virtual void HideBanner() = 0;
};

/// Hooks that do nothing: a cheat window without a game behind it.
class NullDeveloperHooks : public DeveloperHooks {
public:
    void SetPassInterstitialAds(bool) override {}
    void SetPassRewardAds(bool) override {}
    void ShowLogConsole(bool) override {}
    void Quit() override {}
    void TestRewardAd() override {}
    void TestInterstitialAd() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
};

} // namespace VantyrGame
