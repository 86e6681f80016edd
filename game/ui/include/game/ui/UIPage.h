#pragma once

#include "engine/ui/Group.h"
#include "game/core/UICLickHelper.h"
#include "game/core/UIListener.h"

namespace VantyrGame {

/// Base of the main window's tab pages. A page is never deactivated: hiding makes it fully
/// transparent and lets touches through (so its per-frame work goes on). A plain UIPage is an
/// empty page. Main thread only.
class UIPage : public UICLickHelper {
public:
    /// The page's group control (on the page's own node); set by Init.
    engine::Group* group = nullptr;

    /// Fetches or adds the group, then hides the page; derived pages read `infos`.
    virtual void Init(const ObjectArray& infos);
    /// Opacity 1 and taps on.
    virtual void Show();
    /// Opacity 0 and touches pass through.
    virtual void Hide();
    /// Interactivity and touch blocking of the whole page.
    void SetClickState(bool isCanClick);
};

} // namespace VantyrGame
