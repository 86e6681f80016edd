#include "game/ui/SureConfirmationWindow.h"

#include "UIIds.h"
#include "engine/scene/Bind.h"
#include "engine/ui/Image.h"
#include "game/ui/GameServices.h"

namespace VantyrGame {

namespace {
constexpr engine::Color PressedTint{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
constexpr engine::Color ReleasedTint{1.0f, 1.0f, 1.0f, 1.0f};

void Tint(engine::Node& node, engine::Color color) {
    if (auto* image = node.get<engine::Image>()) {
        image->setColor(color);
    }
}
} // namespace

void SureConfirmationWindow::AwakeWindow() {
    txt_Info = &engine::bindChild<engine::Text>(node(), "txt_Info");
    txt_Sure = &engine::bindChild<engine::Text>(node(), "txt_Sure");
    txt_Quit = &engine::bindChild<engine::Text>(node(), "txt_Quit");
    obj_Sure = &engine::bindChild<engine::Node>(node(), "obj_Sure");
    obj_Cancle = &engine::bindChild<engine::Node>(node(), "obj_Cancle");
    OnClickDown(*obj_Cancle,
                [this](const engine::PointerEvent&, const ObjectArray&) { Tint(*obj_Cancle, PressedTint); });
    OnClickUp(*obj_Cancle,
              [this](const engine::PointerEvent&, const ObjectArray&) { Tint(*obj_Cancle, ReleasedTint); });
    OnClick(*obj_Cancle, [this](const engine::PointerEvent&, const ObjectArray&) {
        CloseWindow();
        Services().Sound(SoundIds::Tap);
        Services().ClickEvent("back", "content", "close");
    });
    OnClick(*obj_Sure, [this](const engine::PointerEvent&, const ObjectArray&) {
        CloseWindow();
        const WindowAction action = onclickSure;
        if (action) {
            action();
        }
        Services().ClickEvent("back", "content", "quit");
        Services().Sound(SoundIds::Tap);
    });
}

SureConfirmationWindowOpening SureConfirmationWindowOpening::FromArray(const ObjectArray& par,
                                                                       std::string_view window) {
    SureConfirmationWindowOpening opening;
    OpeningReader(par, window)
        .Read(opening.onConfirm)
        .Read(opening.infoID)
        .Read(opening.confirmID)
        .Read(opening.quitID)
        .Read(opening.origin);
    return opening;
}

void SureConfirmationWindow::Open(const SureConfirmationWindowOpening& opening) {
    ShowWindow();
    onclickSure = opening.onConfirm;
    txt_Info->setText(Services().Text(opening.infoID));
    txt_Sure->setText(Services().Text(opening.confirmID));
    txt_Quit->setText(Services().Text(opening.quitID));
    Services().ShowEvent("back", "window", "show", {{{"from", opening.origin}}});
}

} // namespace VantyrGame
