/*
 * Binds four component classes to the strings templates use; the spelling must match the templates
 * exactly, "DownLoadMananager" included, and registration must precede the creation of nodes from
 * them.
 */
#include "game/content/ContentBehaviours.h"

#include "engine/scene/BehaviourRegistry.h"
#include "game/content/AssetChecker.h"
#include "game/content/AssetCheckerMediation.h"
#include "game/content/AssetUpdaterView.h"
#include "game/content/DownLoadMananager.h"

namespace VantyrGame {

void registerContentBehaviours() {
    engine::BehaviourRegistry::add<AssetChecker>("AssetChecker");
    engine::BehaviourRegistry::add<AssetCheckerMediation>("AssetCheckerMediation");
    engine::BehaviourRegistry::add<AssetUpdaterView>("AssetUpdaterView");
    engine::BehaviourRegistry::add<DownLoadMananager>("DownLoadMananager");
}

} // namespace VantyrGame
