#pragma once

#include "game/data/GameLevel.h"

#include <memory>
#include <string>
#include <vector>

// The three levels a postcard piece or a tower floor owns.
namespace VantyrGame {

/// New activity levels "<baseID>01", "<baseID>02", "<baseID>03".
std::vector<std::shared_ptr<GameLevel>> makeNodeLevels(const std::string& baseID);
/// The level at index; none when there is no such level.
std::shared_ptr<GameLevel> levelAt(const std::vector<std::shared_ptr<GameLevel>>& levels, int index);
/// The level at finishCount; a complete node logs completeText as an error and gives level 0.
std::shared_ptr<GameLevel> nextLevel(const std::vector<std::shared_ptr<GameLevel>>& levels, int finishCount,
                                     const char* completeText);

} // namespace VantyrGame
