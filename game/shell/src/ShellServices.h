#pragma once

#include "game/shell/GameManager.h"
#include "game/ui/GameServices.h"

namespace VantyrGame {

/// The game services over one game manager, which owns it and installs it while it lives.
/// Main thread only.
class ShellServices final : public GameServices {
public:
    explicit ShellServices(GameManager& manager) : manager_(manager) {}

    std::string Text(int id) override;
    void Sound(int id) override;
    void PlayBGM(int id) override;
    void StopBGM() override;
    void UpdateAudioState() override;
    void Vibrate(bool success) override;
    DataManager* Data() override;
    const LevelCFGDataAsset* LevelTable() override;
    const DailyChallangeCFGDataAsset* DailyTable() override;
    const ActivityCFGDataAsset* ActivityTable() override;
    const std::vector<ItemColorInfo>* ItemColors() override;
    bool IsShowCheat() override;
    void RewardAd(const std::string& position, std::function<void(bool)> done) override;
    void InterstitialAd(const std::string& position, std::function<void(bool)> done) override;
    bool AdOnScreen() override;
    void ShowEvent(const std::string& page, const std::string& container, const std::string& action,
                   const Corvane::ParamList& args) override;
    void ClickEvent(const std::string& page, const std::string& container, const std::string& action,
                    const Corvane::ParamList& args) override;
    void TaskEvent(const std::string& page, const std::string& container, const std::string& action,
                   bool status, const Corvane::ParamList& args) override;
    void OpenNormalGame() override;
    void OpenDailyChallangeGame(const std::string& levelID) override;
    void OpenConfirmWindow(std::function<void()> onConfirm, int from) override;
    void CloseGameWindow() override;
    void StartNewGuide(bool isCanSkip, int from, bool keepSkip) override;
    ObjectArray DailyRange() override;
    bool OpenDailyWelcome() override;
    bool OpenTowerActivity(const ActivityOpenInfoCFG& activity, double secondsLeft) override;
    void OpenTowerActivityGame(std::shared_ptr<ActivityTowerDataInfo> tower) override;
    bool OpenPostcardActivity(const ActivityOpenInfoCFG& activity, double secondsLeft) override;
    void OpenActivityChallangeGame(int cardID, int index) override;
    void SetPassInterstitialAds(bool pass) override;
    void SetPassRewardAds(bool pass) override;
    void SetDebugLogCanvansState(bool isShow) override;
    void Quit() override;
    void ReleaseUndrawnPictures() override;
    void ClickReward() override;
    void ClickInteratial() override;
    void ShowBanner() override;
    void HideBanner() override;

private:
    GameManager& manager_;
};

} // namespace VantyrGame
