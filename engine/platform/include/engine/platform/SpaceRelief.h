#pragma once

#include <cstdint>
#include <functional>

namespace engine::storage {

/// Gives disk space back when the player's progress cannot be written for lack of it: asked for
/// `bytes`, it frees what it can and gives the bytes it freed.
using SpaceReliever = std::function<std::int64_t(std::int64_t bytes)>;

/// Installs the reliever (the game shell installs the asset cache's); the null form, none,
/// frees nothing. Main thread.
void setSpaceReliever(SpaceReliever reliever);

/// Asks the installed reliever for `bytes`; 0 without one. Main thread.
std::int64_t relieveSpace(std::int64_t bytes);

} // namespace engine::storage
