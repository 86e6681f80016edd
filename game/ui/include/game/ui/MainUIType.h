#pragma once

namespace VantyrGame {

/// The tab the main window shows; `None` until the first tab is shown.
enum class MainUIType { None = 0, Home = 1, Daily = 2, Awards = 3 };

} // namespace VantyrGame
