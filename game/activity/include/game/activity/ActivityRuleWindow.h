#pragma once

#include "game/activity/TowerActivityRuleWindow.h"

namespace VantyrGame::Games {

/// What the postcard how-to-play window is opened with: nothing, as the tower's.
using ActivityRuleWindowOpening = TowerActivityRuleWindowOpening;

/// The postcard activity's how-to-play carousel: the tower's three pages, dots, next and end
/// buttons, finger and events, with the postcard's own first page (text 1027). Template
/// "ActivityRuleWindow", children as the tower's. Made once by the window manager; main thread.
class ActivityRuleWindow : public TowerActivityRuleWindow {
public:
    void AwakeWindow() override;

    /// The window of the active game scene, made on first request; none without a window manager.
    static ActivityRuleWindow* Get();
};

} // namespace VantyrGame::Games
