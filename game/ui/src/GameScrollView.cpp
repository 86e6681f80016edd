/*
 * Scrolls the child "content" vertically inside this node. The offset isn't stored but read back
 * from the content's position, and changes go through ScrollTo, which keeps it in range. A drag
 * adds the pointer's travel to the offset it began with.
 */
#include "game/ui/GameScrollView.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace VantyrGame {

engine::Node* GameScrollView::Content() const {
    engine::Node* moving = node().find("content");
    if (moving == nullptr) {
        engine::log::warning("GameScrollView on '" + node().path() +
                             "' has no child 'content'; nothing scrolls");
    }
    return moving;
}

void GameScrollView::SetContentHeight(float height) {
    contentHeight = std::max(0.0f, height);
    // Scrolls to the current offset again so that a smaller height pulls the content back into
    // range.
    ScrollTo(Offset());
}

float GameScrollView::MaxOffset() const {
    // Content 1500 high in a view of 1000 gives 500; content shorter than the view gives 0, which
    // also keeps the clamp's bounds in order.
    return std::max(0.0f, contentHeight - node().size().y);
}

float GameScrollView::Offset() const {
    const engine::Node* moving = Content();
    // The content sits at its anchored y 0 when unscrolled; scrolling moves it up (y grows down).
    return moving != nullptr ? -moving->anchoredPosition().y : 0.0f;
}

void GameScrollView::ScrollTo(float offset) {
    engine::Node* moving = Content();
    if (moving == nullptr) {
        return;
    }
    const float held = std::clamp(offset, 0.0f, MaxOffset());
    moving->setAnchoredPosition({moving->anchoredPosition().x, -held});
}

void GameScrollView::pointerBeginDrag(const engine::PointerEvent& eventData) {
    dragStartY_ = PointerY(eventData);
    dragStartOffset_ = Offset();
}

void GameScrollView::pointerDragMove(const engine::PointerEvent& eventData) {
    ScrollTo(dragStartOffset_ + (dragStartY_ - PointerY(eventData)));
}

float GameScrollView::PointerY(const engine::PointerEvent& eventData) const {
    // Measured in the view's own space, not the content's, which moves during the drag.
    return node().worldToLocal(eventData.position).y;
}

} // namespace VantyrGame
