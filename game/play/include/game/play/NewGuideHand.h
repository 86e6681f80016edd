#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"

#include <nlohmann/json_fwd.hpp>

namespace VantyrGame::Games {

/// A tutorial hand pointer that shows what to do while it is shown: a tap hand presses (to
/// 0.9 and back) with a ripple ring spreading from its finger tip; a pinch hand moves its two
/// finger tips apart and back. Template field "pinch" (bool, default false). Children: the
/// hand image "img_Hand" and, for a tap hand, the ring "img_Ripple"; for a pinch hand the
/// finger tips "img_Tip0" and "img_Tip1". Each showing starts the motion over. Main thread.
class NewGuideHand : public engine::Behaviour {
public:
    static constexpr float kPeriod = 1.2f;
    /// How far each finger tip of a pinch hand moves from its rest place, in canvas px.
    static constexpr float kPinchReach = 46.0f;

    bool pinch = false;

    void deserialize(const nlohmann::json& fields) override;

protected:
    void awake() override;
    void onEnable() override;
    void update(float dt) override;

private:
    void Pose(float t);

    engine::NodeRef hand_;
    engine::NodeRef ripple_;
    engine::NodeRef tips_[2];
    engine::Vec2 tipRest_[2]{};
    float time_ = 0.0f;
};

} // namespace VantyrGame::Games
