#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowBase.h"

#include <string>
#include <string_view>

namespace VantyrGame {

/// What the message window is opened with.
struct ConfirmWindowOpening {
    /// Shown as it is (not a localization id).
    std::string message;

    /// The array form [message (std::string)].
    static ConfirmWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The one-button message window. Main thread only.
class ConfirmWindow : public TypedWindow<ConfirmWindowOpening> {
public:
    engine::Text* txt_Content = nullptr;
    engine::Node* obj_OK = nullptr;
    engine::Text* txt_OK = nullptr;

    void AwakeWindow() override;
    void Open(const ConfirmWindowOpening& opening) override;
};

} // namespace VantyrGame
