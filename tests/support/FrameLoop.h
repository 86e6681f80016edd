#pragma once

#include "engine/scene/Scene.h"
#include "engine/time/FrameClock.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/Tasks.h"
#include "engine/tween/Tweens.h"

#include <chrono>
#include <thread>

namespace testsupport {

/// One frame of the game loop without input or drawing, at 1/60 s: worker results, tasks,
/// behaviours, tweens, deferred destroys. The short sleep lets worker threads make progress.
inline void runFrame(engine::Scene& scene, engine::FrameClock& clock) {
    engine::MainThreadQueue::instance().drain();
    clock.advance(1.0 / 60.0);
    engine::Tasks::update(clock);
    scene.update(static_cast<float>(clock.scaledDelta()));
    engine::Tweens::update(static_cast<float>(clock.scaledDelta()),
                           static_cast<float>(clock.unscaledDelta()));
    scene.endFrame();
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
