/*
 * Gives confirmation windows a shared pair of buttons: cancel closes the window, sure closes it
 * and runs the stored action. BindButtons needs the window's nodes to exist already. The action in
 * onclickSure is read at the tap, not at binding, so each opening can set another one.
 */
#include "game/ui/ConfirmationDialog.h"

#include "UIIds.h"
#include "engine/scene/Bind.h"
#include "engine/ui/Image.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/SoundService.h"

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

// The handlers hold this object and the window without owning them, so both must live as long as
// the buttons can be tapped.
void ConfirmationButtons::BindButtons(WindowBase& window, ConfirmationStyle style) {
    obj_Sure = &engine::bindChild<engine::Node>(window.node(), "obj_Sure");
    obj_Cancle = &engine::bindChild<engine::Node>(window.node(), "obj_Cancle");
    if (style.tintCancelWhilePressed) {
        window.OnClickDown(*obj_Cancle, [this](const engine::PointerEvent&, const ObjectArray&) {
            Tint(*obj_Cancle, PressedTint);
        });
        window.OnClickUp(*obj_Cancle, [this](const engine::PointerEvent&, const ObjectArray&) {
            Tint(*obj_Cancle, ReleasedTint);
        });
    }
    window.OnClick(*obj_Cancle, [&window](const engine::PointerEvent&, const ObjectArray&) {
        window.CloseWindow();
        Sounds().Play(SoundIds::Tap);
        Analytics().ClickEvent("back", "content", "close");
    });
    window.OnClick(*obj_Sure, [this, &window](const engine::PointerEvent&, const ObjectArray&) {
        // Closing comes before the action: if the action reopened this window, closing afterwards
        // would hide it again.
        window.CloseWindow();
        // The action may reopen this very window with a new action; run the one of this opening.
        const WindowAction action = onclickSure;
        if (action) {
            action();
        }
        Sounds().Play(SoundIds::Tap);
        Analytics().ClickEvent("back", "content", "quit");
    });
}

void ConfirmationButtons::SendShown(int origin) {
    Analytics().ShowEvent("back", "window", "show", {{{"from", origin}}});
}

} // namespace VantyrGame
