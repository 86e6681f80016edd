#pragma once

#include "engine/scene/Node.h"
#include "game/core/UICLickHelper.h"
#include "game/ui/MainUIType.h"

#include <functional>

namespace VantyrGame {

/// One tab button of the main window's bottom bar: the selected and idle looks
/// ("obj_Select", "obj_UnSelect") and the tap area ("obj_Click"). Main thread only.
class MainWindowButtomUIController : public UICLickHelper {
public:
    using SelectChange = std::function<void(MainUIType)>;

    engine::Node* obj_Select = nullptr;
    engine::Node* obj_UnSelect = nullptr;
    engine::Node* obj_Click = nullptr;

    /// Binds the tap (tap sound, then `onSelectChange(thisType)`) and shows the idle look.
    void Init(MainUIType thisType, SelectChange onSelectChange);
    /// Selected look exactly when `isOpen`.
    void FlashState(bool isOpen);

    MainUIType Type() const { return type_; }

private:
    MainUIType type_ = MainUIType::None;
    SelectChange onSelectChange_;
};

} // namespace VantyrGame
