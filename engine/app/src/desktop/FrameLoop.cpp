/*
 * Runs frames back to back, blocking until one returns false, then returns finish's exit code.
 */
#include "FrameLoop.h"

#include "engine/app/Application.h"

namespace engine::app_detail {

int runFrames(Application& app, const std::function<int()>& finish) {
    while (app.frame()) {
    }
    return finish();
}

bool hostPacesFrames() {
    return false;
}

} // namespace engine::app_detail
