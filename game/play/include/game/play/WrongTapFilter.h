#pragma once

#include "engine/scene/Math.h"

#include <limits>

namespace VantyrGame::Games {

/// Tells the second tap of a double tap from a new wrong tap: phone players double-tap out of
/// habit, and the second tap must cost nothing. Plain value owned by the level object; advanced
/// with the frame time; main thread.
class WrongTapFilter {
public:
    static constexpr float kSeconds = 0.4f;
    /// In the picture's own units (canvas px at normal size).
    static constexpr float kDistance = 60.0f;

    /// Runs the time since the last counted tap.
    void Advance(float dt) { age_ += dt; }
    /// True for a tap at `at` within kSeconds and kDistance of the last counted one; any other
    /// tap is counted and becomes the one later taps are measured from.
    bool Repeats(engine::Vec2 at);
    /// Forgets the last tap (a new level).
    void Reset() { age_ = std::numeric_limits<float>::infinity(); }

private:
    float age_ = std::numeric_limits<float>::infinity();
    engine::Vec2 last_{};
};

} // namespace VantyrGame::Games
