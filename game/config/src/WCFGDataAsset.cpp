/*
 * Picks one of four configuration members by comparing the requested name with each type's
 * TypeName; the result points into this asset, and an unmatched name gives nullptr.
 */
#include "game/config/WCFGDataAsset.h"

namespace VantyrGame {

const BaseCFG* WCFGDataAsset::GetGameCFGInfo(std::string_view typeName) const {
    if (typeName == ActivityCFGDataAsset::TypeName) {
        return &activityCFG;
    }
    if (typeName == AudioCFGDataAsset::TypeName) {
        return &audioCFG;
    }
    if (typeName == LevelCFGDataAsset::TypeName) {
        return &levelCFG;
    }
    if (typeName == DailyChallangeCFGDataAsset::TypeName) {
        return &dailyChallangeCFG;
    }
    return nullptr;
}

} // namespace VantyrGame
