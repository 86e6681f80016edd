#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyUIDayItem.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

namespace VantyrGame {

/// One month panel of the calendar: year, month name, the month's trophy plate and progress,
/// the weekday headers ("txt_DayTitle0".."6") and 42 day cells (the cell "item" and 41 copies
/// laid out beside it, `cellSpacing` apart), and the medal "img_Icon" that flies into a newly
/// finished day by way of "trans_MedalStop". Lives on the panel node "rect_Item"; its page
/// owns it. Template field "cellSpacing" (px). Main thread only.
class DailyUIMouthItem : public engine::Behaviour {
public:
    engine::NodeRef rect_Item;
    engine::ComponentRef<engine::Image> img_plate;
    engine::NodeRef item;
    engine::ComponentRef<engine::Text> txt_Year;
    engine::ComponentRef<engine::Text> txt_Mouth;
    engine::ComponentRef<engine::Text> txt_MouthProgress;
    std::vector<engine::ComponentRef<DailyUIDayItem>> dayItems;
    std::vector<engine::ComponentRef<engine::Text>> txt_DayTitle;
    engine::NodeRef img_Icon;
    int lastClickIndex = -1;
    int setYear = 0;
    int setMouth = 0;
    int daysInMouth = 0;
    int daysOfWeek = 0;
    int nowDay = 0;
    bool isLimitMouth = false;
    std::vector<float> progress;
    int finishCount = 0;
    std::vector<std::string> info;
    std::function<void(const std::string&)> onSelect;
    float cellSpacing = 132.0f;

    DailyUIMouthItem() = default;
    /// A copy (the page's other panels) binds its own children in `Init`.
    DailyUIMouthItem(const DailyUIMouthItem& other)
        : engine::Behaviour(other), cellSpacing(other.cellSpacing) {}

    /// Binds the panel, writes the weekday headers and builds the 42 cells; `OnSelectItem`
    /// gets the level id of each selected day.
    void Init(std::function<void(const std::string&)> OnSelectItem);
    /// Draws (year, mouth) from the saved progress; with `isSetChooseQuan` marks the default day.
    void Flash(int year, int mouth, bool isSetChooseQuan);
    /// Marks the default day's cell as selected without selecting it (side panels).
    void SetChooseQuan();
    /// A tap on cell `index`: blank and locked cells change nothing; otherwise the cell is
    /// selected in place of the last one and its level id handed on.
    void OnClickDayItem(int index);
    /// Clicks the cell of day `dayIndex` (1-based day of month) as a tap would.
    void ManualClickDayItem(int dayIndex);
    /// The default day of the month shown (0 for none).
    int DefaultDay() const;
    /// Lands the medal of `day` from world position `pos`; see the class notes of the page.
    /// `callback` runs when the medal has landed (after the trophy window for a completed month).
    void ShowMedalGetAni(int day, engine::Vec3 pos, const std::function<void()>& callback);
    /// The cell of a day of month; none outside the month.
    DailyUIDayItem* CellOfDay(int day) const;

    /// Reads "cellSpacing".
    void deserialize(const nlohmann::json& fields) override;

private:
    void ShowProgress(int finished);
    void SetPlate(bool earned);

    engine::Tween medalSeq_;
};

} // namespace VantyrGame
