#pragma once

#include "engine/debug/DebugGui.h"

namespace VantyrGame {

/// Plugs the developer cheat window (game/devtools) into the game manager's cheat-tools hook:
/// when the remote switch "isShowCheat" is on, the manager makes a `DifferenceCheater` on
/// `gui`, which reaches the game through the services and the manager's developer hooks
/// (ShellDeveloperHooks). The overlay must outlive every game manager made afterwards. Main
/// thread; call once at start-up.
void InstallCheatTools(engine::DebugGui& gui);

/// Undoes InstallCheatTools: managers made afterwards get no cheat window.
void UninstallCheatTools();

} // namespace VantyrGame
