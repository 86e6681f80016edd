/*
 * Drives the home tab: the level start button, gift progress, today's challenge card and the card
 * of a timed activity. Init binds the controls, works out the activity state, reports it to the
 * owner through a callback, hooks up the taps and calls Flash. Flash copies saved progress into
 * the controls and into the flags the tap handlers later decide by, so it has to run again when
 * progress changes. In between, update moves the activity countdown and tells the owner when the
 * activity ends.
 */
#include "game/ui/HomeUIPage.h"

#include "game/ui/TimeTexts.h"

#include "UIIds.h"
#include "engine/platform/Log.h"
#include "engine/scene/Bind.h"
#include "game/config/ActivityCFG.h"
#include "game/config/LevelCFG.h"
#include "game/core/ExtensionTool.h"
#include "game/core/TimeHelper.h"
#include "game/data/DataManager.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/NavigationService.h"
#include "game/ui/RecordService.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/ShellText.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/UIManager.h"

#include <cmath>

namespace VantyrGame {

using TesselTool::Utils::ExtensionTool;

namespace {
void SetActive(engine::Node* node, bool active) {
    if (node != nullptr) {
        active ? ExtensionTool::Show(*node) : ExtensionTool::Hide(*node);
    }
}
} // namespace

// Looks the controls up by name under the page's node, so the strings must match the template's
// node names exactly, odd spellings included. Init calls this before anything else uses the
// pointers.
void HomeUIPage::BindFields() {
    engine::Node& self = node();
    obj_IconSetting = &engine::bindChild<engine::Node>(self, "obj_IconSetting");
    txt_NumberMatch = &engine::bindChild<engine::Text>(self, "txt_NumberMatch");
    img_IsInActivity = &engine::bindChild<engine::Node>(self, "img_IsInActivity");
    obj_Activity = &engine::bindChild<engine::Node>(self, "obj_Activity");
    obj_ActivityCommingSoon = &engine::bindChild<engine::Node>(self, "obj_ActivityCommingSoon");
    txt_ActivityCommingSoon = &engine::bindChild<engine::Text>(self, "txt_ActivityCommingSoon");
    txt_ActivityReduceTime = &engine::bindChild<engine::Text>(self, "txt_ActivityReduceTime");
    txt_ActivityName = &engine::bindChild<engine::Text>(self, "txt_ActivityName");
    img_ActivityIcon = &engine::bindChild<engine::Image>(self, "img_ActivityIcon");
    txt_ActivitPlayShow = &engine::bindChild<engine::Text>(self, "txt_ActivitPlayShow");
    img_ReduceIcon = &engine::bindChild<engine::Image>(self, "img_ReduceIcon");
    txt_Time = &engine::bindChild<engine::Text>(self, "txt_Time");
    txt_PlayShow = &engine::bindChild<engine::Text>(self, "txt_PlayShow");
    obj_ClickDaliyChallangeItem = &engine::bindChild<engine::Node>(self, "obj_ClickDaliyChallangeItem");
    obj_ClickActivityItem = &engine::bindChild<engine::Node>(self, "obj_ClickActivityItem");
    txt_DailyChallenge = &engine::bindChild<engine::Text>(self, "txt_DailyChallenge");
    txt_PlayShow2 = &engine::bindChild<engine::Text>(self, "txt_PlayShow2");
    txt_Level = &engine::bindChild<engine::Text>(self, "txt_Level");
    obj_Start = &engine::bindChild<engine::Node>(self, "obj_Start");
    txt_Start = &engine::bindChild<engine::Text>(self, "txt_Start");
    obj_Gifts = &engine::bindChild<engine::Node>(self, "obj_Gifts");
    txt_GiftTitle = &engine::bindChild<engine::Text>(self, "txt_GiftTitle");
    txt_GiftProgress = &engine::bindChild<engine::Text>(self, "txt_GiftProgress");
    img_Progress = &engine::bindChild<engine::Image>(self, "img_Progress");
}

// The order of the Read calls is the array's contract: element 0 is the activity check, 1 the
// activity end, 2 the way into the daily tab. A failed Read still moves on one element, so later
// callbacks keep their places.
HomeUIPageSetup HomeUIPageSetup::FromArray(const ObjectArray& infos, std::string_view page) {
    HomeUIPageSetup setup;
    OpeningReader(infos, page).Read(setup.onActivityCheck).Read(setup.onActivityEnd).Read(setup.onEnterDaily);
    return setup;
}

void HomeUIPage::Init(const ObjectArray& infos) {
    Init(HomeUIPageSetup::FromArray(infos, typeName()));
}

void HomeUIPage::Init(const HomeUIPageSetup& setup) {
    UIPage::Init({});
    BindFields();

    if (const ActivityCFGDataAsset* table = Records().ActivityTable()) {
        // One clock reading serves both the lookup and Compute, so name, icon and state belong to
        // the same moment. Without a table, activity keeps its initial state.
        const std::int64_t now = TimeHelper::GetUTCTimeSpanUtick();
        if (const ActivityOpenInfoCFG* running = table->GetIsHaveAtivity(now)) {
            txt_ActivityName->setText(Texts().Get(running->activityName));
            // Interface art, found by the sprite resolver (content cache, then built-in).
            img_ActivityIcon->setSpriteKey(running->activityIcon);
            img_ActivityIcon->setNativeSize();
        }
        activity = HomeActivityState::Compute(*table, now);
    }

    // Called inside Init whether or not an activity was found, so the owner must already have
    // bound whatever its callback uses. The two callbacks stored below are needed later.
    if (setup.onActivityCheck) {
        setup.onActivityCheck(activity.nowActivity, activity.isActivityCommingSoon);
    }
    onActivityEnd = setup.onActivityEnd;
    onEnterDaily = setup.onEnterDaily;
    ApplyActivityLooks();

    setingInfo1 = Texts().Get(TextIds::HowToPlay);
    setingInfo2 = Texts().Get(TextIds::Close);

    OnClick(*obj_Gifts, [this](const engine::PointerEvent&, const ObjectArray&) { ClickGifts(); });
    OnClick(*obj_IconSetting, [this](const engine::PointerEvent&, const ObjectArray&) { ClickSetting(); });
    OnClick(*obj_ClickDaliyChallangeItem,
            [this](const engine::PointerEvent&, const ObjectArray&) { ClickDailyCard(); });
    OnClick(*obj_ClickActivityItem,
            [this](const engine::PointerEvent&, const ObjectArray&) { ClickActivityCard(); });
    OnClick(*obj_Start, [this](const engine::PointerEvent&, const ObjectArray&) { ClickStart(); });

    Flash();

    txt_NumberMatch->setText(Texts().Get(TextIds::GameTitle));
    txt_DailyChallenge->setText(Texts().Get(TextIds::DailyChallenge));
    const std::string play = Texts().Get(TextIds::Play);
    txt_PlayShow2->setText(play);
    txt_ActivitPlayShow->setText(play);
    txt_ActivityCommingSoon->setText(Texts().Get(TextIds::ComingSoon));
    // The start label is Flash's (Play or Coming soon, by the level table); the daily card's
    // label by today's progress.
}

// A coming activity shows the card together with the coming-soon node, a running one shows the
// card without it, and with neither flag set all three nodes are hidden.
void HomeUIPage::ApplyActivityLooks() {
    const bool shown = activity.isActivity || activity.isActivityCommingSoon;
    SetActive(img_IsInActivity, shown);
    SetActive(obj_Activity, shown);
    SetActive(obj_ActivityCommingSoon, activity.isActivityCommingSoon);
}

void HomeUIPage::Flash() {
    ExtensionTool::Show(*obj_Start);
    DataManager* data = Records().Data();
    // Without saved data the labels, the bar and canStart_ stay as they were.
    if (data == nullptr) {
        return;
    }
    const auto& tree = data->GetData();
    const auto& player = tree->GetPlayerDataAsset();
    txt_GiftTitle->setText(Texts().Get(TextIds::NextGift));
    txt_GiftProgress->setText(player->GetGameCountProgressTxt(true));
    img_Progress->setFillAmount(player->GetNowGameCountProgressState());
    FlashDailyCard();

    const std::string& levelID = tree->GetGameDataAsset()->normalGameLevel->levelID;
    txt_Level->setText(LevelNumberText(Texts().Get(TextIds::LevelName), levelID));
    const LevelCFGDataAsset* levels = Records().LevelTable();
    // A level id the table doesn't hold cannot be started, and a missing table counts the same:
    // the button reads ComingSoon and ClickStart ignores the tap.
    canStart_ = levels != nullptr && levels->GetLevelItem(levelID) != nullptr;
    txt_Start->setText(Texts().Get(canStart_ ? TextIds::Play : TextIds::ComingSoon));
}

// Call it only when saved data exists; Flash checks that first. It also refreshes the flags
// ClickDailyCard branches on.
void HomeUIPage::FlashDailyCard() {
    DataManager& data = *Records().Data();
    const TimeHelper::Date today = TimeHelper::GetNowTime();
    const std::string todayID = TimeHelper::GetNowTimeNoSplite();
    txt_Time->setText(DayOfMonthText(today.month, today.day));
    isFinishDailyChallange = data.IsDailyGameFileComplete(todayID);
    isHaveDailyChallangeFile = data.IsHaveDailyGameFile(todayID);
    dailyChallangeProgress = data.GetDailyGameCompleteProgress(todayID);
    // The icon shows what is left, not what is done: progress 0.25 gives a fill of 0.75. At
    // exactly 1 nothing is left and the icon's node is hidden.
    img_ReduceIcon->setFillAmount(1.0f - dailyChallangeProgress);
    SetActive(&img_ReduceIcon->node(), dailyChallangeProgress != 1.0f);
    // Completion is tested first, so a finished day reads Completed even if its file still exists.
    txt_PlayShow->setText(Texts().Get(isFinishDailyChallange     ? TextIds::Completed
                                      : isHaveDailyChallangeFile ? TextIds::Continue
                                                                 : TextIds::Play));
}

void HomeUIPage::update(float dt) {
    // Started and Ended make their one-off changes, then fall through to write the time text too.
    // Times are rounded to whole numbers before formatting: 59.6 becomes 60.
    switch (activity.Advance(dt)) {
    case HomeActivityState::Step::Nothing:
        return;
    case HomeActivityState::Step::Started:
        SetActive(obj_ActivityCommingSoon, false);
        [[fallthrough]];
    case HomeActivityState::Step::CommingSoon:
        txt_ActivityReduceTime->setText(DurationText(std::llround(activity.activityCommingTime)));
        return;
    case HomeActivityState::Step::Ended:
        SetActive(img_IsInActivity, false);
        SetActive(obj_Activity, false);
        if (onActivityEnd) {
            onActivityEnd();
        }
        [[fallthrough]];
    case HomeActivityState::Step::Running:
        txt_ActivityReduceTime->setText(DurationText(std::llround(activity.activityLastTime)));
        return;
    }
}

// Shared by the start button and the gift strip; action is what tells the two apart in the
// analytics.
void HomeUIPage::OpenNormalLevel(const char* logLine, const char* action) {
    ExtensionTool::DLog(logLine);
    Navigation().OpenNormalGame();
    Sounds().Play(SoundIds::Tap);
    Analytics().ClickEvent("home", "content", action);
}

void HomeUIPage::ClickStart() {
    if (!canStart_) {
        return;
    }
    OpenNormalLevel("开始游戏", "next_level");
}

void HomeUIPage::ClickGifts() {
    OpenNormalLevel("礼物开始游戏", "gift");
}

void HomeUIPage::ClickSetting() {
    UIManager* manager = UIManager::Instance();
    SettingWindow* settings = manager != nullptr ? manager->GetSettingWindow() : nullptr;
    if (settings != nullptr) {
        // The actions run later, from the settings window's buttons, so they hold a ComponentRef
        // instead of a raw pointer and test it when they run.
        engine::ComponentRef<SettingWindow> window(settings);
        const WindowAction close = [window] {
            if (window) {
                window->CloseWindow();
            }
        };
        const WindowAction tutorial = [window] {
            Navigation().StartNewGuide(true, 1, false);
            Analytics().ClickEvent("setting", "content", "tutorial");
            if (window) {
                window->CloseWindow();
            }
        };
        // Read again: the player may have changed the language since the window woke.
        setingInfo1 = Texts().Get(TextIds::HowToPlay);
        setingInfo2 = Texts().Get(TextIds::Close);
        // Labels and actions pair by position: the first button reads Close and closes, the second
        // reads HowToPlay and starts the guide.
        settings->Open({.origin = 0,
                        .firstLabel = setingInfo2,
                        .secondLabel = setingInfo1,
                        .firstAction = close,
                        .secondAction = tutorial});
    }
    Sounds().Play(SoundIds::Tap);
    ExtensionTool::DLog("打开设置面板");
    Analytics().ClickEvent("home", "content", "setting");
}

void HomeUIPage::ClickDailyCard() {
    ExtensionTool::DLog("点击每日挑战");
    Sounds().Play(SoundIds::Tap);
    // Finished wins over progress: a finished day gives 2, an unfinished one at 0.4 gives 1, an
    // untouched one 0.
    const int kind = isFinishDailyChallange ? 2 : dailyChallangeProgress != 0.0f ? 1 : 0;
    Analytics().ClickEvent("home", "content", "daily_card", {{{"kind", kind}}});
    if (isFinishDailyChallange) {
        // A finished challenge isn't opened again; the owner's callback leads to the daily tab
        // instead.
        if (onEnterDaily) {
            onEnterDaily();
        }
        ExtensionTool::DLog("已经完成今日挑战");
    } else {
        Navigation().OpenDailyGame(TimeHelper::GetNowTimeNoSplite());
    }
}

void HomeUIPage::ClickActivityCard() {
    Sounds().Play(SoundIds::Tap);
    // A coming activity gets the tap sound but opens nothing. The null test also covers the
    // dereferences below.
    if (!activity.isActivity || activity.isActivityCommingSoon || activity.nowActivity == nullptr) {
        return;
    }
    Analytics().ClickEvent("home", "content", "event_card", {{{"id", activity.nowActivity->activityIndex}}});
    const ActivityOpenInfoCFG& running = *activity.nowActivity;
    // Card leads to the postcard window and every other type to the tower one, so a new activity
    // type needs its own branch here.
    if (running.activityType == ActivityType::Card) {
        if (!Navigation().OpenPostcardActivity(running, activity.activityLastTime)) {
            engine::log::error("HomeUIPage: the postcard activity window cannot be opened");
        }
        return;
    }
    if (!Navigation().OpenTowerActivity(running, activity.activityLastTime)) {
        engine::log::error("HomeUIPage: the tower activity window cannot be opened");
    }
}

} // namespace VantyrGame
