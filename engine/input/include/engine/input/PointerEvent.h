#pragma once

#include "engine/scene/Math.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

/// The pointer identifier of the mouse; touches use their finger ids (0, 1, ...).
inline constexpr int kMousePointerId = -1;

/// What a listener gets with every press, release, click and drag. Plain value.
struct PointerEvent {
    int pointerId = kMousePointerId;
    /// Canvas pixels, y down.
    Vec2 position;
    /// Where this pointer went down.
    Vec2 pressPosition;
    /// Movement since this pointer's previous event.
    Vec2 delta;
    /// Fingers on the screen as the input reported them for this event: a finger being lifted
    /// still counts, a finger going down already counts; a mouse pointer counts 0.
    int touchCount = 0;
    /// The most fingers that were on the screen at once from this pointer's press to this
    /// event: a touch with more than 1 here was part of a gesture of several fingers. A mouse
    /// pointer counts 0.
    int mostTouches = 0;
    PointerButton button = PointerButton::Left;
};

} // namespace engine
