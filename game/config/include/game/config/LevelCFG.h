#pragma once

#include "game/config/BaseCFG.h"

#include <string>
#include <string_view>
#include <vector>

namespace VantyrGame {

/// One level: its level id and the key of its level template in the content pack.
struct LevelItemCFG {
    std::string levelID;
    std::string clickAreaID;

    LevelItemCFG() = default;
    LevelItemCFG(std::string id, std::string clickArea);
};

/// The level table: main levels ("Stage_N") and the levels of activity nodes. Read-only after load.
class LevelCFGDataAsset : public BaseCFG {
public:
    static constexpr std::string_view TypeName = "LevelCFGDataAsset";

    std::vector<LevelItemCFG> levelItems;

    /// The first item with that level id; none (with an error log line) when absent. The pointer
    /// stays valid while this table lives unchanged.
    const LevelItemCFG* GetLevelItem(std::string_view levelID) const;
};

} // namespace VantyrGame
