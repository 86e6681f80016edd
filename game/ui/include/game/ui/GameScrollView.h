#pragma once

#include "engine/input/PointerListener.h"
#include "engine/scene/Node.h"

namespace VantyrGame {

/// A vertical list the player drags: the helper's node is the visible window (give it a
/// RectMask and a tap-catching image), its child "content" holds the rows from its top down.
/// While the pointer drags, the content follows it, held between its top (offset 0) and its
/// end at the window's bottom; a list shorter than the window does not move. Presses on rows
/// still click, since the helper listens to the engine's drag life cycle. The owner says how
/// tall the content is with `SetContentHeight`. Main thread only.
class GameScrollView : public engine::PointerListener {
public:
    GameScrollView() = default;
    /// Height of the rows in the content, in local pixels.
    float contentHeight = 0.0f;

    /// Sets the rows' height and keeps the current offset inside the new limits.
    void SetContentHeight(float height);
    /// How far the content is scrolled up from its top, 0 .. MaxOffset().
    float Offset() const;
    /// Scrolls to `offset`, held inside 0 .. MaxOffset().
    void ScrollTo(float offset);
    /// The largest offset: the content's height beyond the window's, never negative.
    float MaxOffset() const;

    bool takesDrags() const override { return true; }
    void pointerBeginDrag(const engine::PointerEvent& eventData) override;
    void pointerDragMove(const engine::PointerEvent& eventData) override;

    /// The moving child "content" (looked up by name, so a copied list scrolls its own rows);
    /// none (logged) without one.
    engine::Node* Content() const;

private:
    float PointerY(const engine::PointerEvent& eventData) const;

    float dragStartY_ = 0.0f;
    float dragStartOffset_ = 0.0f;
};

} // namespace VantyrGame
