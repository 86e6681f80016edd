/*
 * Makes the engine's UI components and the game's UI behaviours known to the engine by name. It is
 * one flat list run by a single call, which has to happen before anything is built that refers to
 * these names.
 */
#include "game/ui/UIBehaviours.h"

#include "engine/scene/BehaviourRegistry.h"
#include "engine/ui/UiComponents.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/GameDragHelper.h"
#include "game/ui/GameScrollView.h"
#include "game/ui/HomeUIPage.h"
#include "game/ui/MainWindow.h"
#include "game/ui/MainWindowButtomUIController.h"
#include "game/ui/SecondaryConfirmationWindow.h"
#include "game/ui/SelfAdaptionHelper.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/SureConfirmationWindow.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPage.h"
#include "game/ui/WithoutNetworkWindow.h"

namespace VantyrGame {

void RegisterUIBehaviours() {
    engine::registerUiComponents();
    using engine::BehaviourRegistry;
    // The string is the key a behaviour is looked up by, and here it equals the class name.
    // Renaming a class must leave its string as it is, or data using the old name no longer finds
    // it. A new UI behaviour needs its own entry here.
    BehaviourRegistry::add<UIManager>("UIManager");
    BehaviourRegistry::add<MainWindow>("MainWindow");
    BehaviourRegistry::add<HomeUIPage>("HomeUIPage");
    BehaviourRegistry::add<UIPage>("UIPage");
    BehaviourRegistry::add<MainWindowButtomUIController>("MainWindowButtomUIController");
    BehaviourRegistry::add<SettingWindow>("SettingWindow");
    BehaviourRegistry::add<SecondaryConfirmationWindow>("SecondaryConfirmationWindow");
    BehaviourRegistry::add<SureConfirmationWindow>("SureConfirmationWindow");
    BehaviourRegistry::add<ConfirmWindow>("ConfirmWindow");
    BehaviourRegistry::add<WithoutNetworkWindow>("WithoutNetworkWindow");
    BehaviourRegistry::add<SelfAdaptionHelper>("SelfAdaptionHelper");
    BehaviourRegistry::add<GameDragHelper>("GameDragHelper");
    BehaviourRegistry::add<GameScrollView>("GameScrollView");
}

} // namespace VantyrGame
