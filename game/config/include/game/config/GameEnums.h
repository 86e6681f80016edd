#pragma once

#include <optional>
#include <string_view>

namespace VantyrGame {

/// The mode a play-window opening runs in; saved as its integer value.
enum class GameType { NormalGame = 0, DailyGame = 1, Activity = 2, NewGuideGame = 3 };

/// The two kinds of timed activity: postcard (Card) and tower.
enum class ActivityType { Card = 0, Tower = 1 };

/// A tower floor without (Normal) or with (Clip) a postcard piece.
enum class TowerItemType { Normal = 0, Clip = 1 };

/// The enumeration's own name ("DailyGame"); stateless, any thread.
std::string_view GameTypeName(GameType type);
std::string_view ActivityTypeName(ActivityType type);
std::string_view TowerItemTypeName(TowerItemType type);

/// The value named exactly by `name`, or none for any other text; stateless, any thread.
std::optional<GameType> ParseGameType(std::string_view name);
std::optional<ActivityType> ParseActivityType(std::string_view name);

} // namespace VantyrGame
