#pragma once

#include "game/config/Localization.h"
#include "game/config/WCFGDataAsset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VantyrGame {

/// One reason why authored tables would break what the game presumes: the source it comes from
/// ("levels", "daily/2026-03", "activities", "postcards", "tower_floors", "sounds",
/// "postcard_colors", "localization/en", "localization/ru"), the entry, and the problem.
struct ConfigIssue {
    std::string source;
    std::string entry;
    std::string problem;
};

/// The bounds the content must meet; the defaults are the game as shipped.
struct ContentRules {
    int minMainLevels = 60;
    int poolTemplates = 150;       // "ClickArea_Pool_1".."ClickArea_Pool_<n>" exist
    int maxDifferences = 12;       // sound 10 + n plays for the n-th find
    YearMouth dailyFirst{2026, 1}; // the daily table covers at least these months
    YearMouth dailyLast{2027, 12};
    std::int64_t activitiesFrom = 1767225600;  // 2026-01-01T00:00:00Z: activities run back to back ...
    std::int64_t activitiesUntil = 1861920000; // ... until 2029-01-01T00:00:00Z
    int minTowerDays = 7;
    int maxTowerDays = 14;
    int minTowerFloors = 16;
    int maxTowerFloors = 24;
    int minPostcards = 8;
    int minCardActivities = 2;
    int minCardDays = 5;
    int maxCardDays = 14;
    int minCardsPerActivity = 2;
    int maxCardsPerActivity = 4;
    std::int64_t cardsFrom = 1767225600; // 2026-01-01T00:00:00Z: from here to the end of the calendar ...
    int maxDaysWithoutCard = 30;         // ... a daily player meets a postcard activity at least this often
};

/// Every issue of the tables and texts against the rules, in a stable order; empty when the
/// content is sound. Stateless; any thread.
std::vector<ConfigIssue> ValidateConfig(const WCFGDataAsset& cfg, const GameLocalizationTable& texts,
                                        const ContentRules& rules = {});

/// The source name of the language at a position of the localization table ("localization/en").
std::string LanguageSource(std::size_t position);

/// A UTC time in seconds as "2026-01-05T00:00:00Z", for messages.
std::string UtcText(std::int64_t seconds);

} // namespace VantyrGame
