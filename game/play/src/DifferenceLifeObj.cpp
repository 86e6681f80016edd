/*
 * Shows one life as a grey and a red image, and plays the loss of it as a sideways shake followed
 * by the change to grey. ReduceLife animates the loss, while ShowLost sets the same end state at
 * once. The state methods bind on first use, so they need not wait for awake.
 */
#include "game/play/DifferenceLifeObj.h"

#include "MarkerParts.h"
#include "engine/tween/NodeTweens.h"

#include <array>

namespace VantyrGame::Games {

namespace {
using namespace markerparts;

struct ShakeStep {
    float at;
    float x;
    float seconds;
};
// Each step starts where the one before ends: 0.03 + 0.06 = 0.09, 0.09 + 0.06 = 0.15. The last
// returns to x = 0 at 0.35 s, shortly before the grey change at 0.4 s.
constexpr std::array<ShakeStep, 5> kShake{{
    {0.0f, 12.0f, 0.03f},
    {0.03f, -12.0f, 0.06f},
    {0.09f, 12.0f, 0.06f},
    {0.15f, -12.0f, 0.1f},
    {0.25f, 0.0f, 0.1f},
}};
constexpr float kTurnGrey = 0.4f;

engine::Image* NamedImage(const engine::Component& owner, const char* name) {
    engine::Node* node = Descendant(owner, name);
    return node != nullptr ? node->get<engine::Image>() : nullptr;
}
} // namespace

void DifferenceLifeObj::Bind() {
    if (bound_) {
        return;
    }
    bound_ = true;
    if (node().childCount() > 0) {
        trans_Life = &node().child(0);
    } else {
        Descendant(*this, "trans_Life");
    }
    img_Hui.reset(NamedImage(*this, "img_Hui"));
    img_Hong.reset(NamedImage(*this, "img_Hong"));
    Show(img_Hui, false);
    Show(img_Hong, false);
}

void DifferenceLifeObj::awake() {
    Bind();
}

void DifferenceLifeObj::onDestroy() {
    seq.kill();
}

// Killing a shake midway can leave the node off to one side, so x goes back to 0; y and z are
// kept.
void DifferenceLifeObj::ResetPlace() {
    seq.kill();
    if (engine::Node* moving = trans_Life.get()) {
        engine::Vec3 p = moving->localPosition();
        p.x = 0.0f;
        moving->setLocalPosition(p);
    }
}

void DifferenceLifeObj::ReduceLife() {
    Bind();
    engine::Sequence& s = Restart(seq, node());
    if (engine::Node* moving = trans_Life.get()) {
        for (const ShakeStep& step : kShake) {
            s.insert(step.at, engine::moveLocalXTo(*moving, step.x, step.seconds));
        }
    }
    // The callback holds its own references to the images and does not capture this.
    const engine::ComponentRef<engine::Image> grey = img_Hui;
    const engine::ComponentRef<engine::Image> red = img_Hong;
    s.insertCallback(kTurnGrey, [grey, red] {
        Show(grey, true);
        Show(red, false);
    });
    s.play();
}

void DifferenceLifeObj::InitStartState() {
    Bind();
    ResetPlace();
    Show(img_Hong, true);
    Show(img_Hui, true);
}

void DifferenceLifeObj::ShowLost() {
    Bind();
    ResetPlace();
    Show(img_Hui, true);
    Show(img_Hong, false);
}

} // namespace VantyrGame::Games
