/*
 * Counts a level's time down; each Advance returns a Tick with the warnings that fall due, and
 * flags keep a warning from repeating.
 */
#include "game/play/LevelClock.h"

namespace VantyrGame::Games {

void LevelClock::Reset(float seconds) {
    totalTime = seconds;
    isShowOneMinuteEffect = false;
    isShowHalfMinuteEffect = false;
}

void LevelClock::AddExtraTime() {
    totalTime = kExtraSeconds;
    // Only the half-minute warning is armed again; the one-minute flag keeps its state.
    isShowHalfMinuteEffect = false;
}

LevelClock::Tick LevelClock::Advance(float dt, bool running) {
    Tick tick;
    if (running) {
        totalTime -= dt;
        // Reported on every running call while the time stays at or below zero.
        if (totalTime <= 0.0f) {
            tick.outOfTime = true;
        }
    }
    if (totalTime < 31.0f) {
        if (!isShowHalfMinuteEffect) {
            isShowHalfMinuteEffect = true;
            tick.halfMinuteWarning = true;
        }
    } else if (totalTime >= 60.0f && totalTime <= 61.0f && !isShowOneMinuteEffect) {
        isShowOneMinuteEffect = true;
        tick.oneMinuteWarning = true;
    }
    return tick;
}

} // namespace VantyrGame::Games
