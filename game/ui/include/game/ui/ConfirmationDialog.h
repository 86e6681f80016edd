#pragma once

#include "engine/scene/Node.h"
#include "game/ui/WindowBase.h"

#include <utility>

namespace VantyrGame {

/// Where confirmation dialogs differ in how their buttons feel.
struct ConfirmationStyle {
    /// The cancel button darkens while it is held down.
    bool tintCancelWhilePressed = false;
};

/// The buttons and rules every confirmation dialog shares (the non-template half of
/// `ConfirmationDialog`): "obj_Sure" confirms and "obj_Cancle" cancels; either closes the
/// window, plays the tap sound and sends the "back" click event ("quit" or "close"); confirming
/// then runs the action of the opening the window was shown for. Owned by its window; main
/// thread only.
class ConfirmationButtons {
public:
    engine::Node* obj_Sure = nullptr;
    engine::Node* obj_Cancle = nullptr;
    /// The confirm action of the current opening; every opening replaces it.
    WindowAction onclickSure;

protected:
    /// Binds both buttons below `window`'s node; once, from the window's AwakeWindow.
    void BindButtons(WindowBase& window, ConfirmationStyle style);
    /// The "back" show event of an opening, with where the player came from.
    static void SendShown(int origin);
};

/// Base of a confirmation window opened with `Opening`: the shared buttons, and `ShowFor`,
/// which an `Open` calls first. Derived windows bind and fill their own texts. Main thread only.
template <class Opening> class ConfirmationDialog : public TypedWindow<Opening>, public ConfirmationButtons {
protected:
    void BindButtons(ConfirmationStyle style = {}) { ConfirmationButtons::BindButtons(*this, style); }
    /// Shows the window; confirming it runs `onConfirm` after it closed.
    void ShowFor(WindowAction onConfirm) {
        this->ShowWindow();
        onclickSure = std::move(onConfirm);
    }
};

} // namespace VantyrGame
