#pragma once

namespace VantyrGame::Games {

/// The clock of the timed modes: time left, the penalty of a wrong tap, and the one-minute
/// and half-minute warnings, each run at most once per opening. Plain value owned by the play
/// window; advanced with the frame time; main thread.
class LevelClock {
public:
    static constexpr float kStartSeconds = 180.0f;
    static constexpr float kPenaltySeconds = 30.0f;
    static constexpr float kExtraSeconds = 60.0f;

    /// What one frame of the clock brought.
    struct Tick {
        bool outOfTime = false;
        bool oneMinuteWarning = false;
        bool halfMinuteWarning = false;
    };

    /// A fresh clock of `seconds`, warnings not yet run.
    void Reset(float seconds = kStartSeconds);
    /// Takes `seconds` off at once; the level ends at the next Advance, never here.
    void Reduce(float seconds) { totalTime -= seconds; }
    /// The out-of-time window's reward: a minute more, and the half-minute warning may run again.
    void AddExtraTime();
    /// Runs the clock by `dt` when `running`, then reports the end and the warnings due.
    Tick Advance(float dt, bool running);

    float totalTime = kStartSeconds;
    bool isShowOneMinuteEffect = false;
    bool isShowHalfMinuteEffect = false;
};

} // namespace VantyrGame::Games
