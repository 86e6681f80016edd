/*
 * Scrolls a column by moving the content's y between MinOffset and 0. Drags and CenterOn both pass
 * through SetOffset, which clamps.
 */
#include "game/activity/TowerScrollView.h"

#include <algorithm>

namespace VantyrGame::Games {

float TowerScrollView::Offset() const {
    const engine::Node* moved = content.get();
    return moved != nullptr ? moved->anchoredPosition().y : 0.0f;
}

float TowerScrollView::MinOffset() const {
    const engine::Node* moved = content.get();
    if (moved == nullptr) {
        return 0.0f;
    }
    // A view of 1000 over content of 2500 gives -1500; content shorter than the view gives 0 and
    // stays put.
    return std::min(0.0f, node().size().y - moved->size().y);
}

void TowerScrollView::SetOffset(float offset) {
    engine::Node* moved = content.get();
    if (moved == nullptr) {
        return;
    }
    const engine::Vec2 at = moved->anchoredPosition();
    moved->setAnchoredPosition({at.x, std::clamp(offset, MinOffset(), 0.0f)});
}

void TowerScrollView::CenterOn(float y) {
    SetOffset(node().size().y * 0.5f - y);
}

void TowerScrollView::pointerBeginDrag(const engine::PointerEvent& event) {
    dragStartOffset_ = Offset();
    dragStartY_ = node().worldToLocal(event.pressPosition).y;
}

void TowerScrollView::pointerDragMove(const engine::PointerEvent& event) {
    // Measuring from the drag's start keeps clamped moves from adding up.
    SetOffset(dragStartOffset_ + node().worldToLocal(event.position).y - dragStartY_);
}

} // namespace VantyrGame::Games
