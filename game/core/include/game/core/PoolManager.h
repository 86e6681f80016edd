#pragma once

#include "engine/scene/Component.h"
#include "game/core/MonoSingleton.h"
#include "game/core/PoolCaCheObj.h"

namespace VantyrGame {

/// The scene singleton holding the five pools of markers and tap effects. Its node's children
/// named after the fields carry the pools (bound by name when it wakes). Main thread only.
class PoolManager : public MonoSingleton<PoolManager> {
public:
    engine::ComponentRef<PoolCaCheObj> greenCircleModel;
    engine::ComponentRef<PoolCaCheObj> redCircleModel;
    engine::ComponentRef<PoolCaCheObj> tipCircleModel;
    engine::ComponentRef<PoolCaCheObj> pointEffect;
    engine::ComponentRef<PoolCaCheObj> orangePointEffect;

protected:
    void awake() override;
};

} // namespace VantyrGame
