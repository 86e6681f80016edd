#include "Interfaces.h"

#include <emscripten.h>

namespace engine::net::detail {

// A page cannot see the interfaces. The loopback server is the one that served the page, so
// it is there while the page runs; for the rest the browser's online flag says whether any
// network is up (workers have it too).
bool interfaceUp(bool loopback) {
    if (loopback) {
        return true;
    }
    return emscripten_run_script_int("navigator.onLine ? 1 : 0") != 0;
}

} // namespace engine::net::detail
