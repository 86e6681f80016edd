#pragma once

#include "game/data/DataManager.h"
#include "game/ui/RecordService.h"

#include <memory>

namespace VantyrGame {

/// The player's saved record of type T from the running game's records; none without a game.
/// Main thread only.
template <class T> std::shared_ptr<T> SavedRecord() {
    DataManager* data = Records().Data();
    return data != nullptr ? data->GetSaveDataAsset<T>() : nullptr;
}

} // namespace VantyrGame
