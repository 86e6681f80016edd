/*
 * Plays a one-shot burst: show, start the UV animation, fade and hide, all laid out as times on
 * one sequence. Bind finds the parts on first use, from awake or PlayEffect, whichever comes
 * first.
 */
#include "game/play/FireworksEffect.h"

#include "MarkerParts.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"

namespace VantyrGame::Games {

namespace {
using namespace markerparts;

// Times in seconds from the start. The fade begins at 1.6 and lasts 0.5, so the hide at 2.1 comes
// just as it ends; change one and the others must follow.
constexpr float kPlayAt = 0.1f;
constexpr float kFadeAt = 1.6f;
constexpr float kFade = 0.5f;
constexpr float kHideAt = 2.1f;
} // namespace

bool FireworksEffect::Bind() {
    if (!bound_) {
        // Set before the search, so missing parts are looked for and logged once, not on every
        // play.
        bound_ = true;
        if (engine::Node* burst = Descendant(*this, "texiao")) {
            texiao.reset(burst->get<TesselUvPlay_Image>());
            texiaoImg.reset(burst->get<engine::Image>());
            if (!texiao || !texiaoImg) {
                engine::log::error("FireworksEffect on '" + node().path() +
                                   "': 'texiao' needs an Image and a TesselUvPlay_Image");
            }
        }
    }
    return texiao && texiaoImg;
}

void FireworksEffect::awake() {
    Bind();
}

void FireworksEffect::onDestroy() {
    seq.kill();
}

void FireworksEffect::PlayEffect() {
    if (!Bind()) {
        return;
    }
    engine::Sequence& s = Restart(seq, node());
    const engine::ComponentRef<TesselUvPlay_Image> burst = texiao;
    const engine::ComponentRef<engine::Image> picture = texiaoImg;
    s.insertCallback(0.0f, [burst, picture] {
        // An earlier run's fade leaves the image at alpha 0.
        SetAlpha(picture, 1.0f);
        if (burst) {
            burst->node().setActive(true);
        }
    });
    s.insertCallback(kPlayAt, [burst] {
        if (burst) {
            burst->PlayUv();
        }
    });
    s.insert(kFadeAt, engine::fadeTo(*texiaoImg, 0.0f, kFade));
    s.insertCallback(kHideAt, [burst] {
        if (burst) {
            burst->node().setActive(false);
        }
    });
    s.play();
}

void FireworksEffect::StopEffect() {
    seq.kill();
}

} // namespace VantyrGame::Games
