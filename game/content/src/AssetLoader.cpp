/*
 * Keeps a process-wide map from asset name to load operation and answers repeated requests from
 * it. The blocking and audio variants go through LoadAssetAsync and share that map, while scene
 * loads bypass it. The name alone is the key, so the type counts only when a load is started.
 */
#include "game/content/AssetLoader.h"

#include "engine/platform/Log.h"

namespace VantyrGame {
namespace {

std::map<std::string, AssetHandle>& handles() {
    static std::map<std::string, AssetHandle> cache;
    return cache;
}

} // namespace

AssetHandle AssetLoader::LoadAssetAsync(const std::string& _assetName, engine::AssetType type) {
    auto& cache = handles();
    // A load that failed is not kept: the content may be there the next time it is asked for
    // (a server that came back), and the next request must try again.
    if (const auto it = cache.find(_assetName);
        it != cache.end() && it->second.valid() && !(it->second.isDone() && !it->second.succeeded())) {
        // A load still in progress is returned too, so callers asking before it finishes wait on
        // the same operation.
        return it->second;
    }
    AssetHandle handle = engine::AssetSystem::instance().load(_assetName, type);
    // Assignment replaces a failed or released entry; emplace would keep the old one.
    cache[_assetName] = handle;
    return handle;
}

AssetHandle AssetLoader::LoadAudioAssetAsync(const std::string& _assetName) {
    return LoadAssetAsync(_assetName, engine::AssetType::Audio);
}

AssetHandle AssetLoader::LoadAsset(const std::string& _assetName, engine::AssetType type) {
    AssetHandle handle = LoadAssetAsync(_assetName, type);
    // The wait ends on failure as well, so callers must test succeeded() before using the result.
    engine::AssetSystem::instance().wait(handle);
    return handle;
}

AssetHandle AssetLoader::LoadSceneAsync(const std::string& _sceneName, bool, int) {
    engine::log::info(_sceneName);
    return engine::AssetSystem::instance().load(_sceneName, engine::AssetType::Scene);
}

engine::AsyncOperation<bool> AssetLoader::UnLoadSceneAsync(const AssetHandle& handle,
                                                           bool _isAutoReleaseHandle) {
    // Without this flag, the handle remains for the caller to release.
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
    return handles();
}

} // namespace VantyrGame
