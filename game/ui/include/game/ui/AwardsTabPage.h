#pragma once

#include "game/config/OfferedMonths.h"
#include "game/ui/UIPage.h"

namespace VantyrGame {

/// What the main window asks of its Awards tab page, whichever subsystem draws the trophies
/// and postcards: a refresh from the saved progress. Set up with `Init` and the daily
/// calendar's offered months. Main thread only.
class AwardsTabPage : public UIPage {
public:
    using UIPage::Init;
    /// Sets the page up for the daily calendar's offered months.
    virtual void Init(const OfferedMonths& months) = 0;
    /// Redraws both sub-tabs from the saved progress.
    virtual void Flash() = 0;
};

} // namespace VantyrGame
