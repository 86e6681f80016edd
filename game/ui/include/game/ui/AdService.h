#pragma once

#include <functional>
#include <string>

namespace VantyrGame {

/// The running game's ads. Main thread only; the answers come on the main thread.
class AdService {
public:
    virtual ~AdService() = default;
    /// A rewarded ad at `position`; `done` (may be empty) hears whether it was watched to the
    /// end, later or at once.
    virtual void RewardAd(const std::string& position, std::function<void(bool)> done) = 0;
    /// An interstitial at `position`; `done` (may be empty) hears its result.
    virtual void InterstitialAd(const std::string& position, std::function<void(bool)> done) = 0;
    /// True while a full-screen ad covers the game; the null form shows none.
    virtual bool AdOnScreen() { return false; }
};

/// Without a game a rewarded ad fails and an interstitial lets the game go on (true: there is
/// nothing to wait for).
class NullAdService : public AdService {
public:
    void RewardAd(const std::string&, std::function<void(bool)> done) override {
        if (done) {
            done(false);
        }
    }
    void InterstitialAd(const std::string&, std::function<void(bool)> done) override {
        if (done) {
            done(true);
        }
    }
};

/// The installed ads (SetServices), else the null form. Main thread only.
AdService& Ads();

} // namespace VantyrGame
