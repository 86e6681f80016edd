/*
 * Declares the single object that stands behind all six service interfaces, so that windows and
 * levels can call the game without depending on the game manager. Its only state is a reference to
 * that manager; `Set()` hands out the pointers through which every later call arrives.
 */
#pragma once

#include "game/shell/GameManager.h"
#include "game/ui/AdService.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/NavigationService.h"
#include "game/ui/RecordService.h"
#include "game/ui/ServiceSet.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"

namespace VantyrGame {

/// Every service the layers below reach the game through, over one game manager, which owns
/// it and installs it (`Set()`) while it lives. Main thread only.
class ShellServices final : public TextService,
                            public SoundService,
                            public RecordService,
                            public AdService,
                            public AnalyticsService,
                            public NavigationService {
public:
    // Only binds the reference and calls nothing on the manager, so this object may be built while
    // the manager is still under construction.
    explicit ShellServices(GameManager& manager) : manager_(manager) {}

    /// All six kinds pointing here.
    ServiceSet Set();

    std::string Get(int id) override;
    int Language() override;
    void SetLanguage(int index) override;

    void Play(int id) override;
    void PlayBGM(int id) override;
    void StopBGM() override;
    void UpdateAudioState() override;
    void Vibrate(bool success) override;

    // The pointers returned here are borrowed: callers must neither delete them nor use them after
    // the game manager is gone.
    DataManager* Data() override;
    const LevelCFGDataAsset* LevelTable() override;
    const DailyChallangeCFGDataAsset* DailyTable() override;
    const ActivityCFGDataAsset* ActivityTable() override;
    const std::vector<ItemColorInfo>* ItemColors() override;
    OfferedMonths DailyMonths() override;
    bool IsShowCheat() override;

    // Both callbacks are taken by value and moved onward, so a caller can pass a temporary lambda.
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
    void OpenDailyGame(const std::string& levelID) override;
    void OpenTowerGame(std::shared_ptr<ActivityTowerDataInfo> tower) override;
    void OpenPostcardGame(int cardID, int index) override;
    void CloseGameWindow() override;
    void OpenConfirmWindow(std::function<void()> onConfirm, int from) override;
    void StartNewGuide(bool isCanSkip, int from, bool keepSkip) override;
    // The three activity and welcome openers report whether their window existed; the game openers
    // above return nothing.
    bool OpenDailyWelcome() override;
    bool OpenTowerActivity(const ActivityOpenInfoCFG& activity, double secondsLeft) override;
    bool OpenPostcardActivity(const ActivityOpenInfoCFG& activity, double secondsLeft) override;
    void ReleaseUndrawnPictures() override;

private:
    // Not owned. Being a reference, it cannot be pointed at another manager later, so a new
    // manager needs a new `ShellServices`.
    GameManager& manager_;
};

} // namespace VantyrGame
