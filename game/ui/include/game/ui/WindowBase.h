#pragma once

#include "engine/scene/Node.h"
#include "game/core/UICLickHelper.h"
#include "game/core/UIListener.h"
#include "game/ui/WindowLayer.h"
#include "game/ui/WindowOpening.h"

#include <nlohmann/json_fwd.hpp>

namespace VantyrGame {

/// Base of every window: the behaviour on the top node of a window template. The window
/// manager creates it once, wakes it with `AwakeWindow` and keeps it for the life of the scene;
/// closing only hides `_mainObj` and `_maskObj`. Template fields: "layer" (0..3, default 0).
/// The content root and the backdrop are the descendants named "obj_Main" and "obj_Mask"
/// (the backdrop is optional). Main thread only.
class WindowBase : public UICLickHelper {
public:
    /// Root of the visible content; none only when the template lacks it.
    engine::NodeRef _mainObj;
    /// The darkening backdrop behind the content; may be none.
    engine::NodeRef _maskObj;
    /// The container the window is placed under; a setting of each template.
    WindowLayer layer = WindowLayer::Layer0;

    /// One-time set-up after creation; the base does nothing.
    virtual void AwakeWindow() {}
    /// Shows the window; `par` is the opener's array (its order is the window's contract).
    virtual void OpenWindow(const ObjectArray& par = {});
    /// Hides the window; it stays alive for the next opening.
    virtual void CloseWindow();
    /// Refreshes the shown contents from current data; the base does nothing.
    virtual void FlashWindow() {}

    /// True while the content root is shown.
    bool IsOpen() const;

    /// Reads "layer".
    void deserialize(const nlohmann::json& fields) override;

protected:
    /// Finds `_mainObj` and `_maskObj`; derived windows with their own awake call this first.
    void awake() override;
    /// Shows `_mainObj` and `_maskObj`: the base opening, which typed openings start with.
    void ShowWindow();
};

/// Base of a window opened with typed arguments: `Opening` is a struct declared next to the
/// window, with one named field per element of the window's opening, in their order. Callers
/// build an `Opening` and call `Open`. The array form `OpenWindow` stays for openers outside
/// the code (test hooks, scripted data, the window manager's generic open) and goes through the
/// window's one conversion, `static Opening Opening::FromArray(const ObjectArray&, std::string_view
/// window)`, which reads the elements with an `OpeningReader`, then calls `Open`. Main thread.
template <class Opening> class TypedWindow : public WindowBase {
public:
    using OpeningType = Opening;

    /// Opens the window with `opening`; implementations call `ShowWindow` first.
    virtual void Open(const Opening& opening) = 0;
    /// Converts `par` (mismatches logged, their fields left at their defaults), then `Open`.
    void OpenWindow(const ObjectArray& par = {}) final { Open(Opening::FromArray(par, typeName())); }
};

} // namespace VantyrGame
