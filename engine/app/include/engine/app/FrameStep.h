#pragma once

#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameClock.h"

namespace engine {

/// Runs one frame of the game after its input was read and before it is drawn, in the one
/// order the application, the tests and the benchmarks share: the clock advances by `dt`
/// seconds of real time, the main-thread queue delivers worker results and plug-in
/// messages, the input's pointer happenings are dispatched, then tasks, the scene's
/// behaviours (scaled time), tweens and the deferred destroys. An exception that escapes a
/// phase is logged as an error naming the phase and the frame goes on. Borrows everything
/// for the call only. Main thread only.
void stepFrame(double dt, FrameClock& clock, Scene& scene, Input& input, PointerDispatcher& pointers);

} // namespace engine
