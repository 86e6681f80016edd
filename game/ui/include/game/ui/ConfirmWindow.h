#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowBase.h"

namespace VantyrGame {

/// The one-button message window. Opening array: [message text (std::string, shown as it is)].
/// Main thread only.
class ConfirmWindow : public WindowBase {
public:
    engine::Text* txt_Content = nullptr;
    engine::Node* obj_OK = nullptr;
    engine::Text* txt_OK = nullptr;

    void AwakeWindow() override;
    void OpenWindow(const ObjectArray& par = {}) override;
};

} // namespace VantyrGame
