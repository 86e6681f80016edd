#pragma once

#include "engine/app/FrameStep.h"
#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameClock.h"

#include <chrono>
#include <thread>

namespace testsupport {

/// The pointer dispatcher of the test frames; the input is the process-wide one, as in the game.
inline engine::PointerDispatcher& framePointers() {
    static engine::PointerDispatcher pointers;
    return pointers;
}

/// One frame of the game loop of `dt` seconds, without drawing: a new input frame, then the
/// frame step the application runs (clock, worker results, pointer dispatch, tasks,
/// behaviours, tweens, deferred destroys). By default the input is the process-wide one, as in
/// the game, dispatched by the test frames' own dispatcher.
inline void stepFrame(engine::Scene& scene, engine::FrameClock& clock, double dt,
                      engine::Input& input = engine::Input::current(),
                      engine::PointerDispatcher& pointers = framePointers()) {
    input.beginFrame();
    engine::stepFrame(dt, clock, scene, input, pointers);
}

/// One frame at 1/60 s; the short sleep after it lets worker threads make progress.
inline void runFrame(engine::Scene& scene, engine::FrameClock& clock) {
    stepFrame(scene, clock, 1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

/// Runs frames until the condition holds; false after ten seconds of wall time.
template <class Pred> bool runFramesUntil(engine::Scene& scene, engine::FrameClock& clock, Pred done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        runFrame(scene, clock);
    }
    return true;
}

} // namespace testsupport
