#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/ui/ConfirmationDialog.h"
#include "game/ui/WindowBase.h"

#include <string_view>

namespace VantyrGame {

/// What the leave-level confirmation is opened with; the ids are localization ids.
struct SureConfirmationWindowOpening {
    /// Runs after the window closed on the confirm button.
    WindowAction onConfirm;
    int infoID = 0;
    int confirmID = 0;
    int quitID = 0;
    /// Where the player leaves from, sent with the show event.
    int origin = 0;

    /// The array form [onConfirm (WindowAction), infoID, confirmID, quitID, origin (ints)].
    static SureConfirmationWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The leave-level confirmation: a message and the labels of both buttons over the shared
/// confirmation buttons, the cancel button darkening while held. Main thread only.
class SureConfirmationWindow : public ConfirmationDialog<SureConfirmationWindowOpening> {
public:
    engine::Text* txt_Info = nullptr;
    engine::Text* txt_Sure = nullptr;
    engine::Text* txt_Quit = nullptr;

    void AwakeWindow() override;
    void Open(const SureConfirmationWindowOpening& opening) override;
};

} // namespace VantyrGame
