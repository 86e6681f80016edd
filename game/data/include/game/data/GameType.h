#pragma once

namespace VantyrGame {

/// The mode a level belongs to; saved as its integer value.
enum class GameType { NormalGame = 0, DailyGame = 1, Activity = 2, NewGuideGame = 3 };

} // namespace VantyrGame
