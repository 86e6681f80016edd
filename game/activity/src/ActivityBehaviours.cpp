#include "game/activity/ActivityBehaviours.h"

#include "engine/scene/BehaviourRegistry.h"
#include "game/activity/ActivityOutTimesWindow.h"

namespace VantyrGame::Games {

void RegisterActivityBehaviours() {
    engine::BehaviourRegistry::add<ActivityOutTimesWindow>("ActivityOutTimesWindow");
}

} // namespace VantyrGame::Games
