/*
 * Registers the play module's components by name with the behaviour registry, leaving the level
 * and marker behaviours to their own functions.
 */
#include "engine/scene/BehaviourRegistry.h"
#include "game/play/DifferenceWhiteLight.h"
#include "game/play/DifferencesZoomMoveHelper.h"
#include "game/play/GameOutLivesWindow.h"
#include "game/play/GameSettleWindow.h"
#include "game/play/GameWindow.h"
#include "game/play/NewGuideHand.h"
#include "game/play/NewGuideWindow.h"
#include "game/play/RewardsGetWindow.h"

namespace VantyrGame::Games {

void RegisterPlayBehaviours() {
    using engine::BehaviourRegistry;
    RegisterLevelBehaviours();
    RegisterMarkerBehaviours();
    // The string is the key and is independent of the class name: a class can be renamed freely,
    // but changing its string breaks whatever still asks for the old one.
    BehaviourRegistry::add<GameWindow>("GameWindow");
    BehaviourRegistry::add<NewGuideWindow>("NewGuideWindow");
    BehaviourRegistry::add<NewGuideHand>("NewGuideHand");
    BehaviourRegistry::add<GameSettleWindow>("GameSettleWindow");
    BehaviourRegistry::add<GameOutLivesWindow>("GameOutLivesWindow");
    BehaviourRegistry::add<RewardsGetWindow>("RewardsGetWindow");
    BehaviourRegistry::add<RewardsItem>("RewardsItem");
    BehaviourRegistry::add<DifferencesZoomMoveHelper>("DifferencesZoomMoveHelper");
    BehaviourRegistry::add<DifferenceWhiteLight>("DifferenceWhiteLight");
}

} // namespace VantyrGame::Games
