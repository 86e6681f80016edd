#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowBase.h"

namespace VantyrGame {

/// The no-network notice; its texts are the template's. Opening array: none. Main thread only.
class WithoutNetworkWindow : public WindowBase {
public:
    engine::Node* obj_OK = nullptr;
    engine::Text* txt_Title = nullptr;
    engine::Text* txt_Network = nullptr;
    engine::Text* txt_OK = nullptr;

    void AwakeWindow() override;
};

} // namespace VantyrGame
