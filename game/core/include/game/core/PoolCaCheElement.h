#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "game/core/IPoolCaCheElement.h"

namespace VantyrGame {

/// Base behaviour of every pooled element (markers, tap effects). Main thread only.
class PoolCaCheElement : public engine::Behaviour, public IPoolCaCheElement {
public:
    /// The pool that last handed this element out (kept while idle), or none.
    engine::ComponentRef<PoolCaCheObj> poolCache;

    /// Hands the element back to `poolCache` when that pool still exists; otherwise does nothing.
    void InPool(float delayTime) override;
    void OutPool(PoolCaCheObj* _poolCache) override;
};

} // namespace VantyrGame
