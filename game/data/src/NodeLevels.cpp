/*
 * Builds the three levels of a node and picks the one to play from the number already finished:
 * counts 0, 1 and 2 give the levels ending in 01, 02 and 03.
 */
#include "NodeLevels.h"

#include "engine/platform/Log.h"

namespace VantyrGame {

std::vector<std::shared_ptr<GameLevel>> makeNodeLevels(const std::string& baseID) {
    return {std::make_shared<GameLevel>(baseID + "01", GameType::Activity),
            std::make_shared<GameLevel>(baseID + "02", GameType::Activity),
            std::make_shared<GameLevel>(baseID + "03", GameType::Activity)};
}

std::shared_ptr<GameLevel> levelAt(const std::vector<std::shared_ptr<GameLevel>>& levels, int index) {
    // An index equal to the size is already out of range, so an empty list gives null for every
    // index.
    if (index < 0 || static_cast<std::size_t>(index) >= levels.size()) {
        return nullptr;
    }
    return levels[static_cast<std::size_t>(index)];
}

std::shared_ptr<GameLevel> nextLevel(const std::vector<std::shared_ptr<GameLevel>>& levels, int finishCount,
                                     const char* completeText) {
    if (finishCount >= 3) {
        engine::log::error(completeText);
        return levelAt(levels, 0);
    }
    return levelAt(levels, finishCount);
}

} // namespace VantyrGame
