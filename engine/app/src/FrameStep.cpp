/*
 * Advances the game by one frame in a fixed order.
 */
#include "engine/app/FrameStep.h"

#include "Guarded.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/Tasks.h"
#include "engine/tween/Tweens.h"

namespace engine {

using app_detail::guarded;

// The clock moves first because the later phases take their deltas from it. An exception in a
// guarded phase is logged and the next phase still runs.
void stepFrame(double dt, FrameClock& clock, Scene& scene, Input& input, PointerDispatcher& pointers) {
    clock.advance(dt);
    MainThreadQueue::instance().drain();
    guarded("pointer dispatch", [&] { pointers.dispatch(input, scene); });
    guarded("tasks", [&] { Tasks::update(clock); });
    guarded("behaviours", [&] { scene.update(static_cast<float>(clock.scaledDelta())); });
    guarded("tweens", [&] {
        Tweens::update(static_cast<float>(clock.scaledDelta()), static_cast<float>(clock.unscaledDelta()));
    });
    guarded("end of frame", [&] { scene.endFrame(); });
}

} // namespace engine
