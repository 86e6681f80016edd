#pragma once

namespace VantyrGame {

class PoolCaCheObj;

/// What a pooled element offers its pool. Main thread only.
class IPoolCaCheElement {
public:
    virtual ~IPoolCaCheElement() = default;
    /// Returns the element to the pool that handed it out, after `delayTime` seconds of game time.
    virtual void InPool(float delayTime) = 0;
    /// Called by the pool as it hands the element out.
    virtual void OutPool(PoolCaCheObj* _poolCache) = 0;
};

} // namespace VantyrGame
