#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/core/PoolCaCheElement.h"

#include <functional>
#include <vector>

namespace VantyrGame::Games {

/// The green ring of a found difference, pooled. It pops when shown and flashes through the
/// yellow and orange lights at the end of a level. Owned by its pool; main thread.
class GreenCircleModel : public PoolCaCheElement {
public:
    /// Shows the ring with a pop to 1.1 and back, 0.1 s each.
    void ShowGreenCircle();
    /// Starts the completion light change after `delay` seconds.
    void ShowLight(float delay);
    void OutPool(PoolCaCheObj* pool) override;

protected:
    void update(float dt) override;

private:
    float popTime_ = -1.0f;
    float lightTime_ = -1.0f;
};

/// The red mark of a wrong tap, pooled: shakes, spreads a ring, fades and returns to its pool
/// after 1 s. Owned by its pool; main thread.
class RedCircleModel : public PoolCaCheElement {
public:
    void ShowRedCircle();
    void OutPool(PoolCaCheObj* pool) override;

protected:
    void update(float dt) override;

private:
    float time_ = -1.0f;
};

/// The pulsing hint circle, pooled; shown until hidden. Owned by its pool; main thread.
class TipCircleModel : public PoolCaCheElement {
public:
    void ShowTipCircle();
    /// Stops the pulse and hands the circle back to its pool at once.
    void HideTipCircle();

protected:
    void update(float dt) override;

private:
    float time_ = -1.0f;
};

/// A spark that flies to a found counter marker and calls back on arrival, pooled. The path
/// is a straight line through the given points at constant speed. Owned by its pool; main thread.
class PointEffect : public PoolCaCheElement {
public:
    /// Flies through `points` (world positions, the first is the start) in `seconds`, then
    /// calls `onArrive` and returns to its pool.
    void Fly(std::vector<engine::Vec3> points, float seconds, std::function<void()> onArrive);

protected:
    void update(float dt) override;

private:
    engine::Vec3 PointAt(float fraction) const;

    std::vector<engine::Vec3> points_;
    float duration_ = 0.0f;
    float time_ = -1.0f;
    std::function<void()> onArrive_;
};

/// The orange spark of the last find; it flies the longer way over the window's way points.
class OrangePointEffect : public PointEffect {};

/// Registers the marker behaviours for templates.
void RegisterMarkerBehaviours();

} // namespace VantyrGame::Games
