#pragma once

#include "engine/assets/AssetSystem.h"

#include <map>
#include <string>

namespace VantyrGame {

using AssetHandle = engine::AsyncOperation<engine::AssetPtr>;

/// Loads assets by name through the process-wide asset system, which keeps each load for its
/// own life, so repeated requests share one operation and a replaced system starts afresh.
/// Static; main thread.
class AssetLoader {
public:
    /// The operation started for the name (a new one when none is cached or the cached one was
    /// released); loads as `type` when it starts one.
    static AssetHandle LoadAssetAsync(const std::string& _assetName, engine::AssetType type);
    /// The same for sound clips (audio bytes for the audio backend).
    static AssetHandle LoadAudioAssetAsync(const std::string& _assetName);
    /// As LoadAssetAsync, but blocks until a new load has finished.
    static AssetHandle LoadAsset(const std::string& _assetName, engine::AssetType type);
    /// Logs the scene name and loads the scene document by key.
    static AssetHandle LoadSceneAsync(const std::string& _sceneName, bool _isActiveateOnLoad = true,
                                      int _priority = 100);
    /// Gives the scene load up (releasing it when asked); completes at once.
    static engine::AsyncOperation<bool> UnLoadSceneAsync(const AssetHandle& handle,
                                                         bool _isAutoReleaseHandle);
    /// Releases the operation; its cache entry stays.
    static void Release(const AssetHandle& handle);
    /// Does nothing: loads stay for the life of the asset system.
    static void ReleaseAllHandles();

    /// The cached operations by name (for tests and the cheat tools).
    static const std::map<std::string, AssetHandle>& cacheHandles();
};

} // namespace VantyrGame
