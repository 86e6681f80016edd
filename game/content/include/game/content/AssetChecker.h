#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/time/Task.h"
#include "game/content/ContentEvent.h"

#include <cstdint>
#include <string>

namespace VantyrGame {

/// Runs the catalog check and the label download of an update screen, reporting through its
/// events. Lives on a scene node; its routines end with the node. Main thread.
class AssetChecker : public engine::Behaviour {
public:
    /// The label whose assets are measured and downloaded (template field of the same name).
    std::string _checkUpdateLabelOnStartGame;

    ContentEvent<float, std::string> OnAssetProcessUpdate;
    ContentEvent<> OnAssetCheckStart;
    ContentEvent<> OnAssetCheckReStart;
    ContentEvent<std::string> OnAssetCheckCompleted;
    ContentEvent<> OnAssetDownLoadReStart;
    ContentEvent<> OnAssetDownLoadCompleted;

    /// Stores the label unless it is empty, and logs it.
    void SetAssetCheckLabel(const std::string& _lable);
    /// Raises OnAssetCheckStart, then starts a fresh catalog check.
    void OnStartCheck();
    /// Starts downloading the label's assets.
    void OnStartDownLoad();
    /// The size text of downloads (see FormatFileSize).
    static std::string GetFileSize(std::int64_t size);

    void deserialize(const nlohmann::json& fields) override;

private:
    engine::Task CheckAndUpdateCatlogs();
    engine::Task DownloadNeedUpdateAssets();
};

} // namespace VantyrGame
