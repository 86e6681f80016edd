#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/core/PoolCaCheElement.h"

#include <functional>
#include <vector>

namespace VantyrGame::Games {

// The pooled marks and sparks of a level. Each one finds its child images by position the
// first time it is used (or wakes) and hides itself then; every animation is a tween sequence
// tied to the element's node, and a new animation of a sequence kills its previous run first.
// Owned by their pool (PoolManager); main thread only.

/// The green ring of a found difference: child 0 the ring, 1 its yellow light, 2 its orange light.
class GreenCircleModel : public PoolCaCheElement {
public:
    GreenCircleModel() = default;
    /// A copy (made when its node is cloned) finds its own parts; no animation is shared.
    GreenCircleModel(const GreenCircleModel& other) : PoolCaCheElement(other) {}

    engine::ComponentRef<engine::Image> img_GreenCircle;
    engine::ComponentRef<engine::Image> img_GreenCircleHuang;
    engine::ComponentRef<engine::Image> img_GreenCircleCheng;
    engine::Sequence clickSeq;
    engine::Sequence finishSeq;

    /// Shows the mark at world position `pos` on top of its siblings, at scale 1 without lights,
    /// and pops the ring from 1 to 1.1 and back (0.1 s each).
    void ShowModel(engine::Vec3 pos);
    /// Stops the pop, hides the mark and hands it back to its pool.
    void HideModel();
    /// The completion flash, `startTime` seconds from now: yellow, then orange with the mark
    /// swelling to 1.1, then back to 1 and plain green 0.24 s after it began.
    void ShowLightChange(float startTime);
    /// World position of the ring, and its x alone.
    engine::Vec3 GetCirclePos();
    float GetCirclePosX() { return GetCirclePos().x; }

    /// A mark taken from the pool starts without the animations of its previous use.
    void OutPool(PoolCaCheObj* pool) override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    bool Bind();
    bool bound_ = false;
};

/// The red mark of a wrong tap: child 0 the spreading ring, child 1 the red circle. It rocks,
/// spreads, fades and goes back to its pool 1 s after it shows.
class RedCircleModel : public PoolCaCheElement {
public:
    RedCircleModel() = default;
    /// A copy (made when its node is cloned) finds its own parts; no animation is shared.
    RedCircleModel(const RedCircleModel& other) : PoolCaCheElement(other) {}

    engine::ComponentRef<engine::Image> img_Di;
    engine::ComponentRef<engine::Image> img_RedCircle;
    engine::Sequence seq;

    /// Shows the mark at local position `pos` on top of its siblings and runs its second.
    void ShowModel(engine::Vec3 pos);

protected:
    void awake() override;
    void onDestroy() override;

private:
    bool Bind();
    bool bound_ = false;
};

/// The hint circle: child 0 pulses from scale 2 to 1 and back until it is hidden.
class TipCircleModel : public PoolCaCheElement {
public:
    TipCircleModel() = default;
    /// A copy (made when its node is cloned) finds its own parts; no animation is shared.
    TipCircleModel(const TipCircleModel& other) : PoolCaCheElement(other) {}

    engine::ComponentRef<engine::Image> img_TipCircle;
    engine::Tween t;

    /// Shows the circle at world position `pos` at scale 2 and starts the endless pulse.
    void ShowModel(engine::Vec3 pos);
    /// Stops the pulse, puts the scale back to 2, hides the circle and hands it back to its pool.
    void HideModel();

protected:
    void awake() override;
    void onDestroy() override;

private:
    bool Bind();
    bool bound_ = false;
};

/// The spark that carries a find to its found-counter marker; child 0 (`ps`) is its glow,
/// which dies out once it arrives.
class PointEffect : public PoolCaCheElement {
public:
    PointEffect() = default;
    /// A copy (made when its node is cloned) finds its own parts; no animation is shared.
    PointEffect(const PointEffect& other) : PoolCaCheElement(other) {}

    engine::ComponentRef<engine::Image> ps;
    engine::Sequence moveSeq;

    /// Flies from world position `pos` to `targetPos` in 0.5 s, runs `action` on arrival and
    /// goes back to its pool at 0.9 s.
    void MoveTo(engine::Vec3 pos, engine::Vec3 targetPos, std::function<void()> action);

protected:
    void awake() override;
    void onDestroy() override;
    /// Starts a flight: the old one killed, the glow lit, the spark shown at `pos`.
    engine::Sequence& BeginFlight(engine::Vec3 pos);
    /// The glow fades out while the spark waits for its return to the pool.
    engine::Tween StopParticles();

private:
    bool Bind();
    bool bound_ = false;
};

/// The spark of a level's last find: it takes the long way over the window's way points.
class OrangePointEffect : public PointEffect {
public:
    /// From world position `startPos` to `targetPos[0]` in 0.3 s, then along a Catmull-Rom
    /// curve through the other way points and `endPos` in 1.1 s; `action` runs at 1.35 s and the
    /// spark goes back to its pool at 2.0 s. Without way points it flies straight to `endPos`.
    void MoveTo(engine::Vec3 startPos, const std::vector<engine::Vec3>& targetPos, engine::Vec3 endPos,
                std::function<void()> action);
};

/// Registers the marker and effect behaviours of difference play for templates.
void RegisterMarkerBehaviours();

} // namespace VantyrGame::Games
