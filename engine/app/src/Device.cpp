#include "engine/app/Device.h"

#include <SDL.h>

namespace engine::device {
namespace {
bool g_neverSleep = false;
}

void setNeverSleep(bool on) {
    g_neverSleep = on;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // Applied when a window opens: SDL reads the hint then.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, on ? "0" : "1");
        return;
    }
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool neverSleep() {
    return g_neverSleep;
}

} // namespace engine::device
