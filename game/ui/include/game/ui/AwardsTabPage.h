#pragma once

#include "game/ui/UIPage.h"

namespace VantyrGame {

/// What the main window asks of its Awards tab page, whichever subsystem draws the trophies
/// and postcards: a refresh from the saved progress. Set up with `Init` and the four whole
/// numbers [first year, first month, last year, last month] of the daily calendar's months.
/// Main thread only.
class AwardsTabPage : public UIPage {
public:
    /// Redraws both sub-tabs from the saved progress.
    virtual void Flash() = 0;
};

} // namespace VantyrGame
