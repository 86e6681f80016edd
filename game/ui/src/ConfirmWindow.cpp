#include "game/ui/ConfirmWindow.h"

#include "SoundIds.h"
#include "engine/scene/Bind.h"
#include "game/ui/GameServices.h"

namespace VantyrGame {

void ConfirmWindow::AwakeWindow() {
    txt_Content = &engine::bindChild<engine::Text>(node(), "txt_Content");
    obj_OK = &engine::bindChild<engine::Node>(node(), "obj_OK");
    txt_OK = &engine::bindChild<engine::Text>(node(), "txt_OK");
    OnClick(*obj_OK, [this](const engine::PointerEvent&, const ObjectArray&) {
        Services().Sound(SoundIds::Tap);
        CloseWindow();
    });
}

void ConfirmWindow::OpenWindow(const ObjectArray& par) {
    WindowBase::OpenWindow(par);
    txt_Content->setText(Arg<std::string>(par, 0).value_or(""));
}

} // namespace VantyrGame
