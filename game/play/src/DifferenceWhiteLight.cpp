/*
 * Points out a place on screen with three images, one of them a ring that pulses without end.
 * InitStartState sets the resting look and runs at the end of awake, once the parts are bound;
 * ShowTips moves the parts to the spot and starts the pulse.
 */
#include "game/play/DifferenceWhiteLight.h"

#include "engine/scene/Bind.h"
#include "engine/tween/NodeTweens.h"

namespace VantyrGame::Games {

void DifferenceWhiteLight::awake() {
    img_Light = &engine::bindChild<engine::Node>(node(), "img_Light");
    img_Quan = &engine::bindChild<engine::Node>(node(), "img_Quan");
    img_Guang = &engine::bindChild<engine::Node>(node(), "img_Guang");
    InitStartState();
}

void DifferenceWhiteLight::onDestroy() {
    // The pulse loops forever, so it has to be stopped explicitly.
    t.kill();
}

void DifferenceWhiteLight::InitStartState() {
    t.kill();
    for (engine::Node* part : {img_Light.get(), img_Quan.get(), img_Guang.get()}) {
        if (part != nullptr) {
            part->setWorldPosition({0, 0, 0});
        }
    }
    if (img_Quan) {
        // The pulse sets no starting scale of its own, so this is where the ring gets its small
        // end.
        img_Quan->setLocalScale({kRingRestScale, kRingRestScale});
    }
    if (img_Light) {
        img_Light->setActive(false);
    }
    if (img_Guang) {
        img_Guang->setActive(false);
    }
}

void DifferenceWhiteLight::ShowTips(engine::Vec3 pos) {
    for (engine::Node* part : {img_Guang.get(), img_Light.get(), img_Quan.get()}) {
        if (part != nullptr) {
            part->setWorldPosition(pos);
        }
    }
    if (img_Light) {
        img_Light->setActive(true);
    }
    if (img_Guang) {
        img_Guang->setActive(true);
    }
    ShowAni();
}

void DifferenceWhiteLight::ShowAni() {
    // Ends the earlier pulse first, so two tweens never scale the ring at once when ShowTips is
    // called again.
    t.kill();
    if (!img_Quan) {
        return;
    }
    t = engine::scaleTo(*img_Quan, {1.0f, 1.0f}, kPulseSeconds)
            .setEase(engine::Ease::InOutSine)
            .setLoops(-1, engine::LoopType::Yoyo)
            .play();
}

} // namespace VantyrGame::Games
