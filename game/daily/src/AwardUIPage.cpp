/*
 * Fills a page of two tabs, a list of monthly trophies and a gallery of finished postcards, from a
 * range of months and the saved activity record. `Init` stores the range, binds the children,
 * makes the trophy rows and then calls `Flash`, which fills both lists and can be called again
 * when the saved data has changed. The trophy rows are made in `Init` from the range, while
 * postcard rows are cloned on demand and kept. In both lists the authored template is itself row
 * 0, and its position anchors the rows below it.
 */
#include "game/daily/AwardUIPage.h"

#include "engine/platform/Log.h"
#include "engine/scene/Bind.h"
#include "game/config/ActivityCFG.h"
#include "game/data/ActivityDataAsset.h"
#include "game/ui/RecordService.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/WindowOpening.h"

namespace VantyrGame {

namespace {
constexpr int TapSound = 3;
constexpr int AwardsText = 26;
constexpr int DailyText = 25;
constexpr int EventText = 60;
constexpr int NoEventTitleText = 82;
constexpr int NoEventHintText = 83;
/// Space between two rows of a list, in canvas pixels.
constexpr float RowGap = 24.0f;

// A reference that holds no node is passed over, so callers need no check of their own.
void SetShown(const engine::NodeRef& node, bool shown) {
    if (engine::Node* n = node.get()) {
        n->setActive(shown);
    }
}

// Row k of a list sits one row height and gap below row k - 1; the template row is row 0.
float RowPitch(const engine::Node& templateRow) {
    return templateRow.size().y + RowGap;
}

// The position is worked out from the template, not from the row above, so row 0 (the template
// itself) stays where it was authored. y grows downwards: with a row 200 high the pitch is 224,
// and row 2 lies 448 below the template.
void PlaceRow(engine::Node& row, const engine::Node& templateRow, std::size_t k) {
    const engine::Vec2 at = templateRow.anchoredPosition();
    row.setAnchoredPosition({at.x, at.y + RowPitch(templateRow) * static_cast<float>(k)});
}

// The list's height: everything down to the bottom of its last row, plus the gap below it.
float ListHeight(const engine::Node& templateRow, std::size_t rows) {
    if (rows == 0) {
        return 0.0f;
    }
    // The pivot's share of the height is taken off to reach the row's upper edge. With y 100,
    // pivot 0.5 and height 200 the edge is at 0, so three rows give 3 * 224 = 672: the last row
    // ends at 648 and the gap adds 24.
    const float top = templateRow.anchoredPosition().y - templateRow.pivot().y * templateRow.size().y;
    return top + RowPitch(templateRow) * static_cast<float>(rows);
}

// Counts months on one line, so that stepping over a year's end is plain arithmetic: 2022/12 is
// 24275 and 2023/1 is 24276. The month is taken as 0 to 11 here, which lets / 12 and % 12 turn the
// number back.
int MonthNumber(int year, int mouth) {
    return year * 12 + (mouth - 1);
}
} // namespace

// Counts down from the last month, both ends included: 2022/11 to 2023/1 gives 2023/1, 2022/12,
// 2022/11. A range that ends before it starts gives an empty list.
std::vector<YearMouth> TrophyMonthsNewestFirst(const OfferedMonths& range) {
    std::vector<YearMouth> months;
    for (int n = MonthNumber(range.maxYear, range.maxMouth); n >= MonthNumber(range.minYear, range.minMouth);
         --n) {
        // Undoes `MonthNumber`: 24275 / 12 is 2022 and 24275 % 12 is 11, so the month is 12.
        months.push_back({n / 12, n % 12 + 1});
    }
    return months;
}

void AwardUIPage::Init(const ObjectArray& infos) {
    OfferedMonths months;
    // The reads follow the array's order, first year, first month, last year, last month, so they
    // must not be swapped.
    OpeningReader(infos, "AwardUIPage")
        .Read(months.minYear)
        .Read(months.minMouth)
        .Read(months.maxYear)
        .Read(months.maxMouth);
    Init(months);
}

void AwardUIPage::Init(const OfferedMonths& months) {
    // The range is stored before anything else, because `MakeTrophyRows` and `Flash` both read it
    // from these members.
    minYear = months.minYear;
    minMouth = months.minMouth;
    maxYear = months.maxYear;
    maxMouth = months.maxMouth;
    UIPage::Init({});
    BindChildren();
    SetState(isInDaily);

    OnClick(*btn_Daily, [this](const engine::PointerEvent&, const ObjectArray&) { OnDailyTap(); });
    OnClick(*btn_Event, [this](const engine::PointerEvent&, const ObjectArray&) { OnEventTap(); });

    MakeTrophyRows();
    awardActivityItems.clear();
    // The template goes in as row 0 before `Flash` runs, since `PostcardRow` only clones for the
    // indices after it.
    awardActivityItems.push_back(activityItem);
    activityItem->node().setName("postcard_0");
    Flash();

    txt_Award->setText(Texts().Get(AwardsText));
    txt_Daily1->setText(Texts().Get(DailyText));
    txt_Daily2->setText(Texts().Get(DailyText));
    txt_Event1->setText(Texts().Get(EventText));
    txt_Event2->setText(Texts().Get(EventText));
    txt_noEvent1->setText(Texts().Get(NoEventTitleText));
    txt_noEvent2->setText(Texts().Get(NoEventHintText));
}

void AwardUIPage::BindChildren() {
    engine::Node& root = node();
    obj_DailySelect = &engine::bindChild<engine::Node>(root, "obj_DailySelect");
    obj_DailyUnSelect = &engine::bindChild<engine::Node>(root, "obj_DailyUnSelect");
    obj_EventySelect = &engine::bindChild<engine::Node>(root, "obj_EventySelect");
    obj_EventUnSelect = &engine::bindChild<engine::Node>(root, "obj_EventUnSelect");
    btn_Daily = &engine::bindChild<engine::Node>(root, "btn_Daily");
    btn_Event = &engine::bindChild<engine::Node>(root, "btn_Event");
    dailyObject = &engine::bindChild<engine::Node>(root, "dailyObject");
    eventsObject = &engine::bindChild<engine::Node>(root, "eventsObject");
    obj_Event = &engine::bindChild<engine::Node>(root, "obj_Event");
    obj_Daily = &engine::bindChild<engine::Node>(root, "obj_Daily");
    dailyScroll.reset(&engine::bindChild<GameScrollView>(root, "dailyScroll"));
    eventScroll.reset(&engine::bindChild<GameScrollView>(root, "eventScroll"));
    item.reset(&engine::bindChild<AwardsDailyTrophyItem>(root, "item"));
    activityItem.reset(&engine::bindChild<AwardActivityItem>(root, "activityItem"));
    txt_Award.reset(&engine::bindChild<engine::Text>(root, "txt_Award"));
    txt_Daily1.reset(&engine::bindChild<engine::Text>(root, "txt_Daily1"));
    txt_Daily2.reset(&engine::bindChild<engine::Text>(root, "txt_Daily2"));
    txt_Event1.reset(&engine::bindChild<engine::Text>(root, "txt_Event1"));
    txt_Event2.reset(&engine::bindChild<engine::Text>(root, "txt_Event2"));
    txt_noEvent1.reset(&engine::bindChild<engine::Text>(root, "txt_noEvent1"));
    txt_noEvent2.reset(&engine::bindChild<engine::Text>(root, "txt_noEvent2"));
}

// Switches the whole page with one flag: true shows the daily list, false the events. The first
// three nodes are shown together and the last three take the opposite state, so the two lists are
// not in view at once.
void AwardUIPage::SetState(bool f) {
    SetShown(obj_DailySelect, f);
    SetShown(obj_EventySelect, f);
    SetShown(dailyObject, f);
    SetShown(obj_DailyUnSelect, !f);
    SetShown(obj_EventUnSelect, !f);
    SetShown(eventsObject, !f);
}

// A tap on the tab already open does nothing, not even the sound. `isInDaily` outlives the tap,
// and `Init` uses it to choose the tab it opens with.
void AwardUIPage::OnDailyTap() {
    if (isInDaily) {
        return;
    }
    isInDaily = true;
    SetState(true);
    Sounds().Play(TapSound);
}

void AwardUIPage::OnEventTap() {
    if (!isInDaily) {
        return;
    }
    isInDaily = false;
    SetState(false);
    Sounds().Play(TapSound);
}

// Makes one row per offered month, without filling it; `Flash` does that. Row 0 is the template
// and the others are clones beside it under the same parent, so `items` has the same length and
// order as `TrophyMonthsNewestFirst`.
void AwardUIPage::MakeTrophyRows() {
    const std::size_t rows = TrophyMonthsNewestFirst({minYear, minMouth, maxYear, maxMouth}).size();
    if (rows == 0) {
        // A range whose last month lies before its first leaves the list empty.
        engine::log::error("AwardUIPage: the daily range " + std::to_string(minYear) + "/" +
                           std::to_string(minMouth) + " to " + std::to_string(maxYear) + "/" +
                           std::to_string(maxMouth) + " holds no month");
        // With no month the loop below makes no row, so the template has to be hidden or it would
        // show its authored content.
        item->node().setActive(false);
    }
    engine::Node& authored = item->node();
    items.clear();
    for (std::size_t k = 0; k < rows; ++k) {
        AwardsDailyTrophyItem* row =
            k == 0 ? item.get() : authored.clone(authored.parent()).get<AwardsDailyTrophyItem>();
        row->node().setName("trophy_" + std::to_string(k));
        PlaceRow(row->node(), authored, k);
        items.emplace_back(row);
    }
    dailyScroll->SetContentHeight(ListHeight(authored, rows));
}

void AwardUIPage::Flash() {
    const std::vector<YearMouth> months = TrophyMonthsNewestFirst({minYear, minMouth, maxYear, maxMouth});
    // Row k takes month k, as both come from the same range in the same order; the double bound
    // keeps the index inside the shorter list.
    for (std::size_t k = 0; k < items.size() && k < months.size(); ++k) {
        if (AwardsDailyTrophyItem* row = items[k].get()) {
            row->Init(months[k].year, months[k].mouth);
        }
    }
    // Must come before the two lines below, because it is what sets `isHaveActivity`: `obj_Event`
    // shows when there is no postcard and `obj_Daily` when there is one or more.
    FlashPostcards();
    SetShown(obj_Event, !isHaveActivity);
    SetShown(obj_Daily, isHaveActivity);
}

// Gives row k, cloning the template until the list reaches that far. The list's size before the
// push is the new row's index: with one row, asking for k = 1 makes "postcard_1" one pitch below
// the template.
AwardActivityItem* AwardUIPage::PostcardRow(std::size_t k) {
    engine::Node& authored = activityItem->node();
    while (awardActivityItems.size() <= k) {
        engine::Node& copy = authored.clone(authored.parent());
        copy.setName("postcard_" + std::to_string(awardActivityItems.size()));
        PlaceRow(copy, authored, awardActivityItems.size());
        awardActivityItems.emplace_back(copy.get<AwardActivityItem>());
    }
    return awardActivityItems[k].get();
}

void AwardUIPage::FlashPostcards() {
    shownPostcards_ = 0;
    auto records = SavedRecord<ActivityDataAsset>();
    const ActivityCFGDataAsset* table = Records().ActivityTable();
    // Without a record or a table no row is filled, and the code after the loop then hides the
    // rows and leaves the gallery empty.
    if (records && table != nullptr) {
        for (int cardID : records->GetFinishActivityCardID()) {
            const ActivityCardItemCFG* info = table->GetCardCFG(cardID);
            if (info == nullptr) {
                // Kept out of the gallery rather than shown without a name or picture.
                engine::log::error("AwardUIPage: finished postcard " + std::to_string(cardID) +
                                   " is not in the postcard table; not shown");
                continue;
            }
            // The row index counts the postcards shown, not the ids read, so an id skipped above
            // leaves no hole: of three ids with the second unknown, the first and third take rows
            // 0 and 1.
            const auto k = static_cast<std::size_t>(shownPostcards_);
            if (AwardActivityItem* row = PostcardRow(k)) {
                row->Init(*info, *records->GetCardData(cardID));
                // Needed because an earlier pass may have hidden this row.
                row->node().setActive(true);
                ++shownPostcards_;
            }
        }
    }
    // Rows are kept once made; one past the finished postcards (only after a delete-all) hides.
    for (std::size_t k = static_cast<std::size_t>(shownPostcards_); k < awardActivityItems.size(); ++k) {
        if (AwardActivityItem* row = awardActivityItems[k].get()) {
            row->node().setActive(false);
        }
    }
    isHaveActivity = shownPostcards_ > 0;
    eventScroll->SetContentHeight(
        ListHeight(activityItem->node(), static_cast<std::size_t>(shownPostcards_)));
}

} // namespace VantyrGame
