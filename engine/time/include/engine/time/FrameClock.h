#pragma once

#include <cstdint>

namespace engine {

/// Which clock a timed thing follows: the game's scaled time or the real (unscaled) time.
enum class TimeBase { Scaled, Unscaled };

/// The frame clock: one advance per frame turns the measured real frame time into the
/// clamped unscaled and the scaled frame times. Main thread only; plain value, copyable.
class FrameClock {
public:
    /// Frames longer than this (a debugger stop, a slow load) count as this long by default.
    static constexpr double kDefaultMaxFrameSeconds = 0.1;

    /// The process-wide clock the frame loop advances; services that need "the current
    /// value of the game clock" read it. Main thread only; lives for the whole process.
    static FrameClock& current();

    /// Starts a new frame that took realDeltaSeconds of wall time; negative or non-finite
    /// values count as 0 and long frames are clamped to maxFrameSeconds().
    void advance(double realDeltaSeconds);

    /// Back to frame 0 at time 0, keeping the time scale and the clamp.
    void reset();

    /// This frame's real time after clamping (not affected by the time scale).
    double unscaledDelta() const { return unscaledDelta_; }
    /// This frame's game time: unscaledDelta() * timeScale().
    double scaledDelta() const { return scaledDelta_; }
    /// Game time since the start: the sum of the scaled frame times.
    double scaledTime() const { return scaledTime_; }
    /// Real time since the start: the sum of the clamped unscaled frame times.
    double realTime() const { return realTime_; }
    /// Frames advanced since the start (the first advance makes it 1).
    std::uint64_t frameCount() const { return frameCount_; }
    /// Value for the given time base: scaledTime() or realTime().
    double time(TimeBase base) const { return base == TimeBase::Scaled ? scaledTime_ : realTime_; }

    /// Multiplier of game time; 0 stops it. Negative or non-finite values become 0.
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale);

    /// The longest frame counted; values below 0 or non-finite leave it unchanged.
    double maxFrameSeconds() const { return maxFrameSeconds_; }
    void setMaxFrameSeconds(double seconds);

    /// Holds game time (the app is in the background): while held, the scaled frame time is 0
    /// and scaled time stands still, whatever the time scale; real time runs on.
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }

private:
    double unscaledDelta_ = 0.0;
    double scaledDelta_ = 0.0;
    double scaledTime_ = 0.0;
    double realTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
    double timeScale_ = 1.0;
    double maxFrameSeconds_ = kDefaultMaxFrameSeconds;
    bool held_ = false;
};

} // namespace engine
