#pragma once

#include "game/config/BaseCFG.h"

#include <map>
#include <string>
#include <string_view>

namespace VantyrGame {

/// The sound table: sound id to the asset key of the sound. Read-only after load.
class AudioCFGDataAsset : public BaseCFG {
public:
    static constexpr std::string_view TypeName = "AudioCFGDataAsset";

    std::map<int, std::string> audioTable;

    /// The sound name of that id; empty (with an error log line) when the id is absent.
    std::string TryGetAudioName(int id) const;
};

} // namespace VantyrGame
