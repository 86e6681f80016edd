/*
 * Shows a single message with an OK button. AwakeWindow binds the controls and the closing tap,
 * and has to run before the first Open, which writes its text into a control bound there.
 */
#include "game/ui/ConfirmWindow.h"

#include "UIIds.h"
#include "engine/scene/Bind.h"
#include "game/ui/SoundService.h"

namespace VantyrGame {

void ConfirmWindow::AwakeWindow() {
    txt_Content = &engine::bindChild<engine::Text>(node(), "txt_Content");
    obj_OK = &engine::bindChild<engine::Node>(node(), "obj_OK");
    txt_OK = &engine::bindChild<engine::Text>(node(), "txt_OK");
    OnClick(*obj_OK, [this](const engine::PointerEvent&, const ObjectArray&) {
        Sounds().Play(SoundIds::Tap);
        CloseWindow();
    });
}

ConfirmWindowOpening ConfirmWindowOpening::FromArray(const ObjectArray& par, std::string_view window) {
    ConfirmWindowOpening opening;
    // A missing element is logged and the message keeps its default.
    OpeningReader(par, window).Read(opening.message);
    return opening;
}

void ConfirmWindow::Open(const ConfirmWindowOpening& opening) {
    ShowWindow();
    txt_Content->setText(opening.message);
}

} // namespace VantyrGame
