#pragma once

#include "engine/input/PointerListener.h"
#include "engine/scene/Node.h"

namespace VantyrGame::Games {

/// The tower window's vertical scroll area: a drag across the area moves its content up and
/// down, never past the content's ends. The content is a node whose top-left pivot sits at the
/// area's top-left; its offset runs from 0 (its top at the area's top) to the area's height
/// minus the content's (its bottom at the area's bottom). Owned by its node; main thread only.
class TowerScrollView : public engine::PointerListener {
public:
    /// The node that moves; none until `SetContent`.
    engine::NodeRef content;

    /// Sets the node that moves.
    void SetContent(engine::Node& node) { content = &node; }
    /// The content's vertical offset now (0 at the top, negative scrolled down).
    float Offset() const;
    /// Moves the content to `offset`, kept between the two ends.
    void SetOffset(float offset);
    /// The lowest offset: the content's bottom at the area's bottom (0 when the content fits).
    float MinOffset() const;
    /// Brings the content's point `y` (from its top) to the middle of the area, as far as the
    /// ends allow.
    void CenterOn(float y);

    bool takesDrags() const override { return true; }
    void pointerBeginDrag(const engine::PointerEvent& event) override;
    void pointerDragMove(const engine::PointerEvent& event) override;

private:
    float dragStartOffset_ = 0.0f;
    float dragStartY_ = 0.0f;
};

} // namespace VantyrGame::Games
