#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/config/DailyChallangeCFG.h"
#include "game/daily/AwardActivityItem.h"
#include "game/daily/AwardsDailyTrophyItem.h"
#include "game/daily/GameTimeAndSourceManager.h"
#include "game/ui/AwardsTabPage.h"
#include "game/ui/GameScrollView.h"

#include <vector>

namespace VantyrGame {

/// The offered months newest first: the last month of `range` back to its first. Pure.
std::vector<YearMouth> TrophyMonthsNewestFirst(const OfferedMonths& range);

/// The main window's Awards tab: the Daily sub-tab lists one trophy row per offered month,
/// newest first; the Event sub-tab is the gallery of finished postcards in record order, or the
/// empty gallery while there is none. Both lists are drag-scrolled. The sub-tab choice starts on
/// Daily and lasts as long as the page. Children: "btn_Daily" / "btn_Event" with their looks
/// "obj_DailySelect", "obj_DailyUnSelect", "obj_EventySelect", "obj_EventUnSelect";
/// "dailyObject" holding the list "dailyScroll" (a `GameScrollView`) with the row "item";
/// "eventsObject" holding "obj_Event" (the empty gallery) and "obj_Daily" (the list
/// "eventScroll" with the row "activityItem"); the texts "txt_Award", "txt_Daily1",
/// "txt_Daily2", "txt_Event1", "txt_Event2", "txt_noEvent1", "txt_noEvent2". Set up once by the
/// main window; main thread only.
class AwardUIPage : public AwardsTabPage {
public:
    engine::NodeRef obj_DailySelect;
    engine::NodeRef obj_DailyUnSelect;
    engine::NodeRef obj_EventySelect;
    engine::NodeRef obj_EventUnSelect;
    engine::NodeRef btn_Daily;
    engine::NodeRef btn_Event;
    bool isInDaily = true;
    engine::NodeRef dailyObject;
    engine::NodeRef eventsObject;
    engine::ComponentRef<AwardsDailyTrophyItem> item;
    std::vector<engine::ComponentRef<AwardsDailyTrophyItem>> items;
    int minYear = 0;
    int minMouth = 0;
    int maxYear = 0;
    int maxMouth = 0;
    engine::ComponentRef<engine::Text> txt_Award;
    engine::ComponentRef<engine::Text> txt_Daily1;
    engine::ComponentRef<engine::Text> txt_Daily2;
    engine::ComponentRef<engine::Text> txt_Event1;
    engine::ComponentRef<engine::Text> txt_Event2;
    engine::ComponentRef<engine::Text> txt_noEvent1;
    engine::ComponentRef<engine::Text> txt_noEvent2;
    engine::NodeRef obj_Event;
    engine::NodeRef obj_Daily;
    bool isHaveActivity = false;
    engine::ComponentRef<AwardActivityItem> activityItem;
    std::vector<engine::ComponentRef<AwardActivityItem>> awardActivityItems;
    engine::ComponentRef<GameScrollView> dailyScroll;
    engine::ComponentRef<GameScrollView> eventScroll;

    /// `infos`: [first year, first month, last year, last month] as ints (an opening by name).
    void Init(const ObjectArray& infos) override;
    void Init(const OfferedMonths& months) override;
    void Flash() override;
    /// Shows the Daily (`f` true) or the Event sub-tab.
    void SetState(bool f);

    /// The sub-tab buttons' taps: the other sub-tab becomes current with the tap sound; the
    /// current one's tap does nothing.
    void OnDailyTap();
    void OnEventTap();

    /// How many postcard rows are showing a finished postcard since the last `Flash`.
    int ShownPostcards() const { return shownPostcards_; }

private:
    void BindChildren();
    void MakeTrophyRows();
    void FlashPostcards();
    AwardActivityItem* PostcardRow(std::size_t k);

    int shownPostcards_ = 0;
};

} // namespace VantyrGame
