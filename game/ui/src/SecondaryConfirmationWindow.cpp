#include "game/ui/SecondaryConfirmationWindow.h"

#include "SoundIds.h"
#include "engine/scene/Bind.h"
#include "game/ui/GameServices.h"

namespace VantyrGame {

void SecondaryConfirmationWindow::AwakeWindow() {
    txt_Title = &engine::bindChild<engine::Text>(node(), "txt_Title");
    txt_Content = &engine::bindChild<engine::Text>(node(), "txt_Content");
    txt_Sure = &engine::bindChild<engine::Text>(node(), "txt_Sure");
    obj_Sure = &engine::bindChild<engine::Node>(node(), "obj_Sure");
    obj_Cancle = &engine::bindChild<engine::Node>(node(), "obj_Cancle");
    OnClick(*obj_Cancle, [this](const engine::PointerEvent&, const ObjectArray&) {
        CloseWindow();
        Services().Sound(SoundIds::Tap);
        Services().ClickEvent("back", "content", "close");
    });
    OnClick(*obj_Sure, [this](const engine::PointerEvent&, const ObjectArray&) {
        CloseWindow();
        // The action may reopen this very window with a new action; run the one of this opening.
        const WindowAction action = onclickSure;
        if (action) {
            action();
        }
        Services().Sound(SoundIds::Tap);
        Services().ClickEvent("back", "content", "quit");
    });
}

SecondaryConfirmationWindowOpening SecondaryConfirmationWindowOpening::FromArray(const ObjectArray& par,
                                                                                 std::string_view window) {
    SecondaryConfirmationWindowOpening opening;
    OpeningReader(par, window)
        .Read(opening.onConfirm)
        .Read(opening.titleID)
        .Read(opening.contentID)
        .Read(opening.confirmID)
        .ReadIfPresent(opening.fromMode);
    return opening;
}

void SecondaryConfirmationWindow::Open(const SecondaryConfirmationWindowOpening& opening) {
    ShowWindow();
    onclickSure = opening.onConfirm;
    txt_Title->setText(Services().Text(opening.titleID));
    txt_Content->setText(Services().Text(opening.contentID));
    txt_Sure->setText(Services().Text(opening.confirmID));
    if (opening.fromMode) {
        Services().ShowEvent("back", "window", "show",
                             {{{"from", AnalyticsOriginOf(*opening.fromMode).settings}}});
    }
}

} // namespace VantyrGame
