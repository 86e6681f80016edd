#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/core/UICLickHelper.h"
#include "game/play/DifferentClicker.h"
#include "game/play/Markers.h"
#include "game/play/TapGesture.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

namespace VantyrGame::Games {

/// One of the two pictures of a level: its image, its own copy of the spot layout and the
/// containers of its markers. It tells taps on spots from taps on its background and shows
/// the markers its level object asks for. Lives as long as the play window; main thread.
class DifferenceGamePart : public UICLickHelper {
public:
    engine::NodeRef trans_GreenCircle;
    engine::NodeRef trans_TipsCircle;
    engine::NodeRef trans_RedCircle;
    engine::NodeRef trans_Red;
    engine::NodeRef Up_NewGuide;
    engine::ComponentRef<engine::Image> img_Di;
    engine::NodeRef area;
    std::vector<engine::ComponentRef<DifferentClicker>> clickers;
    std::vector<engine::Vec3> startGreenCirclePos;
    int partID = 0;
    std::vector<engine::ComponentRef<GreenCircleModel>> greenCircles;
    engine::ComponentRef<TipCircleModel> nowTipsCircle;
    TapGesture gesture;

    /// Sets the picture up for a level from its picture and its layout copy (taken over as
    /// this picture's child). Spot taps call `clickDifferent(id)`, background taps
    /// `clickBg(screenPosition)`.
    void InitDifferencePart(int partId, const std::shared_ptr<engine::Sprite>& di, engine::Node& clickerGo,
                            std::function<void(int)> clickDifferent,
                            std::function<void(engine::Vec3)> clickBg);
    void ChangeSprite(const std::shared_ptr<engine::Sprite>& picture);
    /// Marks spot `id` found and shows its green ring at the spot's current world position.
    void ShowClickRight(int id);
    /// Shows a red mark at `localPosition` in this picture's frame (the frame of `trans_Red`).
    void ShowClickWrong(engine::Vec3 localPosition);
    /// The lowest spot that is not found, or -1.
    int GetTipsID() const;
    /// World position of spot `id`'s marker now.
    engine::Vec3 GetTipsPos(int id) const;
    void ShowTips(engine::Vec3 position);
    /// Shows the hint circle on spot `id`'s marker; nothing for an unknown spot.
    void ShowTips(int id);
    void HideTips();
    /// Removes the layout copy.
    void ClearClickArea();
    /// Starts the completion light of the green rings from left to right, 0.08 s apart.
    void ShowGreenCircleAnimation();
    /// The tap on a spot of this picture; a found spot does nothing.
    void ClickDifferentClicker(int id);
    /// The tap on the background at a screen position.
    void ClickBG(engine::Vec3 screenPosition);

protected:
    void awake() override;

private:
    std::function<void(int)> clickDifferentClickerAc;
    std::function<void(engine::Vec3)> clickBGAc;
};

} // namespace VantyrGame::Games
