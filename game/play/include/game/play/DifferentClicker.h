#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/core/UICLickHelper.h"
#include "game/play/TapGesture.h"

#include <functional>

namespace VantyrGame::Games {

/// Whether a difference spot has been found.
enum class ClickerState { Normal = 0, Found = 1, Tips = 2 };

/// One difference spot of a picture's spot layout: an invisible tap area ("btn_Clicker") and a
/// hidden image ("img_GreenCircle") that marks where the found ring goes. Owned by its layout
/// copy; main thread.
class DifferentClicker : public UICLickHelper {
public:
    engine::NodeRef btn_Clicker;
    engine::ComponentRef<engine::Image> img_GreenCircle;
    int clickerId = 0;
    ClickerState clikerState = ClickerState::Normal;
    TapGesture gesture;

    /// Resets the spot to not found with index `id`; a tap calls `onDifferentClick(id)`.
    void InitClicker(int id, std::function<void(int)> onDifferentClick);
    /// World position of the marker image, where the green ring is shown.
    engine::Vec3 GetGreenCirclePos() const;
    engine::Vec3 GetClickerBtnPos() const;
    void ClickRight() { clikerState = ClickerState::Found; }
    /// Marks the spot found and shows its own marker image.
    void ShowGreenCircle();
    bool IsBeFound() const { return clikerState == ClickerState::Found; }

protected:
    void awake() override;

private:
    std::function<void(int)> onDifferentClick_;
};

} // namespace VantyrGame::Games
