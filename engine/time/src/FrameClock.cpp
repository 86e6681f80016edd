/*
 * Turns each measured frame duration into clamped real time and scaled game time and sums both; a
 * changed scale, clamp or hold takes effect at the next advance.
 */
#include "engine/time/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

FrameClock& FrameClock::current() {
    static FrameClock clock;
    return clock;
}

void FrameClock::advance(double realDeltaSeconds) {
    // Tested for finiteness first, since std::max would pass a NaN on into the running sums.
    double delta = std::isfinite(realDeltaSeconds) ? std::max(realDeltaSeconds, 0.0) : 0.0;
    delta = std::min(delta, maxFrameSeconds_);
    unscaledDelta_ = delta;
    // With a 0.1 s clamp and scale 2, a 0.5 s frame adds 0.1 s real and 0.2 s game time.
    scaledDelta_ = held_ ? 0.0 : delta * timeScale_;
    realTime_ += unscaledDelta_;
    scaledTime_ += scaledDelta_;
    ++frameCount_;
}

void FrameClock::reset() {
    unscaledDelta_ = 0.0;
    scaledDelta_ = 0.0;
    scaledTime_ = 0.0;
    realTime_ = 0.0;
    frameCount_ = 0;
}

void FrameClock::setTimeScale(double scale) {
    timeScale_ = std::isfinite(scale) ? std::max(scale, 0.0) : 0.0;
}

void FrameClock::setMaxFrameSeconds(double seconds) {
    if (std::isfinite(seconds) && seconds >= 0.0) {
        maxFrameSeconds_ = seconds;
    }
}

} // namespace engine
