#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowBase.h"

namespace VantyrGame {

/// The leave-level confirmation. Opening array: [confirm action (WindowAction), info id,
/// confirm-button id, quit-button id, origin (ints)]. The action is replaced on every opening
/// and runs after the window closed. Main thread only.
class SureConfirmationWindow : public WindowBase {
public:
    engine::Text* txt_Info = nullptr;
    engine::Text* txt_Sure = nullptr;
    engine::Text* txt_Quit = nullptr;
    engine::Node* obj_Sure = nullptr;
    engine::Node* obj_Cancle = nullptr;
    WindowAction onclickSure;

    void AwakeWindow() override;
    void OpenWindow(const ObjectArray& par = {}) override;
};

} // namespace VantyrGame
