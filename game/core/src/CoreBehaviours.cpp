/*
 * Registers the engine's UI components, then three core behaviours, each under a string spelled
 * like its class, so a renamed class needs its string considered separately.
 */
#include "game/core/CoreBehaviours.h"

#include "engine/scene/BehaviourRegistry.h"
#include "engine/ui/UiComponents.h"
#include "game/core/PoolCaCheObj.h"
#include "game/core/PoolManager.h"
#include "game/core/UIListener.h"

namespace VantyrGame {

void RegisterCoreBehaviours() {
    engine::registerUiComponents();
    engine::BehaviourRegistry::add<PoolCaCheObj>("PoolCaCheObj");
    engine::BehaviourRegistry::add<PoolManager>("PoolManager");
    engine::BehaviourRegistry::add<UIListener>("UIListener");
}

} // namespace VantyrGame
