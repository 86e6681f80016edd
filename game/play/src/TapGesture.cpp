/*
 * Tells a tap from a drag or a pinch. Drag gathers the evidence while fingers move, and the
 * release methods use it to accept or reject the tap.
 */
#include "game/play/TapGesture.h"

#include <algorithm>

namespace VantyrGame::Games {

void TapGesture::Drag(engine::Vec2 position, int touchCount) {
    if (touchCount == 2) {
        isZooming = true;
    }
    // Keeping the maximum means that a drag returning to its start is still a drag.
    maxDragLength = std::max(maxDragLength, (position - clickPos).length());
}

bool TapGesture::ReleaseOnSpot(int touchCount) {
    if (touchCount > 1 || WasDragOrPinch()) {
        Clear();
        return false;
    }
    return true;
}

bool TapGesture::ReleaseOnBackground(int touchCount) {
    // The gesture is kept, so the last finger's release can still see the pinch.
    if (touchCount == 2) {
        return false;
    }
    if (touchCount == 1 && WasDragOrPinch()) {
        Clear();
        return false;
    }
    if (touchCount == 1) {
        isZooming = false;
    }
    return true;
}

} // namespace VantyrGame::Games
