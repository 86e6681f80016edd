#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace VantyrGame::Games {

/// The hint highlight of one picture: a soft light and a violet glow over the dimmed screen
/// with a ring pulsing around the hinted spot. Lives in the play window's hint layer, owned by
/// its template; main thread.
///
/// Template: descendants "img_Light", "img_Quan" (the ring, inside the light so it hides with
/// it) and "img_Guang" (the glow).
class DifferenceWhiteLight : public engine::Behaviour {
public:
    static constexpr float kRingRestScale = 1.4f;
    static constexpr float kPulseSeconds = 2.0f;

    engine::NodeRef img_Light;
    engine::NodeRef img_Quan;
    engine::NodeRef img_Guang;
    engine::Tween t;

    /// Stops the pulse, puts the highlight at the world origin with the ring at 1.4 and hides it.
    void InitStartState();
    /// Light, glow and ring at world position `pos`, shown, with the ring pulsing.
    void ShowTips(engine::Vec3 pos);
    /// The ring pulse alone: scale to 1 over 2 s and back, endlessly.
    void ShowAni();

protected:
    void awake() override;
    void onDestroy() override;
};

} // namespace VantyrGame::Games
