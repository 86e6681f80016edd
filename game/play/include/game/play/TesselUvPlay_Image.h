#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

#include <functional>
#include <string>
#include <vector>

namespace VantyrGame::Games {

/// A frame-by-frame picture animation: steps an image through `uvs` (sprite keys) over
/// `duration` seconds. Drives the image on its own node (adding one when there is none).
/// Template fields: folder, uvs, startSprite, endSprite, duration, delayTime, loops, ease,
/// loopType ("Restart" or "Yoyo"), isAwakePlay. The running tween ends with the node; main
/// thread only.
class TesselUvPlay_Image : public engine::Behaviour {
public:
    TesselUvPlay_Image() = default;
    /// A copy (made when its node is cloned) keeps the settings and drives its own image.
    TesselUvPlay_Image(const TesselUvPlay_Image& other);

    /// Where the frames were drawn from; kept for the authoring side only.
    std::string folder;
    std::vector<std::string> uvs;
    std::string startSprite;
    std::string endSprite;
    /// Set when the image had to be added: frames then take their own pixel size.
    bool isNeedResetSize = false;
    float duration = 1.0f;
    float delayTime = 0.0f;
    int loops = 1;
    engine::Ease ease = engine::Ease::Linear;
    engine::LoopType loopType = engine::LoopType::Restart;
    bool isAwakePlay = true;
    int nowFrame = 0;
    int endFrame = 0;
    engine::ComponentRef<engine::Image> image;
    engine::Tween uvTween;

    /// Plays the frames from the first; `amCallBack` (optional) runs at the end, then the end
    /// picture shows.
    void PlayUv(std::function<void()> amCallBack = {});
    /// Plays the frames back to the first from where they are. `amCallBack` is not called.
    void PlayUvBack(const std::function<void()>& amCallBack = {});
    /// Resume and hold the running frames (the node's showing and hiding call them).
    void Play();
    void Pause();
    /// Stops and shows `frame` when 0 <= frame < endFrame.
    void StopUv(int frame);
    /// Stops and shows `frame` when it lies below endFrame (and is not negative).
    void SetFrame(int frame);
    /// The node's place among its siblings.
    void SetBIndex(int value);

    void deserialize(const nlohmann::json& fields) override;

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void ShowFrame(int frame);
    void ShowSprite(const std::string& key);
};

} // namespace VantyrGame::Games
