#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace VantyrGame::Games {

/// One heart of the play window's lives row. Child 0 (`trans_Life`) holds the grey and the red
/// heart and is what shakes when a life is lost. Finds its parts the first time it is used (or
/// wakes) and hides the hearts then. Lives on the play window's template; main thread only.
class DifferenceLifeObj : public engine::Behaviour {
public:
    DifferenceLifeObj() = default;
    /// A copy (made when its node is cloned) finds its own parts; no animation is shared.
    DifferenceLifeObj(const DifferenceLifeObj& other) : engine::Behaviour(other) {}

    engine::NodeRef trans_Life;
    engine::ComponentRef<engine::Image> img_Hui;
    engine::ComponentRef<engine::Image> img_Hong;
    engine::Sequence seq;

    /// The lost-life shake along local x (12, -12, 12, -12, 0 over 0.35 s), then at 0.4 s the
    /// heart turns grey.
    void ReduceLife();
    /// A full heart: the shake stops and the heart is back in its place.
    void InitStartState();
    /// A lost heart at once, without the shake (rows with more hearts than the level's lives).
    void ShowLost();

protected:
    void awake() override;
    void onDestroy() override;

private:
    void Bind();
    void ResetPlace();
    bool bound_ = false;
};

} // namespace VantyrGame::Games
