/*
 * Finds a sound name by its id; an unknown id logs an error and gives an empty string.
 */
#include "game/config/AudioCFG.h"

#include "engine/platform/Log.h"

namespace VantyrGame {

std::string AudioCFGDataAsset::TryGetAudioName(int id) const {
    if (const auto found = audioTable.find(id); found != audioTable.end()) {
        return found->second;
    }
    engine::log::error("未找到对应的音效值，ID:" + std::to_string(id));
    return {};
}

} // namespace VantyrGame
