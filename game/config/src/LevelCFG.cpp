/*
 * Looks up a level's configuration by exact id in a linear search; the first match wins, and an
 * unknown id is logged as an error and returned as nullptr.
 */
#include "game/config/LevelCFG.h"

#include "engine/platform/Log.h"

#include <utility>

namespace VantyrGame {

LevelItemCFG::LevelItemCFG(std::string id, std::string clickArea)
    : levelID(std::move(id)), clickAreaID(std::move(clickArea)) {}

const LevelItemCFG* LevelCFGDataAsset::GetLevelItem(std::string_view levelID) const {
    for (const auto& item : levelItems) {
        if (item.levelID == levelID) {
            return &item;
        }
    }
    engine::log::error("未找到对应的关卡数据,请检查配置表！ID:" + std::string(levelID));
    return nullptr;
}

} // namespace VantyrGame
