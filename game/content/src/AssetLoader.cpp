/*
 * Forwards requests to the process-wide asset system and holds no state of its own: named assets
 * and audio go through its kept loads, scenes through a plain load whose handle the caller passes
 * back to give it up.
 */
#include "game/content/AssetLoader.h"

#include "engine/platform/Log.h"

namespace VantyrGame {

AssetHandle AssetLoader::LoadAssetAsync(const std::string& _assetName, engine::AssetType type) {
    return engine::AssetSystem::instance().keptLoad(_assetName, type);
}

AssetHandle AssetLoader::LoadAudioAssetAsync(const std::string& _assetName) {
    return LoadAssetAsync(_assetName, engine::AssetType::Audio);
}

AssetHandle AssetLoader::LoadAsset(const std::string& _assetName, engine::AssetType type) {
    AssetHandle handle = LoadAssetAsync(_assetName, type);
    // Blocks the calling thread; a finished load may still have failed, so callers check the
    // handle before using its result.
    engine::AssetSystem::instance().wait(handle);
    return handle;
}

// The activation flag and priority are ignored.
AssetHandle AssetLoader::LoadSceneAsync(const std::string& _sceneName, bool, int) {
    engine::log::info(_sceneName);
    return engine::AssetSystem::instance().load(_sceneName, engine::AssetType::Scene);
}

engine::AsyncOperation<bool> AssetLoader::UnLoadSceneAsync(const AssetHandle& handle,
                                                           bool _isAutoReleaseHandle) {
    // Without the flag nothing is released here, and the handle remains the caller's to release.
    if (_isAutoReleaseHandle) {
        handle.release();
    }
    return engine::AsyncOperation<bool>::finished(true, true);
}

void AssetLoader::Release(const AssetHandle& handle) {
    handle.release();
}

void AssetLoader::ReleaseAllHandles() {}

const std::map<std::string, AssetHandle>& AssetLoader::cacheHandles() {
    return engine::AssetSystem::instance().keptLoads();
}

} // namespace VantyrGame
