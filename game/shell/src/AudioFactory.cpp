/*
 * Builds a sound name from loadPath and the audio table's entry, then passes it to the loader;
 * effects and music take the same route.
 */
#include "game/shell/AudioFactory.h"

#include "engine/platform/Log.h"

namespace VantyrGame {

AudioFactory::AudioFactory(AudioTable table, Loader loader)
    : table_(std::move(table)), loader_(std::move(loader)) {}

std::string AudioFactory::soundName(int audioID) const {
    const AudioCFGDataAsset* table = table_ ? table_() : nullptr;
    if (table == nullptr) {
        // Before the configuration arrives every id is missing, as from an empty table.
        engine::log::error("未找到对应的音效值，ID:" + std::to_string(audioID));
        // The bare prefix still goes to the loader, so callers get a request back even without a
        // table.
        return loadPath;
    }
    return loadPath + table->TryGetAudioName(audioID);
}

engine::AsyncOperation<engine::AssetPtr> AudioFactory::GetAduioSourceHandle(int audioID) {
    return loader_(soundName(audioID));
}

engine::AsyncOperation<engine::AssetPtr> AudioFactory::GetAduioBgSourceHandle(int audioID) {
    return loader_(soundName(audioID));
}

} // namespace VantyrGame
