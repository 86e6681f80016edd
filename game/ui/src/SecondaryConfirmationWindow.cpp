/*
 * A confirmation window with a title, a content text and one labelled confirm button. AwakeWindow
 * binds the labels before Open may fill them; FromArray turns a loose argument array into the
 * typed opening that Open takes.
 */
#include "game/ui/SecondaryConfirmationWindow.h"

#include "engine/scene/Bind.h"
#include "game/ui/TextService.h"

namespace VantyrGame {

void SecondaryConfirmationWindow::AwakeWindow() {
    txt_Title = &engine::bindChild<engine::Text>(node(), "txt_Title");
    txt_Content = &engine::bindChild<engine::Text>(node(), "txt_Content");
    txt_Sure = &engine::bindChild<engine::Text>(node(), "txt_Sure");
    BindButtons();
}

SecondaryConfirmationWindowOpening SecondaryConfirmationWindowOpening::FromArray(const ObjectArray& par,
                                                                                 std::string_view window) {
    SecondaryConfirmationWindowOpening opening;
    // The order of the reads is the order of the arguments; only the last one may be left out.
    OpeningReader(par, window)
        .Read(opening.onConfirm)
        .Read(opening.titleID)
        .Read(opening.contentID)
        .Read(opening.confirmID)
        .ReadIfPresent(opening.fromMode);
    return opening;
}

void SecondaryConfirmationWindow::Open(const SecondaryConfirmationWindowOpening& opening) {
    ShowFor(opening.onConfirm);
    txt_Title->setText(Texts().Get(opening.titleID));
    txt_Content->setText(Texts().Get(opening.contentID));
    txt_Sure->setText(Texts().Get(opening.confirmID));
    // Without a mode there is no origin to report, so the showing goes unreported.
    if (opening.fromMode) {
        SendShown(AnalyticsOriginOf(*opening.fromMode).settings);
    }
}

} // namespace VantyrGame
