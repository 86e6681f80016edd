/*
 * Enters the daily calendar, award and window components in the engine's behaviour registry, each
 * under a string key.
 */
#include "game/daily/DailyBehaviours.h"

#include "engine/scene/BehaviourRegistry.h"
#include "game/daily/AwardActivityItem.h"
#include "game/daily/AwardUIPage.h"
#include "game/daily/AwardsDailyTrophyItem.h"
#include "game/daily/DailyChallangeGetTrophyWindow.h"
#include "game/daily/DailySettleWindow.h"
#include "game/daily/DailyUIDayItem.h"
#include "game/daily/DailyUIMouthItem.h"
#include "game/daily/DailyUIPage.h"
#include "game/daily/WelcomeDailyChallangeWindow.h"

namespace VantyrGame {

// The registry is shared state, so this has to run before anything looks up one of these keys.
void RegisterDailyBehaviours() {
    using engine::BehaviourRegistry;
    // Each key repeats its class name letter for letter, including spellings such as "Challange"
    // and "Mouth". Correcting the spelling of a key alone would break lookups that use the present
    // one.
    BehaviourRegistry::add<DailyUIPage>("DailyUIPage");
    BehaviourRegistry::add<DailyUIMouthItem>("DailyUIMouthItem");
    BehaviourRegistry::add<DailyUIDayItem>("DailyUIDayItem");
    BehaviourRegistry::add<WelcomeDailyChallangeWindow>("WelcomeDailyChallangeWindow");
    BehaviourRegistry::add<DailySettleWindow>("DailySettleWindow");
    BehaviourRegistry::add<DailyChallangeGetTrophyWindow>("DailyChallangeGetTrophyWindow");
    BehaviourRegistry::add<AwardUIPage>("AwardUIPage");
    BehaviourRegistry::add<AwardsDailyTrophyItem>("AwardsDailyTrophyItem");
    BehaviourRegistry::add<AwardActivityItem>("AwardActivityItem");
}

} // namespace VantyrGame
