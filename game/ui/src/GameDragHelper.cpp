/*
 * Lets a row of pages follow a horizontal drag and turns the page when the drag was long enough.
 * Init supplies the pages and callbacks, the potential-drag event asks which sides have a page,
 * the begin event records the start, and each move places the pages at their start positions minus
 * moveValue. The end event then calls one of the turn callbacks or puts the pages back.
 */
#include "game/ui/GameDragHelper.h"

#include "engine/platform/Log.h"
#include "engine/render/Canvas.h"

#include <utility>

namespace VantyrGame {

void GameDragHelper::attached() {
    rect = engine::NodeRef(node());
}

void GameDragHelper::Init(std::vector<engine::NodeRef> _rect, std::function<void()> left,
                          std::function<void()> right, std::function<bool(bool)> isCanDrage) {
    rects = std::move(_rect);
    orginPosX.clear();
    for (const engine::NodeRef& page : rects) {
        // An empty reference still takes a slot, so that orginPosX and rects keep matching
        // indexes.
        orginPosX.push_back(page ? page->localPosition().x : 0.0f);
    }
    actionBtnLeftFanye = std::move(left);
    actionBtnRightFanye = std::move(right);
    IsCanDrage = std::move(isCanDrage);
    if (rects.empty() || !rects.front()) {
        // Nothing to swipe; the pages' row stays where it is.
        engine::log::warning("GameDragHelper on '" + node().path() + "' was given no first page");
        racty = 0.0f;
        return;
    }
    // PlacePages gives every page this height, so the first page sets the y of the whole row.
    racty = rects.front()->localPosition().y;
}

// Cuts a drag towards a side without a page to 0, so the row doesn't move that way.
float GameDragHelper::JudgeDragPos(float value) const {
    if (value < 0.0f && !isHaveLeft) {
        return 0.0f;
    }
    if (value > 0.0f && !isHaveRight) {
        return 0.0f;
    }
    return value;
}

int GameDragHelper::TurnDistance() {
    return engine::kCanvasWidth / 5;
}

void GameDragHelper::pointerPotentialDrag(const engine::PointerEvent& eventData) {
    (void)eventData;
    // Without a side test (no Init yet) there is no page on either side to swipe to.
    isHaveLeft = IsCanDrage ? IsCanDrage(true) : false;
    isHaveRight = IsCanDrage ? IsCanDrage(false) : false;
}

void GameDragHelper::pointerBeginDrag(const engine::PointerEvent& eventData) {
    pos = LocalPointer(eventData);
    StartPos = pos;
    // Read again at each drag, because the pages may have moved since Init.
    orginPosX.clear();
    for (const engine::NodeRef& page : rects) {
        orginPosX.push_back(page ? page->localPosition().x : 0.0f);
    }
}

void GameDragHelper::pointerDragMove(const engine::PointerEvent& eventData) {
    pos = LocalPointer(eventData);
    // Positive means towards the right page: a pointer going from x 300 to x 100 gives 200, and
    // the pages shift 200 to the left.
    moveValue = JudgeDragPos(StartPos.x - pos.x);
    PlacePages(moveValue);
}

void GameDragHelper::pointerEndDrag(const engine::PointerEvent& eventData) {
    (void)eventData;
    const auto turn = static_cast<float>(TurnDistance());
    // On a turn the pages stay where the drag left them and the callback takes over; only a drag
    // that turns nothing snaps back.
    if (moveValue >= turn && isHaveRight && actionBtnRightFanye) {
        actionBtnRightFanye();
    } else if (moveValue <= -turn && isHaveLeft && actionBtnLeftFanye) {
        actionBtnLeftFanye();
    } else {
        PlacePages(0.0f);
    }
}

engine::Vec2 GameDragHelper::LocalPointer(const engine::PointerEvent& eventData) const {
    const engine::Node* own = rect.get();
    return own ? own->worldToLocal(eventData.position) : eventData.position;
}

void GameDragHelper::PlacePages(float offset) const {
    for (std::size_t i = 0; i < rects.size() && i < orginPosX.size(); ++i) {
        if (engine::Node* page = rects[i].get()) {
            page->setLocalPosition({orginPosX[i] - offset, racty, 0.0f});
        }
    }
}

} // namespace VantyrGame
