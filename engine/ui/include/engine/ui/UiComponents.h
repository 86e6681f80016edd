#pragma once

namespace engine {

/// Makes "Image", "Text", "Group" and "RectMask" known to templates (BehaviourRegistry). The
/// asset system and the application call it; a test that reads templates without either calls
/// it itself. Idempotent; main thread.
void registerUiComponents();

} // namespace engine
