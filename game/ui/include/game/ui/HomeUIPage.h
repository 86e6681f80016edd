#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/ActivityCFG.h"
#include "game/ui/HomeActivityState.h"
#include "game/ui/UIPage.h"
#include "game/ui/WindowOpening.h"

#include <functional>
#include <string>
#include <string_view>

namespace VantyrGame {

/// What the main window sets the home page up with.
struct HomeUIPageSetup {
    /// Told once when the page is set up: the running or announced activity (none without one),
    /// and whether it is only announced.
    using ActivityCheck = std::function<void(const ActivityOpenInfoCFG*, bool)>;

    ActivityCheck onActivityCheck;
    /// Runs when the running activity ends.
    WindowAction onActivityEnd;
    /// Switches the main window to the Daily tab (today's challenge already finished).
    WindowAction onEnterDaily;

    /// The array form [onActivityCheck (ActivityCheck), onActivityEnd, onEnterDaily (WindowAction)].
    static HomeUIPageSetup FromArray(const ObjectArray& infos, std::string_view page);
};

/// The home tab: next level, gift card, today's daily challenge, the running or announced
/// activity with its countdown, and the settings icon. Its activity state is worked out once,
/// in Init; the countdown runs every frame (the page is only hidden by opacity). Main thread.
class HomeUIPage : public UIPage {
public:
    using ActivityCheck = HomeUIPageSetup::ActivityCheck;

    engine::Node* obj_IconSetting = nullptr;
    engine::Text* txt_NumberMatch = nullptr;
    engine::Node* img_IsInActivity = nullptr;
    engine::Node* obj_Activity = nullptr;
    engine::Node* obj_ActivityCommingSoon = nullptr;
    engine::Text* txt_ActivityCommingSoon = nullptr;
    engine::Text* txt_ActivityReduceTime = nullptr;
    engine::Text* txt_ActivityName = nullptr;
    engine::Image* img_ActivityIcon = nullptr;
    engine::Text* txt_ActivitPlayShow = nullptr;
    engine::Image* img_ReduceIcon = nullptr;
    engine::Text* txt_Time = nullptr;
    engine::Text* txt_PlayShow = nullptr;
    engine::Node* obj_ClickDaliyChallangeItem = nullptr;
    engine::Node* obj_ClickActivityItem = nullptr;
    engine::Text* txt_DailyChallenge = nullptr;
    engine::Text* txt_PlayShow2 = nullptr;
    engine::Text* txt_Level = nullptr;
    engine::Node* obj_Start = nullptr;
    engine::Text* txt_Start = nullptr;
    engine::Node* obj_Gifts = nullptr;
    engine::Text* txt_GiftTitle = nullptr;
    engine::Text* txt_GiftProgress = nullptr;
    engine::Image* img_Progress = nullptr;

    HomeActivityState activity;
    std::string setingInfo1;
    std::string setingInfo2;
    WindowAction onActivityEnd;
    WindowAction onEnterDaily;
    bool isFinishDailyChallange = false;
    bool isHaveDailyChallangeFile = false;
    float dailyChallangeProgress = 0.0f;

    /// Sets the page up: binds its parts, works out the activity state, tells `onActivityCheck`.
    void Init(const HomeUIPageSetup& setup);
    /// The array form: converts `infos` (mismatches logged), then the typed Init.
    void Init(const ObjectArray& infos) override;
    /// Refreshes the start button, the gift card and the daily card.
    void Flash();

    /// True while the start button takes taps (the current level is in the level table).
    bool CanStart() const { return canStart_; }

    /// The tap handlers of the page's controls.
    void ClickStart();
    void ClickGifts();
    void ClickSetting();
    void ClickDailyCard();
    void ClickActivityCard();

protected:
    void update(float dt) override;

private:
    void BindFields();
    void ApplyActivityLooks();
    void FlashDailyCard();
    void OpenNormalLevel(const char* logLine, const char* action);

    bool canStart_ = false;
};

} // namespace VantyrGame
