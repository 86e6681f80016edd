/*
 * Converts game enums to fixed texts and back, and a game type to a pair of analytics numbers. For
 * GameType and ActivityType, naming and parsing share one table, so a value added to the enum
 * needs a row there; without it the name is empty and the text cannot be parsed.
 */
#include "game/config/GameEnums.h"

#include <array>
#include <utility>

namespace VantyrGame {

namespace {

constexpr std::array<std::pair<GameType, std::string_view>, 4> kGameTypeNames{{
    {GameType::NormalGame, "NormalGame"},
    {GameType::DailyGame, "DailyGame"},
    {GameType::Activity, "Activity"},
    {GameType::NewGuideGame, "NewGuideGame"},
}};

constexpr std::array<std::pair<ActivityType, std::string_view>, 2> kActivityTypeNames{{
    {ActivityType::Card, "Card"},
    {ActivityType::Tower, "Tower"},
}};

template <class Enum, std::size_t N>
std::string_view nameOf(const std::array<std::pair<Enum, std::string_view>, N>& names, Enum value) {
    for (const auto& [candidate, name] : names) {
        if (candidate == value) {
            return name;
        }
    }
    return {};
}

// The match is exact, including case: "Card" is found in the activity table, "card" gives nullopt.
template <class Enum, std::size_t N>
std::optional<Enum> valueOf(const std::array<std::pair<Enum, std::string_view>, N>& names,
                            std::string_view name) {
    for (const auto& [value, candidate] : names) {
        if (candidate == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

std::string_view GameTypeName(GameType type) {
    return nameOf(kGameTypeNames, type);
}

std::string_view ActivityTypeName(ActivityType type) {
    return nameOf(kActivityTypeNames, type);
}

// Has no table: every value other than Clip reads as "Normal".
std::string_view TowerItemTypeName(TowerItemType type) {
    return type == TowerItemType::Clip ? "Clip" : "Normal";
}

AnalyticsOrigin AnalyticsOriginOf(GameType type) {
    switch (type) {
    case GameType::NormalGame:
        return {.settings = 1, .leaveLevel = 1};
    case GameType::DailyGame:
        return {.settings = 2, .leaveLevel = 2};
    case GameType::Activity:
        return {.settings = 3, .leaveLevel = 3};
    // Leaves for the return below the switch, which also catches values outside the listed cases.
    // It is the only result whose two numbers differ.
    case GameType::NewGuideGame:
        break;
    }
    return {.settings = 0, .leaveLevel = 4};
}

std::optional<GameType> ParseGameType(std::string_view name) {
    return valueOf(kGameTypeNames, name);
}

std::optional<ActivityType> ParseActivityType(std::string_view name) {
    return valueOf(kActivityTypeNames, name);
}

} // namespace VantyrGame
