#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/config/GameEnums.h"
#include "game/ui/ConfirmationDialog.h"
#include "game/ui/WindowBase.h"

#include <optional>
#include <string_view>

namespace VantyrGame {

/// What the restart / quit confirmation is opened with; the ids are localization ids.
struct SecondaryConfirmationWindowOpening {
    /// Runs after the window closed on the confirm button.
    WindowAction onConfirm;
    int titleID = 0;
    int contentID = 0;
    int confirmID = 0;
    /// The mode the confirmation is about; with one, the show event is sent with its origin.
    std::optional<GameType> fromMode;

    /// The array form [onConfirm (WindowAction), titleID, contentID, confirmID (ints)] with an
    /// optional fifth element, fromMode (GameType).
    static SecondaryConfirmationWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The restart / quit confirmation: a title, a message and the confirm button's label over the
/// shared confirmation buttons. Main thread only.
class SecondaryConfirmationWindow : public ConfirmationDialog<SecondaryConfirmationWindowOpening> {
public:
    engine::Text* txt_Title = nullptr;
    engine::Text* txt_Content = nullptr;
    engine::Text* txt_Sure = nullptr;

    void AwakeWindow() override;
    void Open(const SecondaryConfirmationWindowOpening& opening) override;
};

} // namespace VantyrGame
