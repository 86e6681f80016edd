#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace VantyrGame {

/// A composite format: each "{N}" is replaced by args[N]; a placeholder without its argument
/// stays as written. Stateless.
std::string FormatText(std::string_view format, const std::vector<std::string>& args);

/// "Level " and the number after the "_" of a main level id ("Stage_12" gives "Level 12"); an
/// id without "_" gives "Level ". Stateless.
std::string LevelNumberText(std::string_view levelID);

} // namespace VantyrGame
