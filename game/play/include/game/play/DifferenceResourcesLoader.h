#pragma once

#include "game/config/LevelCFG.h"

#include <string>
#include <string_view>
#include <vector>

namespace VantyrGame::Games {

/// Fetches the templates of the coming main levels in the background when a level starts:
/// level 1 fetches levels 1 to 5, a level from 5 on fetches the next block of five. Stateless;
/// main thread.
class DifferenceResourcesLoader {
public:
    /// The template keys to fetch for `levelID` ("Stage_7") by the level table; the block
    /// stops at the first level the table lacks.
    static std::vector<std::string> NormalStageKeys(std::string_view levelID, const LevelCFGDataAsset& table);
    /// Logs the keys and hands them to the download manager's background fetch; an empty list
    /// is logged as an error.
    static void LoadNormalStageResource(std::string_view levelID);
};

} // namespace VantyrGame::Games
