#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/play/TesselUvPlay_Image.h"

namespace VantyrGame::Games {

/// A burst of fireworks: the frame animation on the child `texiao` (whose image is
/// `texiaoImg`) shows, plays, fades and hides over 2.1 s. Lives on a window's template (the
/// "FireworksEffect" template); its sequence ends with the node. Main thread only.
class FireworksEffect : public engine::Behaviour {
public:
    FireworksEffect() = default;
    /// A copy (made when its node is cloned) finds its own parts; no animation is shared.
    FireworksEffect(const FireworksEffect& other) : engine::Behaviour(other) {}

    engine::ComponentRef<TesselUvPlay_Image> texiao;
    engine::ComponentRef<engine::Image> texiaoImg;
    engine::Sequence seq;

    /// Shows the animation at full opacity, plays it from 0.1 s, fades it out over 0.5 s
    /// from 1.6 s and hides it at 2.1 s.
    void PlayEffect();
    /// Stops the burst where it is.
    void StopEffect();

protected:
    void awake() override;
    void onDestroy() override;

private:
    bool Bind();
    bool bound_ = false;
};

} // namespace VantyrGame::Games
