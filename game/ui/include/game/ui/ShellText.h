#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace VantyrGame {

/// A composite format: each "{N}" is replaced by args[N]; a placeholder without its argument
/// stays as written. Stateless.
std::string FormatText(std::string_view format, const std::vector<std::string>& args);

/// The level label: the localized `format` (text 1002, "Level {0}") with the number after the
/// "_" of a main level id ("Stage_12" gives 12); an id without "_" gives an empty number. Stateless.
std::string LevelNumberText(std::string_view format, std::string_view levelID);

} // namespace VantyrGame
