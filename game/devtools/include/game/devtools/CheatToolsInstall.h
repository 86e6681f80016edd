#pragma once

#include "engine/debug/DebugGui.h"

#include <functional>

namespace VantyrGame::Games::Cheater {

/// Plugs the developer cheat window into the game manager's cheat-tools hook: when the
/// remote switch "isShowCheat" is on, the manager makes a `DifferenceCheater` on `gui`
/// serving it, and "清理数据" ends the app through `quit`. The overlay must outlive every
/// game manager made afterwards. Main thread; call once at start-up.
void InstallCheatTools(engine::DebugGui& gui, std::function<void()> quit);

/// Undoes InstallCheatTools: managers made afterwards get no cheat window.
void UninstallCheatTools();

} // namespace VantyrGame::Games::Cheater
