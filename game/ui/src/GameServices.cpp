#include "game/ui/GameServices.h"

namespace VantyrGame {

namespace {

// The game as a window built alone in a test sees it: nothing behind the calls.
class NullGameServices final : public GameServices {
public:
    std::string Text(int) override { return "Error"; }
    void Sound(int) override {}
    void PlayBGM(int) override {}
    void StopBGM() override {}
    void UpdateAudioState() override {}
    void Vibrate(bool) override {}
    // This and the four table getters below return null, so code that uses them must test the
    // pointer before reading.
    DataManager* Data() override { return nullptr; }
    const LevelCFGDataAsset* LevelTable() override { return nullptr; }
    const DailyChallangeCFGDataAsset* DailyTable() override { return nullptr; }
    const ActivityCFGDataAsset* ActivityTable() override { return nullptr; }
    const std::vector<ItemColorInfo>* ItemColors() override { return nullptr; }
    bool IsShowCheat() override { return false; }
    void RewardAd(const std::string&, std::function<void(bool)> done) override {
        if (done) {
            // Reports false before RewardAd returns, so a caller waiting for the answer isn't left
            // hanging, and must be ready for the callback to run inside its own call.
            done(false);
        }
    }
    void InterstitialAd(const std::string&, std::function<void(bool)> done) override {
        if (done) {
            // Unlike the reward call, this one reports true.
            done(true);
        }
    }
    void ShowEvent(const std::string&, const std::string&, const std::string&,
                   const Corvane::ParamList&) override {}
    void ClickEvent(const std::string&, const std::string&, const std::string&,
                    const Corvane::ParamList&) override {}
    void TaskEvent(const std::string&, const std::string&, const std::string&, bool,
                   const Corvane::ParamList&) override {}
    void OpenNormalGame() override {}
    void OpenDailyChallangeGame(const std::string&) override {}
    void OpenConfirmWindow(std::function<void()>, int) override {}
    void StartNewGuide(bool, int, bool) override {}
    void CloseGameWindow() override {}
    // Four elements held as int; a reader has to ask for exactly that type, since any_cast doesn't
    // convert.
    ObjectArray DailyRange() override { return {2022, 6, 2022, 12}; }
    bool OpenDailyWelcome() override { return false; }
    bool OpenTowerActivity(const ActivityOpenInfoCFG&, double) override { return false; }
    void OpenTowerActivityGame(std::shared_ptr<ActivityTowerDataInfo>) override {}
    bool OpenPostcardActivity(const ActivityOpenInfoCFG&, double) override { return false; }
    void OpenActivityChallangeGame(int, int) override {}
    void SetPassInterstitialAds(bool) override {}
    void SetPassRewardAds(bool) override {}
    void SetDebugLogCanvansState(bool) override {}
    void Quit() override {}
    void ClickReward() override {}
    void ClickInteratial() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
};

NullGameServices nullServices;
GameServices* installed = nullptr;

} // namespace

GameServices& Services() {
    // Chosen anew on each call, so a reference kept across SetServices would still point to the
    // earlier object.
    return installed != nullptr ? *installed : nullServices;
}

void SetServices(GameServices* services) {
    installed = services;
}

} // namespace VantyrGame
