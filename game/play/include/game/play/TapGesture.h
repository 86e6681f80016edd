#pragma once

#include "engine/scene/Math.h"

namespace VantyrGame::Games {

/// Tells a tap from a drag or a pinch for one pressable area (a spot or a picture's
/// background). Plain value, owned by the area; main thread.
struct TapGesture {
    /// A pointer that moved further than this from where it went down made a drag.
    static constexpr float kMaxTapDistance = 15.0f;

    engine::Vec2 clickPos{};
    bool isZooming = false;
    float maxDragLength = 0.0f;

    /// A press starts a gesture where the pointer is; earlier state is kept on purpose.
    void Press(engine::Vec2 position) { clickPos = position; }
    /// Records a second finger and the farthest distance from the press.
    void Drag(engine::Vec2 position, int touchCount);
    /// True when a release on a spot is a tap; a gesture that is no tap is cleared.
    bool ReleaseOnSpot(int touchCount);
    /// True when a release on a background is a tap. With two fingers nothing changes; a
    /// mouse pointer (no touches) always taps, so the desktop never loses a click.
    bool ReleaseOnBackground(int touchCount);

private:
    bool WasDragOrPinch() const { return isZooming || maxDragLength > kMaxTapDistance; }
    void Clear() {
        isZooming = false;
        maxDragLength = 0.0f;
    }
};

} // namespace VantyrGame::Games
