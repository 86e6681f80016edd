/*
 * Ties an element to the pool that last handed it out, so that InPool can return it there; without
 * a pool InPool does nothing.
 */
#include "game/core/PoolCaCheElement.h"

#include "game/core/PoolCaCheObj.h"

namespace VantyrGame {

void PoolCaCheElement::InPool(float delayTime) {
    if (PoolCaCheObj* pool = poolCache.get()) {
        pool->Push(this, delayTime);
    }
}

void PoolCaCheElement::OutPool(PoolCaCheObj* _poolCache) {
    poolCache.reset(_poolCache);
}

} // namespace VantyrGame
