/*
 * Drives one selectable button that has two looks. A tap plays the tap sound and hands the
 * button's type to the callback given to Init; the tap itself leaves the look alone, which changes
 * through FlashState. Init must come first, because FlashState shows and hides the nodes bound
 * there.
 */
#include "game/ui/MainWindowButtomUIController.h"

#include "UIIds.h"
#include "engine/scene/Bind.h"
#include "game/core/ExtensionTool.h"
#include "game/ui/SoundService.h"

namespace VantyrGame {

using TesselTool::Utils::ExtensionTool;

void MainWindowButtomUIController::Init(MainUIType thisType, SelectChange onSelectChange) {
    obj_Select = &engine::bindChild<engine::Node>(node(), "obj_Select");
    obj_UnSelect = &engine::bindChild<engine::Node>(node(), "obj_UnSelect");
    obj_Click = &engine::bindChild<engine::Node>(node(), "obj_Click");
    type_ = thisType;
    onSelectChange_ = std::move(onSelectChange);
    OnClick(*obj_Click, [this](const engine::PointerEvent&, const ObjectArray&) {
        Sounds().Play(SoundIds::Tap);
        if (onSelectChange_) {
            onSelectChange_(type_);
        }
    });
    // Starts unselected, whichever of the two nodes the template left active.
    FlashState(false);
}

void MainWindowButtomUIController::FlashState(bool isOpen) {
    if (isOpen) {
        ExtensionTool::Show(*obj_Select);
        ExtensionTool::Hide(*obj_UnSelect);
    } else {
        ExtensionTool::Hide(*obj_Select);
        ExtensionTool::Show(*obj_UnSelect);
    }
}

} // namespace VantyrGame
