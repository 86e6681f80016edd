#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowBase.h"

namespace VantyrGame {

/// The restart / quit confirmation. Opening array: [confirm action (WindowAction), title id,
/// content id, confirm-button id (ints)] and optionally a GameType, the origin sent with the
/// show event. The action is replaced on every opening and runs after the window closed.
/// Main thread only.
class SecondaryConfirmationWindow : public WindowBase {
public:
    engine::Text* txt_Title = nullptr;
    engine::Text* txt_Content = nullptr;
    engine::Text* txt_Sure = nullptr;
    engine::Node* obj_Sure = nullptr;
    engine::Node* obj_Cancle = nullptr;
    WindowAction onclickSure;

    void AwakeWindow() override;
    void OpenWindow(const ObjectArray& par = {}) override;
};

} // namespace VantyrGame
