/*
 * Switches one marker between four images and plays a short timed light change over them. The
 * public state methods call Bind first, so they work whether or not awake has already run. The
 * running light change is held in seq, which InitStartState and onDestroy kill.
 */
#include "game/play/DifferenceCompletedObj.h"

#include "MarkerParts.h"
#include "engine/scene/Node.h"

namespace VantyrGame::Games {

namespace {
using namespace markerparts;

constexpr float kLightStep = 0.08f;

engine::Image* NamedImage(const engine::Component& owner, const char* name) {
    engine::Node* node = Descendant(owner, name);
    return node != nullptr ? node->get<engine::Image>() : nullptr;
}
} // namespace

void DifferenceCompletedObj::Bind() {
    if (bound_) {
        return;
    }
    bound_ = true;
    img_Hui.reset(NamedImage(*this, "img_Hui"));
    img_Lu.reset(NamedImage(*this, "img_Lu"));
    img_DanLv.reset(NamedImage(*this, "img_DanLv"));
    img_Cheng.reset(NamedImage(*this, "img_Cheng"));
    ShowOnly({});
}

void DifferenceCompletedObj::awake() {
    Bind();
}

void DifferenceCompletedObj::onDestroy() {
    seq.kill();
}

void DifferenceCompletedObj::ShowOnly(const engine::ComponentRef<engine::Image>& image) {
    for (const auto* part : {&img_Hui, &img_Lu, &img_DanLv, &img_Cheng}) {
        // The null check matters for ShowOnly({}): a part that was not found would otherwise
        // compare equal to the empty reference.
        Show(*part, part->get() != nullptr && *part == image);
    }
}

void DifferenceCompletedObj::InitStartState() {
    Bind();
    seq.kill();
    ShowOnly(img_Hui);
}

void DifferenceCompletedObj::ShowClickRight() {
    Bind();
    ShowOnly(img_Lu);
}

void DifferenceCompletedObj::ShowLightChange(float startTime, std::function<void()> action) {
    Bind();
    engine::Sequence& s = Restart(seq, node());
    const engine::ComponentRef<engine::Image> light = img_DanLv;
    const engine::ComponentRef<engine::Image> orange = img_Cheng;
    // The action runs before the light appears. With startTime 0.16 the light shows at 0.16, the
    // orange image at 0.24, the orange one hides at 0.32 and the light at 0.40.
    s.insertCallback(startTime, [light, action = std::move(action)] {
        if (action) {
            action();
        }
        Show(light, true);
    });
    s.insertCallback(startTime + kLightStep, [orange] { Show(orange, true); });
    s.insertCallback(startTime + 2 * kLightStep, [orange] { Show(orange, false); });
    s.insertCallback(startTime + 3 * kLightStep, [light] { Show(light, false); });
    s.play();
}

engine::Vec3 DifferenceCompletedObj::GetPos() const {
    return node().worldPosition();
}

} // namespace VantyrGame::Games
