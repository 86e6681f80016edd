#include "engine/platform/Durable.h"

#include <emscripten.h>
#include <emscripten/threading.h>

namespace engine::durable {

// The page's script owns the IndexedDB store (start.js `persist`): it keeps one write going
// at a time and runs another after it when asked meanwhile, so no save is left behind.
void syncFolder(const std::filesystem::path&) {
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.persist) Module.persist(false);
    });
}

} // namespace engine::durable
