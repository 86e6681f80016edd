#pragma once

#include "engine/scene/Behaviour.h"

#include <memory>

namespace VantyrGame {

class AssetChecker;

/// Reacts to an AssetChecker's events on an update screen: picks the label when a check
/// starts and retries failed checks and downloads at once. Main thread.
class AssetCheckerMediation : public engine::Behaviour {
public:
    /// The checker served; when unset at the first frame, the scene's checker is taken.
    void setChecker(AssetChecker* checker);
    AssetChecker* checker() const;

    /// Ends the application (asks the frame loop to quit).
    void QuitGame();

protected:
    void start() override;
    void onDestroy() override;

private:
    void OnCheckStart();
    void OnCheckCompleted(const std::string& sizeText);
    void OnCheckReStart();
    void OnEnterGame();
    void OnDownLoadReStart();

    std::weak_ptr<engine::Component> _assetChecker;
    int subscriptions_[5] = {0, 0, 0, 0, 0};
    bool subscribed_ = false;
};

} // namespace VantyrGame
