#pragma once

#include "engine/scene/Math.h"
#include "game/config/OfferedMonths.h"
#include "game/ui/UIPage.h"

namespace VantyrGame {

/// What the main window asks of its Daily tab page, whichever subsystem draws the calendar:
/// a redraw and the landing of a newly finished day's medal. Set up with `Init` and the
/// offered months. Main thread only.
class DailyTabPage : public UIPage {
public:
    using UIPage::Init;
    /// Sets the page up for the daily calendar's offered months.
    virtual void Init(const OfferedMonths& months) = 0;
    /// Redraws the calendar from the saved progress and selects the default day.
    virtual void Flash() = 0;
    /// Shows (year, mouth) and lands the medal of its `day` from the world position `pos`.
    virtual void GetMedalAni(int year, int mouth, int day, engine::Vec3 pos) = 0;
};

} // namespace VantyrGame
