#pragma once

namespace VantyrGame {

/// Registers the template type names of this folder's behaviours ("PoolCaCheObj", "PoolManager",
/// "UIListener") with engine::BehaviourRegistry, and the engine's UI components they build on;
/// call once at start-up before reading templates.
void RegisterCoreBehaviours();

} // namespace VantyrGame
