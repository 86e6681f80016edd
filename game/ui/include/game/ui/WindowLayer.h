#pragma once

namespace VantyrGame {

/// The layer container a window is placed under; the number indexes `UIManager::windowLayers`,
/// and a higher-numbered container draws above every lower one.
enum class WindowLayer { Layer0 = 0, Layer1 = 1, Layer2 = 2, Layer3 = 3 };

/// How many layer containers the game scene has.
inline constexpr int WindowLayerCount = 4;

} // namespace VantyrGame
