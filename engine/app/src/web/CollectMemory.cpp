#include "engine/app/Device.h"

namespace engine::device {

// A WebAssembly memory can grow but never shrink: there is nothing to hand back.
void collectMemory() {}

} // namespace engine::device
