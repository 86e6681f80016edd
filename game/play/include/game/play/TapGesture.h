#pragma once

#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Math.h"

namespace VantyrGame::Games {

/// Tells a tap from a drag or a pinch for one pressable area (a spot or a picture's
/// background): a release taps only when its pointer was the only finger on the screen from
/// press to release and never went further than the tap distance from its press. The mouse
/// follows the same distance. Plain value, owned by the area; main thread.
struct TapGesture {
    /// A pointer that moved further than this from where it went down made a drag; the input
    /// layer tells a mouse drag by the same distance.
    static constexpr float kMaxTapDistance = engine::Input::kTapSlop;

    engine::Vec2 clickPos{};
    float maxDragLength = 0.0f;
    /// Another finger was down during the gesture.
    bool severalFingers = false;

    /// A press starts a new gesture where the pointer is.
    void Press(const engine::PointerEvent& e);
    /// Records the farthest distance from the press and any other finger.
    void Drag(const engine::PointerEvent& e);
    /// True when the release ends a tap.
    bool Release(const engine::PointerEvent& e);

private:
    void Note(const engine::PointerEvent& e);
};

} // namespace VantyrGame::Games
