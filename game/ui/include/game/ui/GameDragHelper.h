#pragma once

#include "engine/input/PointerListener.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"

#include <functional>
#include <vector>

namespace VantyrGame {

/// Lets a paged window be swiped left and right: while the pointer drags across the helper's
/// node, every page follows it horizontally; at the release a drag of at least a fifth of the
/// canvas width runs the owner's page-turn action for that side (the action animates the turn),
/// a shorter one puts the pages back. A side without a page (the owner's test says so at each
/// press) does not move. The owner hands over the pages and actions with `Init`; the pages are
/// the owner's nodes, held by handle. Main thread only.
class GameDragHelper : public engine::PointerListener {
public:
    GameDragHelper() = default;
    /// A copy moves no pages and turns none until its own owner calls `Init`: the pages and
    /// actions belong to the owner of the original.
    GameDragHelper(const GameDragHelper& other) : engine::PointerListener(other) {}

    /// Drag start and current point, in the helper's own local space.
    engine::Vec2 StartPos;
    engine::Vec2 pos;
    /// The helper's own node, whose local space the pointer is measured in.
    engine::NodeRef rect;
    /// The pages that move together.
    std::vector<engine::NodeRef> rects;
    /// Each page's local x when the current drag began.
    std::vector<float> orginPosX;
    /// The pages' common local y, taken from the first page at set-up.
    float racty = 0.0f;
    /// The current drag distance, positive towards the next (right) page.
    float moveValue = 0.0f;
    bool isHaveLeft = true;
    bool isHaveRight = true;
    std::function<void()> actionBtnLeftFanye;
    std::function<void()> actionBtnRightFanye;
    /// Whether a page exists on a side: called with true for the left, false for the right.
    std::function<bool(bool)> IsCanDrage;

    /// Sets the pages, the two page-turn actions and the side test; remembers each page's
    /// local x and the first page's local y. Call again when the pages change.
    void Init(std::vector<engine::NodeRef> _rect, std::function<void()> left, std::function<void()> right,
              std::function<bool(bool)> isCanDrage);

    /// `value`, or 0 when it points to a side without a page (negative: left, positive: right).
    float JudgeDragPos(float value) const;

    /// The canvas width divided by five, dropping the remainder: the shortest drag that turns.
    static int TurnDistance();

    bool takesDrags() const override { return true; }
    void pointerPotentialDrag(const engine::PointerEvent& eventData) override;
    void pointerBeginDrag(const engine::PointerEvent& eventData) override;
    void pointerDragMove(const engine::PointerEvent& eventData) override;
    void pointerEndDrag(const engine::PointerEvent& eventData) override;

protected:
    void attached() override;

private:
    engine::Vec2 LocalPointer(const engine::PointerEvent& eventData) const;
    void PlacePages(float offset) const;
};

} // namespace VantyrGame
