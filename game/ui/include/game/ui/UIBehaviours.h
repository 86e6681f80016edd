#pragma once

namespace VantyrGame {

/// Registers the shell's behaviours under their type names ("UIManager", "MainWindow",
/// "HomeUIPage", "UIPage", "MainWindowButtomUIController", "SettingWindow",
/// "SecondaryConfirmationWindow", "SureConfirmationWindow", "ConfirmWindow",
/// "WithoutNetworkWindow", "SelfAdaptionHelper") so templates can name them, with the engine's
/// UI components they are made of. Main thread, at start-up, before any template is read.
void RegisterUIBehaviours();

} // namespace VantyrGame
