#pragma once

namespace VantyrGame {

/// Registers "App", "GameScene" and "LoadResourceWindow" under their type names so templates
/// can name them. Main thread, at start-up, before any template is read.
void RegisterStartBehaviours();

} // namespace VantyrGame
