/*
 * Makes one tappable spot report its id when a press on it ends as a tap. awake() binds the button
 * and the marker image, and InitClicker() must run after it, since it wires the pointer handlers
 * to that button. Press, drag and release all feed the same gesture object, whose verdict on
 * release decides whether the callback runs.
 */
#include "game/play/DifferentClicker.h"

#include "engine/scene/Bind.h"
#include "game/core/ExtensionTool.h"

#include <string>

namespace VantyrGame::Games {

void DifferentClicker::awake() {
    btn_Clicker = &engine::bindChild<engine::Node>(node(), "btn_Clicker");
    img_GreenCircle.reset(&engine::bindChild<engine::Image>(node(), "img_GreenCircle"));
}

void DifferentClicker::InitClicker(int id, std::function<void(int)> onDifferentClick) {
    clickerId = id;
    clikerState = ClickerState::Normal;
    gesture = {};
    onDifferentClick_ = std::move(onDifferentClick);
    if (img_GreenCircle) {
        img_GreenCircle->node().setActive(false);
        // The marker image sits over the tap area; a tap on it must not be swallowed.
        img_GreenCircle->setRaycastTarget(false);
    }
    // Without a button the id and the callback are still stored, but no handlers are attached.
    engine::Node* button = btn_Clicker.get();
    if (button == nullptr) {
        return;
    }
    // A pinch or a drag that starts on a spot still works the picture under it.
    button->setTag("Pic");
    OnClickDown(*button, [this](const engine::PointerEvent& e, const ObjectArray&) { gesture.Press(e); });
    OnDrag(*button, [this](const engine::PointerEvent& e, const ObjectArray&) {
        gesture.Drag(e);
        TesselTool::Utils::ExtensionTool::DLog(
            "clicker " + std::to_string(clickerId) + " drag from (" + std::to_string(gesture.clickPos.x) +
            ", " + std::to_string(gesture.clickPos.y) + ") to (" + std::to_string(e.position.x) + ", " +
            std::to_string(e.position.y) + ")");
    });
    OnClickUp(*button, [this](const engine::PointerEvent& e, const ObjectArray&) {
        // Release() is tested first, so the gesture is told of the end of a press even when no
        // callback is set.
        if (gesture.Release(e) && onDifferentClick_) {
            onDifferentClick_(clickerId);
        }
    });
}

engine::Vec3 DifferentClicker::GetGreenCirclePos() const {
    // Falls back to the clicker's own node, so a caller still gets a position without the marker
    // image.
    return img_GreenCircle ? img_GreenCircle->node().worldPosition() : node().worldPosition();
}

engine::Vec3 DifferentClicker::GetClickerBtnPos() const {
    return btn_Clicker ? btn_Clicker->worldPosition() : node().worldPosition();
}

void DifferentClicker::ShowGreenCircle() {
    ClickRight();
    if (img_GreenCircle) {
        img_GreenCircle->node().setActive(true);
    }
}

} // namespace VantyrGame::Games
