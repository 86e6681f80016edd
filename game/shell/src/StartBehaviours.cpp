/*
 * Enters three behaviour types in the engine's registry under string keys that repeat each class
 * name without its namespace, so `Games::LoadResourceWindow` becomes plain "LoadResourceWindow".
 */
#include "game/shell/StartBehaviours.h"

#include "engine/scene/BehaviourRegistry.h"
#include "game/content/LoadResourceWindow.h"
#include "game/shell/App.h"
#include "game/shell/GameScene.h"

namespace VantyrGame {

void RegisterStartBehaviours() {
    engine::BehaviourRegistry::add<App>("App");
    engine::BehaviourRegistry::add<GameScene>("GameScene");
    engine::BehaviourRegistry::add<Games::LoadResourceWindow>("LoadResourceWindow");
}

} // namespace VantyrGame
