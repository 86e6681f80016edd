#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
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

/// The leave-level confirmation. The action is replaced on every opening and runs after the
/// window closed. Main thread only.
class SureConfirmationWindow : public TypedWindow<SureConfirmationWindowOpening> {
public:
    engine::Text* txt_Info = nullptr;
    engine::Text* txt_Sure = nullptr;
    engine::Text* txt_Quit = nullptr;
    engine::Node* obj_Sure = nullptr;
    engine::Node* obj_Cancle = nullptr;
    WindowAction onclickSure;

    void AwakeWindow() override;
    void Open(const SureConfirmationWindowOpening& opening) override;
};

} // namespace VantyrGame
