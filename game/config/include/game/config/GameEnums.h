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

/// The origin codes ("from") analytics gets for a level of a mode. The settings window and the
/// quit confirmation count the main run 1, the daily challenge 2 and the activities 3, and the
/// tutorial with the home page (0); the leave-level confirmation gives every mode its number
/// + 1, so the tutorial there is 4. The one table of them; stateless, any thread.
struct AnalyticsOrigin {
    int settings = 0;
    int leaveLevel = 0;
};
AnalyticsOrigin AnalyticsOriginOf(GameType type);

/// The value named exactly by `name`, or none for any other text; stateless, any thread.
std::optional<GameType> ParseGameType(std::string_view name);
std::optional<ActivityType> ParseActivityType(std::string_view name);

} // namespace VantyrGame
