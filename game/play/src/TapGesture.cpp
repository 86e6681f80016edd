#include "game/play/TapGesture.h"

#include <algorithm>

namespace VantyrGame::Games {

namespace {
// Events made by hand (tests, the tutorial's lessons) may only fill in the touch count.
int FingersOf(const engine::PointerEvent& e) {
    return std::max(e.touchCount, e.mostTouches);
}
} // namespace

void TapGesture::Press(const engine::PointerEvent& e) {
    clickPos = e.position;
    maxDragLength = 0.0f;
    severalFingers = FingersOf(e) > 1;
}

void TapGesture::Note(const engine::PointerEvent& e) {
    severalFingers = severalFingers || FingersOf(e) > 1;
    maxDragLength = std::max(maxDragLength, (e.position - clickPos).length());
}

void TapGesture::Drag(const engine::PointerEvent& e) {
    Note(e);
}

bool TapGesture::Release(const engine::PointerEvent& e) {
    Note(e);
    return !severalFingers && maxDragLength <= kMaxTapDistance;
}

} // namespace VantyrGame::Games
