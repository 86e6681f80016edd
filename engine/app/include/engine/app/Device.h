#pragma once

namespace engine::device {

/// The sleep time-out setting: true keeps the screen awake for as long as the game runs
/// (the screen saver is off), false gives the system's time-out back. Main thread.
void setNeverSleep(bool neverSleep);
bool neverSleep();

/// Asks the allocator to hand unused memory back to the system; may do nothing. Main thread.
void collectMemory();

} // namespace engine::device
