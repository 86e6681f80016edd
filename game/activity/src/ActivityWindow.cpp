/*
 * Shows an event's postcards as pages to turn, and leads from a chosen tile into its level and
 * back. Three page views serve any number of postcards: nowPage is the index into the event's
 * list, the middle view shows that postcard, and a finished turn rotates the views instead of
 * making new ones. SetClickItem chooses the buttons and the tile for the centre postcard. After a
 * won level WinFlash uncovers the tile and, when none is left, CompletePostcard records the
 * finish, unlocks the next postcard, grants the tools and opens the reward window. Input stays off
 * during turns and uncovering.
 */
#include "game/activity/ActivityWindow.h"

#include "game/ui/TimeTexts.h"

#include "ActivityIds.h"
#include "engine/platform/Log.h"
#include "engine/scene/Bind.h"
#include "engine/tween/NodeTweens.h"
#include "game/activity/ActivityGetWindow.h"
#include "game/activity/ActivityRuleWindow.h"
#include "game/config/ItemColorInfo.h"
#include "game/core/TimeHelper.h"
#include "game/data/ActivityDataAsset.h"
#include "game/data/PlayerSpecialFlags.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/NavigationService.h"
#include "game/ui/Path.h"
#include "game/ui/RecordService.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowLookup.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace VantyrGame::Games {

namespace {
// The settings window's origin for the postcard window.
constexpr int kSettingsOrigin = 4;
// The pages' places: left, centre, right.
constexpr int kLeft = 0;
constexpr int kCentre = 1;
constexpr int kRight = 2;
// The distance between two page dots.
constexpr float kDotSpacing = 56.0f;

void SetX(engine::Node& page, float x) {
    const engine::Vec3 at = page.localPosition();
    page.setLocalPosition({x, at.y, at.z});
}

void Hide(const engine::NodeRef& node) {
    if (node) {
        node->setActive(false);
    }
}

void Show(const engine::NodeRef& node) {
    if (node) {
        node->setActive(true);
    }
}
} // namespace

ActivityWindowOpening ActivityWindowOpening::FromArray(const ObjectArray& par, std::string_view window) {
    ActivityWindowOpening opening;
    OpeningReader(par, window).Read(opening.activityInfo).Read(opening.reduceTime);
    return opening;
}

ActivityWindow* ActivityWindow::Get() {
    static engine::ComponentRef<ActivityWindow> cached;
    return FindOrCreateWindow(cached, Path::activityWindow);
}

void ActivityWindow::AwakeWindow() {
    engine::Node& root = node();
    group_This.reset(&engine::bindChild<engine::Group>(root, "group_This"));
    obj_Back = &engine::bindChild<engine::Node>(root, "obj_Back");
    obj_Tips = &engine::bindChild<engine::Node>(root, "obj_Tips");
    obj_Set = &engine::bindChild<engine::Node>(root, "obj_Set");
    txt_EventName.reset(&engine::bindChild<engine::Text>(root, "txt_EventName"));
    txt_EndsIn.reset(&engine::bindChild<engine::Text>(root, "txt_EndsIn"));
    txt_EndTime.reset(&engine::bindChild<engine::Text>(root, "txt_EndTime"));
    pageItem.reset(&engine::bindChild<ActivityWindowPageItem>(root, "pageItem"));
    pointsItem.reset(&engine::bindChild<ActivityPageItemPoint>(root, "pointsItem"));
    dragHelper.reset(&engine::bindChild<GameDragHelper>(root, "dragHelper"));
    obj_Start = &engine::bindChild<engine::Node>(root, "obj_Start");
    txt_Start.reset(&engine::bindChild<engine::Text>(root, "txt_Start"));
    obj_ReStart = &engine::bindChild<engine::Node>(root, "obj_ReStart");
    txt_ReStart.reset(&engine::bindChild<engine::Text>(root, "txt_ReStart"));
    obj_Continue = &engine::bindChild<engine::Node>(root, "obj_Continue");
    txt_Continue.reset(&engine::bindChild<engine::Text>(root, "txt_Continue"));
    obj_Last = &engine::bindChild<engine::Node>(root, "obj_Last");
    txt_Last.reset(&engine::bindChild<engine::Text>(root, "txt_Last"));
    obj_Next = &engine::bindChild<engine::Node>(root, "obj_Next");
    txt_Next.reset(&engine::bindChild<engine::Text>(root, "txt_Next"));
    txt_Lock.reset(&engine::bindChild<engine::Text>(root, "txt_Lock"));

    setingInfo1 = Texts().Get(TextIds::HowToPlay);
    setingInfo2 = Texts().Get(TextIds::Close);
    OnClick(*obj_Back, [this](const engine::PointerEvent&, const ObjectArray&) { ClickBack(); });
    OnClick(*obj_Tips, [this](const engine::PointerEvent&, const ObjectArray&) { ClickTips(); });
    OnClick(*obj_Set, [this](const engine::PointerEvent&, const ObjectArray&) { ClickSetting(); });

    // Three page views side by side: the template's and two copies under the same parent.
    engine::Node& first = pageItem->node();
    engine::Node* parent = first.parent();
    pageItems = {pageItem};
    for (int i = 1; i < 3; ++i) {
        engine::Node& copy = first.clone(parent);
        copy.setName("pageItem" + std::to_string(i));
        pageItems.emplace_back(copy.get<ActivityWindowPageItem>());
    }
    for (int i = 0; i < 3; ++i) {
        // The three views start at -contentWidth, 0 and +contentWidth, so that only the middle one
        // is at the centre.
        SetX(pageItems[static_cast<std::size_t>(i)]->node(), contentWidth * static_cast<float>(i - 1));
    }
    std::vector<engine::NodeRef> rects;
    for (const auto& page : pageItems) {
        rects.emplace_back(&page->node());
    }
    // The helper receives the three nodes once, in their starting order. Later turns reorder only
    // pageItems, so the helper's list must not be read as left, centre, right.
    dragHelper->Init(
        std::move(rects), [this] { OnLeft(); }, [this] { OnRight(); },
        [this](bool isLeft) { return JudgeIsCanDrage(isLeft); });

    OnClick(*obj_Start, [this](const engine::PointerEvent&, const ObjectArray&) { ClickStart("start"); });
    OnClick(*obj_Continue,
            [this](const engine::PointerEvent&, const ObjectArray&) { ClickStart("continue"); });
    OnClick(*obj_ReStart, [this](const engine::PointerEvent&, const ObjectArray&) { ClickStart("restart"); });
    OnClick(*obj_Last, [this](const engine::PointerEvent&, const ObjectArray&) {
        OnLeft();
        Sounds().Play(SoundIds::Tap);
        Analytics().ClickEvent("event", "content", "last");
    });
    OnClick(*obj_Next, [this](const engine::PointerEvent&, const ObjectArray&) {
        OnRight();
        Sounds().Play(SoundIds::Tap);
    });
    txt_Start->setText(Texts().Get(TextIds::Start));
    txt_ReStart->setText(Texts().Get(TextIds::Restart));
    txt_Continue->setText(Texts().Get(TextIds::Continue));
    txt_Last->setText(Texts().Get(TextIds::PreviousPage));
    txt_Next->setText(Texts().Get(TextIds::NextPage));
    txt_Lock->setText(Texts().Get(TextIds::Locked));
    // The template dot serves only for copying; BuildPages makes the visible dots from it.
    pointsItem->node().setActive(false);
}

// Redraws instead of rebuilding when the same event is opened again, so the player returns to the
// page and tile left before. Without an activity only the empty title and the time are shown, and
// the buttons stay hidden.
void ActivityWindow::Open(const ActivityWindowOpening& opening) {
    ShowWindow();
    HideButtons();
    isOpen = true;
    activityInfo = opening.activityInfo;
    reduceTime = std::max(0.0, opening.reduceTime);
    txt_EndTime->setText(DurationText(std::llround(reduceTime)));
    txt_EndsIn->setText(Texts().Get(TextIds::EndsIn));
    if (activityInfo == nullptr) {
        engine::log::error("ActivityWindow: opened without an activity: nothing to show");
        txt_EventName->setText("");
        return;
    }
    txt_EventName->setText(Texts().Get(activityInfo->activityName));
    // The pages are built on the first opening and whenever the event differs from the one they
    // were built for.
    if (!isInit || builtActivity_ != activityInfo->activityIndex) {
        BuildPages();
    } else {
        // Back on the same event: the pages as they were, drawn from the records again, and the
        // buttons of the centre postcard (its selected tile stays selected).
        const int selected = SelectedTile();
        ShowNeighbours();
        if (ActivityWindowPageItem* centre = CentrePage(); centre != nullptr && CardAt(nowPage) >= 0) {
            centre->Flash(CardAt(nowPage), false);
            // A tile at progress 1 is already uncovered and cannot be played, so in that case
            // SetClickItem picks the next one.
            if (selected >= 0 && selected < centre->totalCount &&
                centre->progress[static_cast<std::size_t>(selected)] < 1.0f) {
                centre->ClickItem(selected);
            } else {
                SetClickItem();
            }
        }
    }
    Analytics().ShowEvent("event", "content", "show", {{{"postcard", CurrentCardID()}}});
}

void ActivityWindow::CloseWindow() {
    // Stops the countdown in update, which does nothing while the window is closed.
    isOpen = false;
    TypedWindow<ActivityWindowOpening>::CloseWindow();
}

// Gives -1 for a page outside the event's list and when there is no activity; callers test for a
// negative id.
int ActivityWindow::CardAt(int page) const {
    if (activityInfo == nullptr || page < 0 ||
        page >= static_cast<int>(activityInfo->activityContainPosCardId.size())) {
        return -1;
    }
    return activityInfo->activityContainPosCardId[static_cast<std::size_t>(page)];
}

// Starts the event from scratch: stops a running turn, finds the page to open on, matches the dots
// to the postcards and draws the three views. It needs a non-null activityInfo, which Open has
// checked.
void ActivityWindow::BuildPages() {
    sequence.kill();
    isAni = false;
    SetInteractable(true);
    const auto& cards = activityInfo->activityContainPosCardId;
    auto records = SavedRecord<ActivityDataAsset>();
    minPage = 0;
    maxPage = static_cast<int>(cards.size()) - 1;
    int finished = 0;
    if (records) {
        for (const int card : cards) {
            if (const auto data = records->GetCardData(card); data && data->isFinish) {
                ++finished;
            }
        }
        if (!cards.empty()) {
            if (const auto firstCard = records->GetCardData(cards.front())) {
                // The first postcard has none before it to unlock it; each later one is unlocked
                // by CompletePostcard when its predecessor is finished.
                firstCard->isLock = false;
            }
        }
    }
    // Opens on the first unfinished postcard, counting on them being finished in order. With 5
    // postcards and 2 finished it is page 2, the third; with all 5 finished the count is capped at
    // page 4. An empty list has maxPage -1, and the inner max keeps the page at 0.
    nowPage = std::min(finished, std::max(maxPage, 0));
    builtActivity_ = activityInfo->activityIndex;

    // One dot per postcard, copies of the template's dot.
    engine::Node& dot = pointsItem->node();
    // Dots are added but never removed. An event with fewer postcards than the last one hides the
    // surplus below.
    while (pointsItems.size() < cards.size()) {
        engine::Node& copy = dot.clone(dot.parent());
        copy.setName("pointsItem" + std::to_string(pointsItems.size()));
        pointsItems.emplace_back(copy.get<ActivityPageItemPoint>());
    }
    const engine::Vec2 row = dot.anchoredPosition();
    for (std::size_t i = 0; i < pointsItems.size(); ++i) {
        if (ActivityPageItemPoint* point = pointsItems[i].get()) {
            point->node().setActive(i < cards.size());
            // The dots centred in one row under the pages.
            const float slot = static_cast<float>(i) - static_cast<float>(cards.size() - 1) * 0.5f;
            // Slots are counted from the middle of the row: 3 postcards put the dots at -56, 0 and
            // 56, and 4 put them at -84, -28, 28 and 84.
            point->node().setAnchoredPosition({slot * kDotSpacing, row.y});
        }
    }
    FlashPoints();

    // The page views outlive a change of event, so their colour lookup and selection callback are
    // handed over only once.
    if (!isInit) {
        for (const auto& page : pageItems) {
            page->Init([this](int id) { return GetColorCFG(id); }, [this] { OnActivitySelectChange(); });
        }
        isInit = true;
    }
    // A turn stopped at the top of this method may have left the views between two places.
    for (int i = 0; i < 3; ++i) {
        SetX(pageItems[static_cast<std::size_t>(i)]->node(), contentWidth * static_cast<float>(i - 1));
    }
    if (cards.empty()) {
        engine::log::error("ActivityWindow: activity " + std::to_string(activityInfo->activityIndex) +
                           " names no postcards");
        for (const auto& page : pageItems) {
            page->node().setActive(false);
        }
        return;
    }
    ShowNeighbours();
    // The centre view is switched on explicitly, because an earlier event without postcards would
    // have left it hidden.
    pageItems[kCentre]->node().setActive(true);
    pageItems[kCentre]->Flash(CardAt(nowPage), true);
    SetClickItem();
}

// Fills the views on both sides ahead of time, so that a drag already shows the next postcard
// coming in. At either end of the list the view on that side is hidden, since it has no postcard
// to show.
void ActivityWindow::ShowNeighbours() {
    ActivityWindowPageItem& left = *pageItems[kLeft];
    ActivityWindowPageItem& right = *pageItems[kRight];
    left.node().setActive(nowPage != minPage);
    if (nowPage != minPage) {
        left.Flash(CardAt(nowPage - 1), false);
    }
    right.node().setActive(nowPage != maxPage);
    if (nowPage != maxPage) {
        right.Flash(CardAt(nowPage + 1), false);
    }
}

void ActivityWindow::FlashPoints() {
    for (std::size_t i = 0; i < pointsItems.size(); ++i) {
        if (ActivityPageItemPoint* point = pointsItems[i].get()) {
            point->SetState(static_cast<int>(i) == nowPage);
        }
    }
}

void ActivityWindow::HideButtons() {
    Hide(obj_Start);
    Hide(obj_ReStart);
    Hide(obj_Continue);
    Hide(obj_Last);
    Hide(obj_Next);
}

// Decides what the player can do with the centre postcard. A locked or finished one offers at most
// a page button, and an unfinished one gets its first uncovered tile selected. The centre view
// must already have been drawn, because the decision uses its cardData.
void ActivityWindow::SetClickItem() {
    HideButtons();
    ActivityWindowPageItem* centre = CentrePage();
    if (centre == nullptr || !centre->cardData) {
        return;
    }
    const ActivityCardData& card = *centre->cardData;
    if (card.isLock) {
        if (nowPage != maxPage) {
            Show(obj_Last);
        }
        return;
    }
    if (card.isFinish) {
        if (nowPage != maxPage) {
            Show(obj_Next);
        }
        return;
    }
    const int first = centre->cardData->GetFirstUnFInsih();
    if (first < 0) {
        // Every tile is won but the postcard was never completed (the game ended before the
        // last tile's fade): complete it now rather than leave a page without anything to do.
        CompletePostcard();
        return;
    }
    // The start button is still hidden at this point; OnActivitySelectChange, the selection
    // callback given to the page in BuildPages, is what shows it.
    centre->ClickItem(first);
    Analytics().ClickEvent("event", "content", "choose", {{{"id", CurrentCardID()}}});
}

// A chosen tile leaves only the start button. A page with no tile chosen keeps its buttons as they
// are.
void ActivityWindow::OnActivitySelectChange() {
    ActivityWindowPageItem* centre = CentrePage();
    if (centre == nullptr || centre->lastClickid < 0) {
        return;
    }
    Show(obj_Start);
    Hide(obj_Continue);
    Hide(obj_ReStart);
    Hide(obj_Next);
    Hide(obj_Last);
}

// Start, continue and restart all do the same and differ only in the name reported. Without a
// postcard or a selected tile no game is opened, yet the tap still sounds and is reported.
void ActivityWindow::ClickStart(const char* action) {
    const int card = CurrentCardID();
    const int tile = SelectedTile();
    if (card >= 0 && tile >= 0) {
        Navigation().OpenPostcardGame(card, tile);
    }
    Sounds().Play(SoundIds::Tap);
    Analytics().ClickEvent("event", "content", action, {{{"id", card}}});
}

// Asked by the drag helper before it lets the pages move. Refuses during a turn, and at the end of
// the list towards which there is no further page.
bool ActivityWindow::JudgeIsCanDrage(bool isLeft) const {
    if (isAni) {
        return false;
    }
    return isLeft ? nowPage != minPage : nowPage != maxPage;
}

void ActivityWindow::OnLeft() {
    Turn(false);
}

void ActivityWindow::OnRight() {
    Turn(true);
}

// Slides all three views by one page width, then moves the view that went out of sight round to
// the other side. This way three views are enough for a list of any length.
void ActivityWindow::Turn(bool next) {
    // A second turn during the first would move nowPage again before the views have been rotated
    // to match it.
    if (isAni || (next ? nowPage >= maxPage : nowPage <= minPage)) {
        return;
    }
    HideButtons();
    SetInteractable(false);
    isAni = true;
    sequence.kill();
    // The index changes at once, but the views rotate only when the slide ends. Until then the
    // centre view still shows the old postcard, which is one reason input is off meanwhile.
    nowPage += next ? 1 : -1;
    // The page moving away from the centre is never on screen during the turn: left undrawn
    // until the turn's end fills it again.
    pageItems[next ? kLeft : kRight]->node().setActive(false);
    const float shift = next ? -contentWidth : contentWidth;
    engine::Sequence turn;
    for (int i = 0; i < 3; ++i) {
        // For a turn to the next page the views end at -2, -1 and 0 widths, so the right one lands
        // in the centre; for a turn back they end at 0, 1 and 2, and the left one does.
        const float end = contentWidth * static_cast<float>(i - 1) + shift;
        turn.insert(0.0f,
                    engine::moveLocalXTo(pageItems[static_cast<std::size_t>(i)]->node(), end, kTurnSeconds));
    }
    turn.insertCallback(kTurnSeconds, [this, next] {
        auto& pages = pageItems;
        if (next) {
            // The old left page goes round to the right: (centre, right, left).
            SetX(pages[kLeft]->node(), contentWidth);
            pages = {pages[kCentre], pages[kRight], pages[kLeft]};
        } else {
            // The mirror case: the old right page has ended two widths out and goes round to the
            // left, giving (right, left, centre) with the old left page now in the middle.
            SetX(pages[kRight]->node(), -contentWidth);
            pages = {pages[kRight], pages[kLeft], pages[kCentre]};
        }
    });
    // Runs after the rotation above, which it depends on: OnPageEnd draws the neighbours and picks
    // the tile by the views' new places.
    turn.onComplete([this] { OnPageEnd(); });
    // The callbacks use this window directly, so the sequence is tied to the lifetime of its node.
    turn.setOwner(node().lifetimeToken());
    sequence = turn;
    sequence.play();
}

// The view that went round was hidden during the turn and still holds an old postcard;
// ShowNeighbours fills it again, or keeps it hidden at the end of the list. Only after that may
// another turn begin.
void ActivityWindow::OnPageEnd() {
    FlashPoints();
    ShowNeighbours();
    SetClickItem();
    SetInteractable(true);
    isAni = false;
}

void ActivityWindow::SetInteractable(bool interactable) {
    if (group_This) {
        group_This->setInteractable(interactable);
    }
}

// The countdown runs on frame time from the value given at opening. It stops at zero and does
// nothing more: the window stays open and usable.
void ActivityWindow::update(float dt) {
    if (!isOpen || reduceTime <= 0.0) {
        return;
    }
    reduceTime = std::max(0.0, reduceTime - static_cast<double>(dt));
    txt_EndTime->setText(DurationText(std::llround(reduceTime)));
}

// Null until AwakeWindow has built all three views, so every caller has to check it.
ActivityWindowPageItem* ActivityWindow::CentrePage() const {
    return pageItems.size() == 3 ? pageItems[kCentre].get() : nullptr;
}

int ActivityWindow::CurrentCardID() const {
    const ActivityWindowPageItem* centre = CentrePage();
    return centre != nullptr ? centre->CardID() : -1;
}

int ActivityWindow::SelectedTile() const {
    const ActivityWindowPageItem* centre = CentrePage();
    return centre != nullptr ? centre->lastClickid : -1;
}

// Passed to the pages as their colour lookup. It returns a copy, so a tile holds no pointer into
// the table; for an unknown id the result is empty, and ActivityItem then logs it and keeps its
// present colours.
std::optional<ItemColorInfo> ActivityWindow::GetColorCFG(int id) const {
    const std::vector<ItemColorInfo>* schemes = Records().ItemColors();
    const ItemColorInfo* found = schemes != nullptr ? FindItemColor(*schemes, id) : nullptr;
    if (found == nullptr) {
        engine::log::error("ActivityWindow: no tile colour set " + std::to_string(id));
        return std::nullopt;
    }
    return *found;
}

// Redraws the centre postcard after a level that won nothing. The selection is read before the
// redraw and restored if the tile is still covered; otherwise SetClickItem chooses again.
void ActivityWindow::QuitFlash() {
    ActivityWindowPageItem* centre = CentrePage();
    if (centre == nullptr || CardAt(nowPage) < 0) {
        return;
    }
    const int selected = centre->lastClickid;
    centre->Flash(CardAt(nowPage), false);
    if (selected >= 0 && selected < centre->totalCount &&
        centre->progress[static_cast<std::size_t>(selected)] < 1.0f) {
        centre->ClickItem(selected);
    } else {
        SetClickItem();
    }
}

// Uncovers the tile just won on the centre postcard, then selects the next one or completes the
// postcard. An index that does not fit, or a tile with nothing to uncover, ends in a plain redraw,
// so the page is never left without its buttons.
void ActivityWindow::WinFlash(int index) {
    ActivityWindowPageItem* centre = CentrePage();
    if (centre == nullptr || !centre->cardData || index < 0 || index >= centre->totalCount) {
        engine::log::error("ActivityWindow: no tile " + std::to_string(index) + " on the postcard shown");
        QuitFlash();
        return;
    }
    const auto tile = centre->cardData->GetCardChipLevel(index);
    // Two sources have to agree: the saved record must say the tile is won, while the page's
    // progress, still below 1, shows that it has not been uncovered yet.
    if (!tile || !tile->GetIsCardChipCompleted() ||
        centre->progress[static_cast<std::size_t>(index)] >= 1.0f) {
        // Not won, or already uncovered: nothing to fade.
        engine::log::warning("ActivityWindow: tile " + std::to_string(index) + " has nothing to uncover");
        QuitFlash();
        return;
    }
    // Input stays off until the fade has ended. Each way out of the callback has to turn it on
    // again, either here or through CompletePostcard.
    SetInteractable(false);
    HideButtons();
    centre->FlashProgress();
    centre->Finish(index, [this] {
        ActivityWindowPageItem* page = CentrePage();
        const int next = page != nullptr && page->cardData ? page->cardData->GetFirstUnFInsih() : -1;
        if (next >= 0) {
            page->ClickItem(next);
            SetInteractable(true);
            return;
        }
        CompletePostcard();
    });
}

// Finishes the centre postcard in a fixed order: the record first, then the next postcard, then
// the closing animation, and at its end the tools, the save and the reward window. Reached after
// the last tile's fade, or from SetClickItem when that step was missed earlier.
void ActivityWindow::CompletePostcard() {
    ActivityWindowPageItem* centre = CentrePage();
    if (centre == nullptr || !centre->cardData || centre->cardCFG == nullptr) {
        SetInteractable(true);
        return;
    }
    SetInteractable(false);
    HideButtons();
    const ActivityCardItemCFG& card = *centre->cardCFG;
    // Marked before the animation starts. From here on SetClickItem takes the finished branch, so
    // the same postcard does not come through here again and grant its tools twice.
    centre->cardData->isFinish = true;
    centre->cardData->finishTime = TimeHelper::GetNowYMDTime();
    if (nowPage != maxPage) {
        if (auto records = SavedRecord<ActivityDataAsset>()) {
            if (const auto following = records->GetCardData(CardAt(nowPage + 1))) {
                following->isLock = false;
            }
        }
        // The right view was drawn while its postcard was still locked, so it is drawn again
        // before the player can turn to it.
        pageItems[kRight]->node().setActive(true);
        pageItems[kRight]->Flash(CardAt(nowPage + 1), false);
    }
    // The callback keeps a pointer into the postcard table and not a copy, so the entry must stay
    // in place until the animation has ended.
    const ActivityCardItemCFG* won = &card;
    centre->FinishThisPage([this, won] {
        if (nowPage != maxPage) {
            Show(obj_Next);
        }
        if (auto special = SavedRecord<SpecialGameDataAsset>()) {
            special->AddToolCount(won->awardAddUndoCount, won->awardAddTipsCount);
            // The tools are the player's before the won window shows them.
            if (DataManager* data = Records().Data()) {
                data->Save();
            }
        }
        OpenWonWindow(*won);
        SetInteractable(true);
    });
}

// The tools have been granted by the time this runs, so a window that cannot be opened costs the
// player only the display.
void ActivityWindow::OpenWonWindow(const ActivityCardItemCFG& card) {
    ActivityGetWindow* won = ActivityGetWindow::Get();
    if (won == nullptr) {
        engine::log::error("ActivityWindow: postcard " + std::to_string(card.cardId) +
                           " complete, but the won window cannot be opened");
        return;
    }
    won->Open({.picture = card.cardSourceNmae,
               .undoCount = card.awardAddUndoCount,
               .helpCount = card.awardAddTipsCount,
               .cardID = card.cardId});
}

void ActivityWindow::ClickBack() {
    Sounds().Play(SoundIds::Tap);
    Analytics().ClickEvent("event", "content", "back");
    CloseWindow();
}

void ActivityWindow::ClickTips() {
    if (ActivityRuleWindow* rules = ActivityRuleWindow::Get()) {
        rules->Open({});
    }
    Sounds().Play(SoundIds::Tap);
    Analytics().ClickEvent("event", "content", "hint");
}

void ActivityWindow::ClickSetting() {
    UIManager* manager = UIManager::Instance();
    SettingWindow* settings = manager != nullptr ? manager->GetSettingWindow() : nullptr;
    if (settings != nullptr) {
        // Both actions outlive this method, as the settings window runs them on a later tap, so
        // they hold a checked reference to it instead of a bare pointer.
        const engine::ComponentRef<SettingWindow> window(settings);
        const WindowAction close = [window] {
            if (window) {
                window->CloseWindow();
            }
        };
        const WindowAction tutorial = [window] {
            Navigation().StartNewGuide(true, 1, false);
            Analytics().ClickEvent("setting", "content", "tutorial");
            Sounds().Play(SoundIds::Tap);
            if (window) {
                window->CloseWindow();
            }
        };
        // Read again: the player may have changed the language since the window woke.
        setingInfo1 = Texts().Get(TextIds::HowToPlay);
        setingInfo2 = Texts().Get(TextIds::Close);
        settings->Open({.origin = kSettingsOrigin,
                        .firstLabel = setingInfo1,
                        .secondLabel = setingInfo2,
                        .firstAction = tutorial,
                        .secondAction = close});
    }
    Sounds().Play(SoundIds::Tap);
    Analytics().ClickEvent("event", "content", "setting");
}

} // namespace VantyrGame::Games
