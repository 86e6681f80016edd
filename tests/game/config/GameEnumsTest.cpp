/*
 * Pins the two analytics origin numbers of four game modes; NewGuideGame is the one whose settings
 * and leaveLevel differ, 0 against 4.
 */
#include "game/config/GameEnums.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VantyrGame::AnalyticsOriginOf;
using VantyrGame::GameType;

TEST(AnalyticsOrigin, EachModeHasOneRowOfOrigins) {
    struct Case {
        GameType type;
        int settings;
        int leaveLevel;
    };
    for (const Case& c : {Case{GameType::NormalGame, 1, 1}, Case{GameType::DailyGame, 2, 2},
                          Case{GameType::Activity, 3, 3}, Case{GameType::NewGuideGame, 0, 4}}) {
        // Names the mode in a failure, as the loop shares its check lines.
        SCOPED_TRACE(std::string(GameTypeName(c.type)));
        EXPECT_EQ(AnalyticsOriginOf(c.type).settings, c.settings);
        EXPECT_EQ(AnalyticsOriginOf(c.type).leaveLevel, c.leaveLevel);
    }
}

} // namespace
