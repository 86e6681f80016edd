#include "game/ui/SecondaryConfirmationWindow.h"

#include "SoundIds.h"
#include "engine/scene/Bind.h"
#include "game/config/GameEnums.h"
#include "game/ui/GameServices.h"

namespace VantyrGame {

namespace {
// The origin code analytics gets for the mode a quit confirmation was opened from.
int OriginOf(GameType type) {
    switch (type) {
    case GameType::NormalGame:
    case GameType::DailyGame:
    case GameType::Activity:
        return static_cast<int>(type) + 1;
    case GameType::NewGuideGame:
        break;
    }
    return 0;
}
} // namespace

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

void SecondaryConfirmationWindow::OpenWindow(const ObjectArray& par) {
    WindowBase::OpenWindow(par);
    onclickSure = Arg<WindowAction>(par, 0).value_or(WindowAction{});
    txt_Title->setText(Services().Text(Arg<int>(par, 1).value_or(0)));
    txt_Content->setText(Services().Text(Arg<int>(par, 2).value_or(0)));
    txt_Sure->setText(Services().Text(Arg<int>(par, 3).value_or(0)));
    if (par.size() > 4) {
        if (const auto type = Arg<GameType>(par, 4)) {
            Services().ShowEvent("back", "window", "show", {{{"from", OriginOf(*type)}}});
        }
    }
}

} // namespace VantyrGame
