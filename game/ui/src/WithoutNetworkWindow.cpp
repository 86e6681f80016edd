#include "game/ui/WithoutNetworkWindow.h"

#include "UIIds.h"
#include "engine/scene/Bind.h"
#include "game/ui/GameServices.h"

namespace VantyrGame {

void WithoutNetworkWindow::AwakeWindow() {
    obj_OK = &engine::bindChild<engine::Node>(node(), "obj_OK");
    txt_Title = &engine::bindChild<engine::Text>(node(), "txt_Title");
    txt_Network = &engine::bindChild<engine::Text>(node(), "txt_Network");
    txt_OK = &engine::bindChild<engine::Text>(node(), "txt_OK");
    OnClick(*obj_OK, [this](const engine::PointerEvent&, const ObjectArray&) {
        Services().Sound(SoundIds::Tap);
        CloseWindow();
    });
}

} // namespace VantyrGame
