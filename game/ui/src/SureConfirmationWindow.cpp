/*
 * A confirmation window with an info text and two labelled buttons, one to confirm and one to
 * quit. AwakeWindow binds the labels and must run before Open, which hands over the confirm
 * action, fills the labels by text id and reports where the window was opened from.
 */
#include "game/ui/SureConfirmationWindow.h"

#include "engine/scene/Bind.h"
#include "game/ui/TextService.h"

namespace VantyrGame {

void SureConfirmationWindow::AwakeWindow() {
    txt_Info = &engine::bindChild<engine::Text>(node(), "txt_Info");
    txt_Sure = &engine::bindChild<engine::Text>(node(), "txt_Sure");
    txt_Quit = &engine::bindChild<engine::Text>(node(), "txt_Quit");
    BindButtons({.tintCancelWhilePressed = true});
}

SureConfirmationWindowOpening SureConfirmationWindowOpening::FromArray(const ObjectArray& par,
                                                                       std::string_view window) {
    SureConfirmationWindowOpening opening;
    // The order of the reads is the order of the arguments; all five are required, the origin too.
    OpeningReader(par, window)
        .Read(opening.onConfirm)
        .Read(opening.infoID)
        .Read(opening.confirmID)
        .Read(opening.quitID)
        .Read(opening.origin);
    return opening;
}

void SureConfirmationWindow::Open(const SureConfirmationWindowOpening& opening) {
    ShowFor(opening.onConfirm);
    txt_Info->setText(Texts().Get(opening.infoID));
    txt_Sure->setText(Texts().Get(opening.confirmID));
    txt_Quit->setText(Texts().Get(opening.quitID));
    SendShown(opening.origin);
}

} // namespace VantyrGame
