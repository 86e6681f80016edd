#pragma once

#include "game/config/ActivityCFG.h"
#include "game/config/AudioCFG.h"
#include "game/config/DailyChallangeCFG.h"
#include "game/config/ItemColorInfo.h"
#include "game/config/LevelCFG.h"

#include <string_view>
#include <vector>

namespace VantyrGame {

/// The authored configuration asset "DataConfig": the four tables and the postcard tile
/// colour schemes. A new instance holds empty tables. Read-only once handed to CFGMananger.
class WCFGDataAsset {
public:
    ActivityCFGDataAsset activityCFG;
    AudioCFGDataAsset audioCFG;
    LevelCFGDataAsset levelCFG;
    DailyChallangeCFGDataAsset dailyChallangeCFG;
    std::vector<ItemColorInfo> itemColors;

    /// The table whose class name is `typeName`; none for any other name.
    const BaseCFG* GetGameCFGInfo(std::string_view typeName) const;

    /// The table of type T; none for a type that is not one of the four tables.
    template <class T> const T* GetGameCFGInfo() const {
        if constexpr (requires { T::TypeName; }) {
            return dynamic_cast<const T*>(GetGameCFGInfo(T::TypeName));
        } else {
            return nullptr;
        }
    }
};

} // namespace VantyrGame
