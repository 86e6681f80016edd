/*
 * Pins the player's counters: progress towards a gift, wins per game type, and the hint and life
 * counts. The gift getters are read from completedGameCount alone, which the test sets directly,
 * while CompletedGameCount works on the separate counters per type and their total. The methods
 * that change a counter return its new value, which the tests check along with the stored fields.
 */
#include "game/data/PlayerDataAsset.h"

#include <gtest/gtest.h>

namespace {

using VantyrGame::GameType;
using VantyrGame::PlayerDataAsset;

struct GiftCase {
    int completed;
    float progress;     // GetNowGameCountProgress
    float state;        // GetNowGameCountProgressState
    float last;         // GetLastGameCountProgress
    const char* hidden; // GetGameCountProgressTxt(false)
    const char* shown;  // GetGameCountProgressTxt(true)
};

void PrintTo(const GiftCase& c, std::ostream* os) {
    *os << c.completed << " won -> \"" << c.shown << '"';
}

class GiftProgressTest : public ::testing::TestWithParam<GiftCase> {};

TEST_P(GiftProgressTest, FollowsTheCyclesOfSixEightAndTwelve) {
    PlayerDataAsset player;
    player.completedGameCount = GetParam().completed;
    EXPECT_FLOAT_EQ(player.GetNowGameCountProgress(), GetParam().progress);
    EXPECT_FLOAT_EQ(player.GetNowGameCountProgressState(), GetParam().state);
    EXPECT_FLOAT_EQ(player.GetLastGameCountProgress(), GetParam().last);
    EXPECT_EQ(player.GetGameCountProgressTxt(false), GetParam().hidden);
    EXPECT_EQ(player.GetGameCountProgressTxt(true), GetParam().shown);
}

// The rows fit two cycles of 6 (wins 1 to 12), three of 8 (13 to 36), then cycles of 12. At win
// 20, 20 - 12 = 8 fills a cycle: progress is 1 but the state is already 0, and the text is "8/8"
// or "0/8" by the flag. The last progress is one win less, 7/8, which gives -1/6 at zero wins.
INSTANTIATE_TEST_SUITE_P(Wins, GiftProgressTest,
                         ::testing::Values(GiftCase{0, 0.0f, 0.0f, -1.0f / 6, "6/6", "0/6"},
                                           GiftCase{1, 1.0f / 6, 1.0f / 6, 0.0f, "1/6", "1/6"},
                                           GiftCase{6, 1.0f, 0.0f, 5.0f / 6, "6/6", "0/6"},
                                           GiftCase{12, 1.0f, 0.0f, 5.0f / 6, "6/6", "0/6"},
                                           GiftCase{13, 1.0f / 8, 1.0f / 8, 0.0f, "1/8", "1/8"},
                                           GiftCase{20, 1.0f, 0.0f, 7.0f / 8, "8/8", "0/8"},
                                           GiftCase{36, 1.0f, 0.0f, 7.0f / 8, "8/8", "0/8"},
                                           GiftCase{37, 1.0f / 12, 1.0f / 12, 0.0f, "1/12", "1/12"},
                                           GiftCase{48, 1.0f, 0.0f, 11.0f / 12, "12/12", "0/12"}));

TEST(PlayerDataAssetTest, InterstitialsOpenOnTheSixthCountedWin) {
    PlayerDataAsset player;
    const GameType wins[] = {GameType::NormalGame, GameType::DailyGame, GameType::Activity,
                             GameType::NormalGame, GameType::NormalGame};
    for (GameType type : wins) {
        player.CompletedGameCount(type);
    }
    EXPECT_FALSE(player.GetIsOpenInterstialAd());
    // A tutorial win adds to no counter, so the total stays at five and the next daily win is the
    // sixth.
    EXPECT_EQ(player.CompletedGameCount(GameType::NewGuideGame), 5);
    EXPECT_FALSE(player.GetIsOpenInterstialAd());
    EXPECT_EQ(player.CompletedGameCount(GameType::DailyGame), 6);
    EXPECT_TRUE(player.GetIsOpenInterstialAd());
    EXPECT_EQ(player.normalCompletedGameCount, 3);
    EXPECT_EQ(player.dailyCompletedGameCount, 2);
    EXPECT_EQ(player.activityCompletedGameCount, 1);
}

TEST(PlayerDataAssetTest, TutorialWinStillRecomputesTheTotal) {
    PlayerDataAsset player;
    player.normalCompletedGameCount = 4;
    // The total is summed anew from the counters per type, so the 4 set by hand shows up although
    // this win adds nothing.
    EXPECT_EQ(player.CompletedGameCount(GameType::NewGuideGame), 4);
    EXPECT_EQ(player.totalCompletedGameCount, 4);
}

TEST(PlayerDataAssetTest, OnlyRewardTypeZeroAddsHints) {
    PlayerDataAsset player;
    player.AddRewardsCount(1, 5);
    EXPECT_EQ(player.GetPlayerTipsCount(), 3);
    player.AddRewardsCount(0, 2);
    EXPECT_EQ(player.GetPlayerTipsCount(), 5);
    // The argument is a signed change, so taking one hint away means passing -1. ReduceLife below
    // works the same way.
    EXPECT_EQ(player.ReduePlayerTipsCount(-1), 4);
    player.SetPlayerLifeCount(3);
    EXPECT_EQ(player.ReduceLife(-1), 2);
    EXPECT_EQ(player.AddCompletedGameCount(), 1);
}

} // namespace
