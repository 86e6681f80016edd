#pragma once

#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace VantyrGame {

class AssetChecker;

/// Shows an AssetChecker's progress as a filled bar ("img_Process", an Image whose fill
/// amount is the progress) and a text ("tex_Process") among its node's descendants; hidden
/// until the first progress arrives. Main thread.
class AssetUpdaterView : public engine::Behaviour {
public:
    /// The checker listened to; when unset at creation, the scene's checker is taken.
    void setChecker(AssetChecker* checker);

    /// Progress handler: -1 hides the view; any other value shows it with the text and bar.
    void OnUpdate(float _process, const std::string& _info);

    bool isShowed() const { return _isShowed; }

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    AssetChecker* checker() const;

    engine::Image* _img_Process = nullptr;
    engine::Text* _tex_Process = nullptr;
    std::weak_ptr<engine::Component> _assetChecker;
    int subscription_ = 0;
    bool _isShowed = false;
};

} // namespace VantyrGame
