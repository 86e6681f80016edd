/*
 * Enters the activity windows, and the views that sit inside them, in the engine's behaviour
 * registry, pairing each class with a text key spelled exactly like the class; the calls share no
 * local state and pass nothing between them.
 */
#include "game/activity/ActivityBehaviours.h"

#include "engine/scene/BehaviourRegistry.h"
#include "game/activity/ActivityGetWindow.h"
#include "game/activity/ActivityItem.h"
#include "game/activity/ActivityOutTimesWindow.h"
#include "game/activity/ActivityPageItemPoint.h"
#include "game/activity/ActivityRuleWindow.h"
#include "game/activity/ActivitySettleWindow.h"
#include "game/activity/ActivityTowerSettleWindow.h"
#include "game/activity/ActivityWindow.h"
#include "game/activity/ActivityWindowPageItem.h"
#include "game/activity/TowerActivityRuleWindow.h"
#include "game/activity/TowerActivityWindow.h"
#include "game/activity/TowerItem.h"
#include "game/activity/TowerScrollView.h"

namespace VantyrGame::Games {

// Adds no GameDragHelper or FireworksEffect, though windows listed here hold references to them;
// those types belong to other modules.
void RegisterActivityBehaviours() {
    engine::BehaviourRegistry::add<ActivityOutTimesWindow>("ActivityOutTimesWindow");
    engine::BehaviourRegistry::add<TowerActivityWindow>("TowerActivityWindow");
    engine::BehaviourRegistry::add<TowerItem>("TowerItem");
    engine::BehaviourRegistry::add<TowerScrollView>("TowerScrollView");
    // The key follows the class name, not the template name "ActivityTowerSettlementWindow", so
    // the two strings are not interchangeable.
    engine::BehaviourRegistry::add<ActivityTowerSettleWindow>("ActivityTowerSettleWindow");
    engine::BehaviourRegistry::add<TowerActivityRuleWindow>("TowerActivityRuleWindow");
    engine::BehaviourRegistry::add<ActivityWindow>("ActivityWindow");
    // A page is a plain Behaviour, not a window: ActivityWindow holds three, left, centre and
    // right, and each keeps its own ActivityItem tiles.
    engine::BehaviourRegistry::add<ActivityWindowPageItem>("ActivityWindowPageItem");
    engine::BehaviourRegistry::add<ActivityItem>("ActivityItem");
    engine::BehaviourRegistry::add<ActivityPageItemPoint>("ActivityPageItemPoint");
    engine::BehaviourRegistry::add<ActivitySettleWindow>("ActivitySettleWindow");
    engine::BehaviourRegistry::add<ActivityGetWindow>("ActivityGetWindow");
    engine::BehaviourRegistry::add<ActivityRuleWindow>("ActivityRuleWindow");
}

} // namespace VantyrGame::Games
