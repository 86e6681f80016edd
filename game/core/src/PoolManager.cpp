/*
 * Finds five pools among this node's children by name, once, in awake after the singleton base has
 * run its own, and keeps plain pointers to them.
 */
#include "game/core/PoolManager.h"

#include "engine/scene/Bind.h"

namespace VantyrGame {

void PoolManager::awake() {
    MonoSingleton<PoolManager>::awake();
    greenCircleModel = &engine::bindChild<PoolCaCheObj>(node(), "greenCircleModel");
    redCircleModel = &engine::bindChild<PoolCaCheObj>(node(), "redCircleModel");
    tipCircleModel = &engine::bindChild<PoolCaCheObj>(node(), "tipCircleModel");
    pointEffect = &engine::bindChild<PoolCaCheObj>(node(), "pointEffect");
    orangePointEffect = &engine::bindChild<PoolCaCheObj>(node(), "orangePointEffect");
}

} // namespace VantyrGame
