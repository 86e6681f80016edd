/*
 * Shows the result of a won daily turn: the day's medal filling up, the progress towards the gift,
 * and the buttons that lead on. `Open` takes the day record, clears what the last opening left,
 * sets texts and buttons and starts the fill. When the fill and the button fade have ended,
 * `OnButtonsShown` lets the buttons take taps, opens the gift if it is due and refreshes the
 * calendar. The day's finish count must already include this turn, as the window only reads it.
 */
#include "game/daily/DailySettleWindow.h"

#include "engine/scene/Bind.h"
#include "engine/tween/NodeTweens.h"
#include "game/core/ExtensionTool.h"
#include "game/play/RewardsGetWindow.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/MainWindow.h"
#include "game/ui/NavigationService.h"
#include "game/ui/Path.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/ShellText.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowLookup.h"

namespace VantyrGame {

namespace {
constexpr int CongratulationsText = 50;
constexpr int TurnProgressText = 1023;
constexpr int NextTurnText = 1017;
constexpr int BackText = 54;
constexpr int CollectText = 52;
constexpr int RewardText = 1007;
constexpr int CompleteText = 1005;
constexpr int FinishedText = 51;
/// The month as a date names it ("15 марта"), January at 1 + this.
constexpr int MonthInDateBase = 1310;
constexpr int WinSound = 6;
constexpr int TapSound = 3;
// A day is complete at three won turns, and each one fills a third of the medal.
constexpr int TurnsPerDay = 3;

void SetShown(const engine::NodeRef& node, bool shown) {
    if (engine::Node* n = node.get()) {
        n->setActive(shown);
    }
}

// The same for a bound component: it is the component's node that is shown or hidden, and an empty
// reference is passed over.
template <class T> void SetShown(const engine::ComponentRef<T>& part, bool shown) {
    if (part) {
        part->node().setActive(shown);
    }
}

// Gives null without a window manager or a main window, so each caller checks the result.
MainWindow* Main() {
    UIManager* windows = UIManager::Instance();
    return windows != nullptr ? windows->_mainWindow.get() : nullptr;
}

// Month and day of a daily id "yyyyMMdd"; 0 for a part that is not a number.
std::pair<int, int> MonthAndDay(const std::string& levelID) {
    // An id of another length has no month or day at the expected places. For "20220615" the parts
    // are "06" and "15", giving 6 and 15.
    if (levelID.size() != 8) {
        return {0, 0};
    }
    using TesselTool::Utils::ExtensionTool;
    return {ExtensionTool::StringToInt(levelID.substr(4, 2)),
            ExtensionTool::StringToInt(levelID.substr(6, 2))};
}
} // namespace

DailySettleWindow* DailySettleWindow::Get() {
    static engine::ComponentRef<DailySettleWindow> cached;
    return FindOrCreateWindow(cached, Path::dailySettleWindow);
}

void DailySettleWindow::AwakeWindow() {
    engine::Node& root = node();
    img_IconFill.reset(&engine::bindChild<engine::Image>(root, "img_IconFill"));
    txt_ProgressState.reset(&engine::bindChild<engine::Text>(root, "txt_ProgressState"));
    txt_Congratulations.reset(&engine::bindChild<engine::Text>(root, "txt_Congratulations"));
    txt_ChallangeFinished.reset(&engine::bindChild<engine::Text>(root, "txt_ChallangeFinished"));
    txt_Reward.reset(&engine::bindChild<engine::Text>(root, "txt_Reward"));
    txt_Complete.reset(&engine::bindChild<engine::Text>(root, "txt_Complete"));
    txt_ProgressStateNum.reset(&engine::bindChild<engine::Text>(root, "txt_ProgressStateNum"));
    img_Box = &engine::bindChild<engine::Node>(root, "img_Box");
    img_BoxOpen = &engine::bindChild<engine::Node>(root, "img_BoxOpen");
    img_Progress.reset(&engine::bindChild<engine::Image>(root, "img_Progress"));
    buttomGroup.reset(&engine::bindChild<engine::Group>(root, "buttomGroup"));
    obj_NewState = &engine::bindChild<engine::Node>(root, "obj_NewState");
    txt_NewState.reset(&engine::bindChild<engine::Text>(root, "txt_NewState"));
    obj_Collect = &engine::bindChild<engine::Node>(root, "obj_Collect");
    txt_Collect.reset(&engine::bindChild<engine::Text>(root, "txt_Collect"));
    obj_BackToChallange = &engine::bindChild<engine::Node>(root, "obj_BackToChallange");
    txt_BackToChallange.reset(&engine::bindChild<engine::Text>(root, "txt_BackToChallange"));
    guang = &engine::bindChild<engine::Node>(root, "guang");

    // Only texts that are the same for every day are set from here on; the line naming the day
    // waits for `SetTexts`.
    playerDataAsset = SavedRecord<PlayerDataAsset>();
    txt_Congratulations->setText(Texts().Get(CongratulationsText));
    str_Complete = Texts().Get(TurnProgressText);
    txt_NewState->setText(Texts().Get(NextTurnText));
    txt_BackToChallange->setText(Texts().Get(BackText));
    txt_Collect->setText(Texts().Get(CollectText));
    txt_Reward->setText(Texts().Get(RewardText));
    txt_Complete->setText(Texts().Get(CompleteText));

    OnClick(*obj_NewState, [this](const engine::PointerEvent&, const ObjectArray&) {
        // Closing comes first because `CloseWindow` calls the main window's `PlayBGM` and
        // refreshes its home page, which should be done before the next turn opens.
        CloseWindow();
        Navigation().OpenDailyGame(gameID);
        Sounds().Play(TapSound);
        Analytics().ClickEvent("game_end_daily", "content", "next_stage");
    });
    OnClick(*obj_Collect, [this](const engine::PointerEvent&, const ObjectArray&) {
        // Read before the window closes: it is the place on screen from which the main window
        // starts the medal's animation.
        const engine::Vec3 from = img_IconFill->node().worldPosition();
        CloseWindow();
        if (MainWindow* main = Main()) {
            main->ShowDailyGetAni(gameID, from);
        }
        Sounds().Play(TapSound);
    });
    OnClick(*obj_BackToChallange, [this](const engine::PointerEvent&, const ObjectArray&) {
        CloseWindow();
        Sounds().Play(TapSound);
        Analytics().ClickEvent("game_end_daily", "content", "back_to_daily_challenge");
    });
}

DailySettleWindowOpening DailySettleWindowOpening::FromArray(const ObjectArray& par,
                                                             std::string_view window) {
    DailySettleWindowOpening opening;
    // The day record comes first in the array, the seconds second.
    OpeningReader(par, window).Read(opening.dayLevel).Read(opening.seconds);
    return opening;
}

void DailySettleWindow::Open(const DailySettleWindowOpening& opening) {
    ShowWindow();
    Sounds().Play(WinSound);
    // Counted before the day is checked, so an opening without a day record counts as well.
    if (auto guide = SavedRecord<NewGuideDataAsset>()) {
        guide->AddCompletedGameCount();
    }
    dayLevel = opening.dayLevel;
    if (!dayLevel) {
        // Without the day there is nothing to show or to go on with: back to the calendar.
        engine::log::error("DailySettleWindow: opened without a day record");
        CloseWindow();
        return;
    }
    // The steps below depend on this order: `SetTexts` reads `gameID`, and `ShowResult` works out
    // `progress` and `isDayCompleted` for `PlayFill`.
    gameID = dayLevel->levelID;
    ResetView();
    SetTexts();
    ShowResult();
    Analytics().ShowEvent("game_end_daily", "content", "show",
                          {{{"date", TesselTool::Utils::ExtensionTool::StringToInt(gameID)}}});
    // The cast drops the fraction, so 95.8 seconds are sent as 95.
    Analytics().TaskEvent("game_end_daily", "content", "time", true,
                          {{{"time", static_cast<int>(opening.seconds)}}});
    PlayFill();
}

// The same window is opened again and again, so everything a former result changed is put back.
// The buttons are made deaf as well as clear, since otherwise they could be tapped before they are
// seen.
void DailySettleWindow::ResetView() {
    SetShown(txt_ProgressState, false);
    SetShown(txt_Congratulations, false);
    SetShown(txt_ChallangeFinished, false);
    img_IconFill->setFillAmount(0.0f);
    SetShown(img_Box, true);
    SetShown(img_BoxOpen, false);
    SetShown(guang, false);
    buttomGroup->setAlpha(0.0f);
    buttomGroup->setInteractable(false);
    buttomGroup->setBlocksRaycasts(false);
}

void DailySettleWindow::SetTexts() {
    const auto [month, day] = MonthAndDay(gameID);
    // June is text 1316. The month goes in as the first value and the day as the second.
    txt_ChallangeFinished->setText(FormatText(
        Texts().Get(FinishedText), {Texts().Get(month + MonthInDateBase), std::to_string(day)}));
}

// Two finished turns fill the medal to about 0.67 and offer the next turn or the way back; three
// fill it to 1 and offer only the collect button.
void DailySettleWindow::ShowResult() {
    const int finished = dayLevel->finishCount;
    progress = static_cast<float>(finished) / static_cast<float>(TurnsPerDay);
    if (playerDataAsset) {
        txt_ProgressStateNum->setText(playerDataAsset->GetGameCountProgressTxt(false));
    }
    isDayCompleted = finished >= TurnsPerDay;
    if (isDayCompleted) {
        SetShown(txt_ProgressState, false);
        SetShown(txt_Congratulations, true);
        SetShown(txt_ChallangeFinished, true);
    } else {
        str_Complete = Texts().Get(TurnProgressText);
        txt_ProgressState->setText(
            FormatText(str_Complete, {std::to_string(finished), std::to_string(TurnsPerDay)}));
        SetShown(txt_ProgressState, true);
    }
    SetShown(obj_NewState, !isDayCompleted);
    SetShown(obj_BackToChallange, !isDayCompleted);
    SetShown(obj_Collect, isDayCompleted);
}

// Fills the gift bar and the medal side by side, then fades the buttons in, then calls
// `OnButtonsShown`. A run still going from an earlier opening is stopped first, so that two do not
// drive the same images.
void DailySettleWindow::PlayFill() {
    seq.kill();
    const float giftFrom = playerDataAsset ? playerDataAsset->GetLastGameCountProgress() : 0.0f;
    const float giftTo = playerDataAsset ? playerDataAsset->GetNowGameCountProgress() : 0.0f;
    // Set before the tween is made, because the tween takes its current value from the bar. If the
    // last progress was 0.4 and the new one is 0.6, the bar moves over that stretch only.
    img_Progress->setFillAmount(giftFrom);
    // The tweens keep their own copies of these references and test them at every step, so an
    // image that is gone is skipped.
    const engine::ComponentRef<engine::Image> bar = img_Progress;
    const engine::ComponentRef<engine::Image> medal = img_IconFill;
    engine::Sequence fill;
    fill.append(engine::tweenFloat([bar] { return bar ? bar->fillAmount() : 0.0f; },
                                   [bar](const float& v) {
                                       if (bar) {
                                           bar->setFillAmount(v);
                                       }
                                   },
                                   giftTo, kFillSeconds));
    // Joined, not appended, so the medal fills at the same time as the bar, starting from the 0
    // that `ResetView` gave it.
    fill.join(engine::tweenFloat([medal] { return medal ? medal->fillAmount() : 0.0f; },
                                 [medal](const float& v) {
                                     if (medal) {
                                         medal->setFillAmount(v);
                                     }
                                 },
                                 progress, kFillSeconds));
    // Not a step of the sequence: on a completed day it is shown at once, while the medal is still
    // filling.
    SetShown(guang, isDayCompleted);
    fill.append(engine::fadeTo(*buttomGroup, 1.0f, kButtonFadeSeconds));
    fill.appendCallback([this] { OnButtonsShown(); });
    // The last callback captures `this`, so the sequence is tied to the node's lifetime token.
    fill.setOwner(node().lifetimeToken());
    seq = fill;
    seq.play();
}

// The end of the sequence, and the first moment the buttons react after `ResetView` turned them
// off.
void DailySettleWindow::OnButtonsShown() {
    buttomGroup->setAlpha(1.0f);
    buttomGroup->setInteractable(true);
    buttomGroup->setBlocksRaycasts(true);
    // A full gift bar opens the gift window and swaps the closed box for the open one. The gift
    // was granted when the turn was won, so this part only shows it.
    if (playerDataAsset && playerDataAsset->GetNowGameCountProgress() >= 1.0f) {
        if (Games::RewardsGetWindow* gift = Games::RewardsGetWindow::Get()) {
            gift->Open({.rewards = Games::LevelGift()});
        }
        SetShown(img_Box, false);
        SetShown(img_BoxOpen, true);
    }
    // The calendar behind this window still shows the day as it was before the turn, so it is
    // drawn again if the page exists.
    if (MainWindow* main = Main()) {
        if (main->dailyUIPage != nullptr) {
            main->dailyUIPage->Flash();
        }
    }
}

// Every way out passes through here, including an opening without a day. Stopping the sequence
// keeps `OnButtonsShown` from opening the gift window after the result has been closed.
void DailySettleWindow::CloseWindow() {
    WindowBase::CloseWindow();
    seq.kill();
    if (MainWindow* main = Main()) {
        main->PlayBGM();
        main->FlashHomePage(false);
    }
}

} // namespace VantyrGame
