#include "engine/app/Device.h"

#include <malloc.h>

namespace engine::device {

// glibc keeps freed heap pages; trimming hands them back to the system.
void collectMemory() {
    malloc_trim(0);
}

} // namespace engine::device
