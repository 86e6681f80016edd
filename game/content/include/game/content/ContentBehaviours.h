#pragma once

namespace VantyrGame {

/// Registers the content behaviours (AssetChecker, AssetCheckerMediation, AssetUpdaterView,
/// DownLoadMananager) under their type names so templates can name them. Main thread, at start-up.
void registerContentBehaviours();

} // namespace VantyrGame
