#pragma once

namespace VantyrGame::Games {

/// Registers the activity windows' behaviours for templates. Call once at start-up, before a
/// template naming them is instantiated; main thread.
void RegisterActivityBehaviours();

} // namespace VantyrGame::Games
