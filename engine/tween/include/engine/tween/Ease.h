#pragma once

namespace engine {

/// Shapes of a tween's progress over one loop.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InBack,
    OutBack,
    OutElastic
};

/// How a looping tween starts its next loop: from the start again, or back the other way.
enum class LoopType { Restart, Yoyo };

/// Eased progress for linear progress t in [0, 1]; 0 maps to 0 and 1 to 1, the back and
/// elastic shapes overshoot in between. Pure function; any thread.
float evaluateEase(Ease ease, float t);

} // namespace engine
