#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

#include <functional>

namespace VantyrGame::Games {

/// One marker of the play window's found counter: grey until its difference is found, then
/// green, with a light-green and orange flash when the level is won. Finds its four images
/// by name the first time it is used (or wakes) and hides them then. Lives on the counter
/// template and its copies in the play window; main thread only.
class DifferenceCompletedObj : public engine::Behaviour {
public:
    DifferenceCompletedObj() = default;
    /// A copy (made when its node is cloned) finds its own parts; no animation is shared.
    DifferenceCompletedObj(const DifferenceCompletedObj& other) : engine::Behaviour(other) {}

    engine::ComponentRef<engine::Image> img_Hui;
    engine::ComponentRef<engine::Image> img_Lu;
    engine::ComponentRef<engine::Image> img_DanLv;
    engine::ComponentRef<engine::Image> img_Cheng;
    engine::Sequence seq;

    /// Grey only (a running flash stops).
    void InitStartState();
    /// Green only: the difference is found.
    void ShowClickRight();
    /// The win flash, `startTime` seconds from now: `action` runs and light green shows, orange
    /// joins at +0.08 and goes at +0.16, light green goes at +0.24.
    void ShowLightChange(float startTime, std::function<void()> action);
    /// World position of the marker (where the flights of finds land).
    engine::Vec3 GetPos() const;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void Bind();
    void ShowOnly(const engine::ComponentRef<engine::Image>& image);
    bool bound_ = false;
};

} // namespace VantyrGame::Games
