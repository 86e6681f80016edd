#include "game/config/TextUsage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace VantyrGame;

TEST(TextUsageTest, EachIdHasOneKindAndEveryKindALimit) {
    std::set<int> ids;
    for (const auto& use : GameTextUses()) {
        EXPECT_TRUE(ids.insert(use.id).second) << use.id;
        EXPECT_GT(MaxTextLength(use.role), 0) << use.id;
        EXPECT_GE(use.placeholders, 0);
        EXPECT_LE(use.placeholders, 3);
    }
    // Month names are looked up as 3 + month and weekdays as the range 42..48.
    for (int id = 4; id <= 15; ++id) {
        EXPECT_TRUE(ids.count(id)) << id;
    }
    for (int id = 42; id <= 48; ++id) {
        EXPECT_TRUE(ids.count(id)) << id;
    }
}

} // namespace
