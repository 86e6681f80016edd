#pragma once

#include "engine/assets/AssetSystem.h"
#include "engine/net/AsyncOperation.h"
#include "game/config/AudioCFG.h"
#include "game/content/AssetLoader.h"

#include <functional>
#include <string>

namespace VantyrGame {

/// Turns a sound id into the load request of its sound: the audio table gives the name,
/// the asset loader the request (one per name, shared by every play). Main thread only.
class AudioFactory {
public:
    /// The audio table in use now; none before the configuration is loaded.
    using AudioTable = std::function<const AudioCFGDataAsset*()>;
    /// Starts (or finds) the audio load of a sound name.
    using Loader = std::function<engine::AsyncOperation<engine::AssetPtr>(const std::string& name)>;

    /// Names come from `table`; loads go through `loader` (the game's asset loader unless
    /// given).
    explicit AudioFactory(AudioTable table, Loader loader = &AssetLoader::LoadAudioAssetAsync);

    /// Prefixed to every sound name.
    std::string loadPath;

    /// The load request of an effect's sound.
    engine::AsyncOperation<engine::AssetPtr> GetAduioSourceHandle(int audioID);
    /// The load request of a music track's sound.
    engine::AsyncOperation<engine::AssetPtr> GetAduioBgSourceHandle(int audioID);

private:
    std::string soundName(int audioID) const;

    AudioTable table_;
    Loader loader_;
};

} // namespace VantyrGame
