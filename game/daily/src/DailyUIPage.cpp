/*
 * Shows the daily calendar as three month panels side by side, with the middle one in view, and
 * starts the chosen day's game. Arrows and drags both lead to Turn, which slides the panels,
 * rotates mouthInfo so that slot 1 is again the visible one, and hands over to OnPageEnd for
 * redrawing. A tap on a day comes back through OnGameChoose, which stores the level ID that
 * OnStart opens. While isAni is set, Turn and Flash do nothing, so whatever ends or cuts off a
 * slide has to reset it.
 */
#include "game/daily/DailyUIPage.h"

#include "engine/scene/Bind.h"
#include "engine/tween/NodeTweens.h"
#include "game/daily/DailyCalendar.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/NavigationService.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/WindowOpening.h"

#include <cmath>

namespace VantyrGame {

namespace {
constexpr int TapSound = 3;
constexpr int StartText = 100;
constexpr int ContinueText = 18;
constexpr int RestartText = 22;
constexpr int FinishedText = 49;
constexpr int TitleText = 2;

void SetShown(const engine::NodeRef& node, bool shown) {
    if (engine::Node* n = node.get()) {
        n->setActive(shown);
    }
}

// Moves the panel sideways only; its height and depth stay as authored.
void SetPanelX(DailyUIMouthItem& panel, float x) {
    engine::Node& n = panel.node();
    const engine::Vec3 at = n.localPosition();
    n.setLocalPosition({x, at.y, at.z});
}
} // namespace

void DailyUIPage::Init(const ObjectArray& infos) {
    OfferedMonths months;
    // The values are read by position: first year, first month, last year, last month. A caller
    // has to pass them in that order.
    OpeningReader(infos, "DailyUIPage")
        .Read(months.minYear)
        .Read(months.minMouth)
        .Read(months.maxYear)
        .Read(months.maxMouth);
    Init(months);
}

void DailyUIPage::Init(const OfferedMonths& months) {
    UIPage::Init({});
    minYear = months.minYear;
    minMouth = months.minMouth;
    maxYear = months.maxYear;
    maxMouth = months.maxMouth;
    // Runs after the limits are stored, because the opening month is picked from the offered
    // range.
    GetNowTime();

    engine::Node& root = node();
    txt_Title.reset(&engine::bindChild<engine::Text>(root, "txt_Title"));
    obj_Left = &engine::bindChild<engine::Node>(root, "obj_Left");
    obj_Right = &engine::bindChild<engine::Node>(root, "obj_Right");
    group_L.reset(&engine::bindChild<engine::Group>(root, "group_L"));
    group_R.reset(&engine::bindChild<engine::Group>(root, "group_R"));
    obj_Start = &engine::bindChild<engine::Node>(root, "obj_Start");
    txt_Start.reset(&engine::bindChild<engine::Text>(root, "txt_Start"));
    obj_Continue = &engine::bindChild<engine::Node>(root, "obj_Continue");
    txt_Continue.reset(&engine::bindChild<engine::Text>(root, "txt_Continue"));
    obj_ReStart = &engine::bindChild<engine::Node>(root, "obj_ReStart");
    txt_ReStart.reset(&engine::bindChild<engine::Text>(root, "txt_ReStart"));
    txt_Finish.reset(&engine::bindChild<engine::Text>(root, "txt_Finish"));
    drag.reset(&engine::bindChild<GameDragHelper>(root, "drag"));

    // One panel is authored; the two side panels are copies of it.
    DailyUIMouthItem& authored = engine::bindChild<DailyUIMouthItem>(root, "mouthItem");
    engine::Node& panel = authored.node();
    mouthInfo[1].reset(&authored);
    // Copied before any panel's Init, while the authored one still has its single "item" cell.
    // Each copy then builds its own grid.
    mouthInfo[0].reset(panel.clone(panel.parent()).get<DailyUIMouthItem>());
    mouthInfo[2].reset(panel.clone(panel.parent()).get<DailyUIMouthItem>());
    for (int i = 0; i < 3; ++i) {
        DailyUIMouthItem& month = *mouthInfo[static_cast<std::size_t>(i)];
        // Slots 0, 1 and 2 stand at -contentWidth, 0 and +contentWidth.
        SetPanelX(month, contentWidth * static_cast<float>(i - 1));
        month.Init([this](const std::string& levelID) { OnGameChoose(levelID); });
    }
    NamePanels();
    HandPanelsToDrag();
    FadeArrows(false);

    OnClick(*obj_Left, [this](const engine::PointerEvent&, const ObjectArray&) {
        Sounds().Play(TapSound);
        if (IsHaveLeftPage()) {
            OnLeft();
        }
    });
    OnClick(*obj_Right, [this](const engine::PointerEvent&, const ObjectArray&) {
        Sounds().Play(TapSound);
        if (IsHaveRightPage()) {
            OnRight();
        }
    });
    OnClick(*obj_Start, [this](const engine::PointerEvent&, const ObjectArray&) { OnStart(); });
    ClearSelection();
    txt_Start->setText(Texts().Get(StartText));
    txt_Continue->setText(Texts().Get(ContinueText));
    txt_ReStart->setText(Texts().Get(RestartText));
    txt_Finish->setText(Texts().Get(FinishedText));
    txt_Title->setText(Texts().Get(TitleText));
}

// nowYear and nowMouth are the month on show, which the range can make differ from today's; nowDay
// is today's day of the month.
void DailyUIPage::GetNowTime() {
    const TimeHelper::Date today = TimeHelper::GetNowTime();
    nowDay = today.day;
    const YearMouth shown = DailyCalendar::OpeningMonth(Range(), today);
    nowYear = shown.year;
    nowMouth = shown.mouth;
}

void DailyUIPage::NamePanels() {
    // Scripts and tests find the panel in view by name whatever copy it is.
    static constexpr const char* names[] = {"mouthItem_Left", "mouthItem_Now", "mouthItem_Right"};
    for (std::size_t i = 0; i < mouthInfo.size(); ++i) {
        if (mouthInfo[i]) {
            mouthInfo[i]->node().setName(names[i]);
        }
    }
}

// The helper gets the nodes in left, middle, right order, so the list has to be handed over again
// after each rotation of mouthInfo.
void DailyUIPage::HandPanelsToDrag() {
    std::vector<engine::NodeRef> pages;
    for (const auto& month : mouthInfo) {
        pages.emplace_back(&month->node());
    }
    drag->Init(
        std::move(pages), [this] { OnLeft(); }, [this] { OnRight(); },
        [this](bool isLeft) { return JudgeIsCanDrage(isLeft); });
}

void DailyUIPage::FadeArrows(bool animate) {
    const auto show = [animate](engine::Group& arrows, bool shown) {
        // Touch is switched at once even when the fade is animated, so an arrow that is fading out
        // no longer takes taps.
        arrows.setInteractable(shown);
        arrows.setBlocksRaycasts(shown);
        if (animate) {
            engine::fadeTo(arrows, shown ? 1.0f : 0.0f, kArrowFadeSeconds).play();
        } else {
            arrows.setAlpha(shown ? 1.0f : 0.0f);
        }
    };
    show(*group_L, IsHaveLeftPage());
    show(*group_R, IsHaveRightPage());
}

// Also empties the chosen level ID, which makes OnStart do nothing until a day is chosen again.
void DailyUIPage::ClearSelection() {
    nowChooseLevelID.clear();
    SetShown(obj_Start, false);
    SetShown(obj_Continue, false);
    SetShown(obj_ReStart, false);
    if (txt_Finish) {
        txt_Finish->node().setActive(false);
    }
}

void DailyUIPage::Flash() {
    // A turn under way redraws and selects when it ends.
    if (isAni) {
        return;
    }
    const OfferedMonths range = Range();
    // At an end of the range the side panel keeps its old content; Turn and the drag check refuse
    // to go there.
    if (DailyCalendar::HasEarlier(range, nowYear, nowMouth)) {
        const YearMouth before = DailyCalendar::Step(nowYear, nowMouth, -1);
        mouthInfo[0]->Flash(before.year, before.mouth, true);
    }
    if (DailyCalendar::HasLater(range, nowYear, nowMouth)) {
        const YearMouth after = DailyCalendar::Step(nowYear, nowMouth, 1);
        mouthInfo[2]->Flash(after.year, after.mouth, true);
    }
    // Passes false because the simulated tap below selects the day, and that tap also sets the
    // level ID and the button.
    Middle()->Flash(nowYear, nowMouth, false);
    ClearSelection();
    ManualClickDayItem();
}

void DailyUIPage::ManualClickDayItem() {
    ClearSelection();
    // Goes through the panel's tap path, so OnGameChoose runs before this returns. With no day to
    // choose, the finished text takes the button's place.
    if (const int day = Middle()->DefaultDay(); day > 0) {
        Middle()->ManualClickDayItem(day);
    } else {
        txt_Finish->node().setActive(true);
    }
}

void DailyUIPage::OnGameChoose(const std::string& levelID) {
    nowChooseLevelID = levelID;
    ClearSelection();
    // ClearSelection has just emptied the ID, so it has to be stored after that call.
    nowChooseLevelID = levelID;
    auto levels = SavedRecord<GameDataAsset>();
    auto day = levels ? levels->GetDailyLevelData(levelID) : nullptr;
    // A day without a saved record counts as unfinished and gets the start button.
    if (day && day->GetDayIsFinish()) {
        txt_Finish->node().setActive(true);
    } else {
        SetShown(obj_Start, true);
    }
    Analytics().ClickEvent("daily", "content", "date", {{{"date", levelID}}});
}

void DailyUIPage::OnStart() {
    if (nowChooseLevelID.empty()) {
        return;
    }
    Navigation().OpenDailyGame(nowChooseLevelID);
    Sounds().Play(TapSound);
    Analytics().ClickEvent("daily", "content", "play",
                           {{{"date", DailyCalendar::JoinedDate(nowYear, nowMouth, nowDay)}}});
}

bool DailyUIPage::IsHaveLeftPage() const {
    return DailyCalendar::HasEarlier(Range(), nowYear, nowMouth);
}

bool DailyUIPage::IsHaveRightPage() const {
    return DailyCalendar::HasLater(Range(), nowYear, nowMouth);
}

bool DailyUIPage::JudgeIsCanDrage(bool isLeftCanDrage) const {
    return isLeftCanDrage ? IsHaveLeftPage() : IsHaveRightPage();
}

void DailyUIPage::OnLeft() {
    Turn(true);
}

void DailyUIPage::OnRight() {
    Turn(false);
}

// Changes the shown month before the slide starts, while mouthInfo rotates only when it ends. In
// between, Middle() is still the panel of the month being left, which is why Flash holds back
// during a turn.
void DailyUIPage::Turn(bool toLeft) {
    if (isAni || !(toLeft ? IsHaveLeftPage() : IsHaveRightPage())) {
        return;
    }
    SetClickState(false);
    isAni = true;
    sequence.kill();
    const YearMouth next = DailyCalendar::Step(nowYear, nowMouth, toLeft ? -1 : 1);
    nowYear = next.year;
    nowMouth = next.mouth;

    engine::Sequence slide;
    for (int i = 0; i < 3; ++i) {
        // To the left the panels go to 0, 1 and 2 widths, so the left one lands in view; to the
        // right they go to -2, -1 and 0.
        const float x = contentWidth * static_cast<float>(toLeft ? i : i - 2);
        engine::Tween move =
            engine::moveLocalXTo(mouthInfo[static_cast<std::size_t>(i)]->node(), x, kTurnSeconds);
        // The first move opens the step and the other two join it, so all three slide together.
        if (i == 0) {
            slide.append(move);
        } else {
            slide.join(move);
        }
    }
    slide.appendCallback([this, toLeft] {
        // The panel that left the view goes round to the far side; the middle is again in view.
        if (toLeft) {
            SetPanelX(*mouthInfo[2], -contentWidth);
            // After a left turn the old right panel, now out of view, becomes slot 0, and the old
            // left one becomes the middle. The new order is built in full before it is assigned,
            // so no slot is overwritten before it is read.
            mouthInfo = {mouthInfo[2], mouthInfo[0], mouthInfo[1]};
        } else {
            SetPanelX(*mouthInfo[0], contentWidth);
            mouthInfo = {mouthInfo[1], mouthInfo[2], mouthInfo[0]};
        }
        // Names and drag order follow the slots, so both are renewed after the rotation and before
        // the redraw.
        NamePanels();
        HandPanelsToDrag();
        OnPageEnd(toLeft);
    });
    slide.setOwner(node().lifetimeToken());
    sequence = slide;
    sequence.play();
}

// The middle panel is left alone, as it was drawn while it was a neighbour. The panel that went
// round needs a new month, if the range has one.
void DailyUIPage::OnPageEnd(bool isLeft) {
    const OfferedMonths range = Range();
    const YearMouth before = DailyCalendar::Step(nowYear, nowMouth, -1);
    const YearMouth after = DailyCalendar::Step(nowYear, nowMouth, 1);
    if (isLeft) {
        if (DailyCalendar::HasEarlier(range, nowYear, nowMouth)) {
            mouthInfo[0]->Flash(before.year, before.mouth, true);
        }
        // This is the month just left, so it needs no range check. Redrawing it replaces the day
        // tapped there with its default selection.
        mouthInfo[2]->Flash(after.year, after.mouth, true);
    } else {
        if (DailyCalendar::HasLater(range, nowYear, nowMouth)) {
            mouthInfo[2]->Flash(after.year, after.mouth, true);
        }
        mouthInfo[0]->Flash(before.year, before.mouth, true);
    }
    FadeArrows(true);
    SetClickState(true);
    isAni = false;
    ClearSelection();
    ManualClickDayItem();
}

// Brings the page to the won day's month without a slide and plays the medal there. Clicks stay
// off until the panel's callback turns them on again.
void DailyUIPage::GetMedalAni(int year, int mouth, int day, engine::Vec3 pos) {
    SetClickState(false);
    // A turn cut short leaves the panels where it stopped: back to their places first.
    sequence.kill();
    // A killed slide never reaches OnPageEnd, and with the flag still set the Flash below would
    // return without drawing.
    isAni = false;
    for (int i = 0; i < 3; ++i) {
        SetPanelX(*mouthInfo[static_cast<std::size_t>(i)], contentWidth * static_cast<float>(i - 1));
    }
    nowYear = year;
    nowMouth = mouth;
    // Has to come before the medal, which relies on the finish count and cells loaded by this
    // redraw.
    Flash();
    FadeArrows(false);
    const engine::ComponentRef<DailyUIPage> self(this);
    // The panel also calls back when it finds no cell for the day, so clicks come back in that
    // case too. The reference is tested because the page may be gone by then.
    Middle()->ShowMedalGetAni(day, pos, [self] {
        if (self) {
            self->ManualClickDayItem();
            self->SetClickState(true);
        }
    });
}

} // namespace VantyrGame
