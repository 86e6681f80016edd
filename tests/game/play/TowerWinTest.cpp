/*
 * Checks what TowerWinOf reports for a floor's win count: due rewards, distance to the next piece
 * and pieces on lower floors. The cases set finishCount on a floor and then ask for the result,
 * with or without a tower around it.
 */
#include "game/play/TowerWin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VantyrGame;
using namespace VantyrGame::Games;

// Floors F1..F4 with a piece on F2 and F4 (postcard 1), hints on F1 and F3.
std::shared_ptr<ActivityTowerDataInfo> FourFloors() {
    auto tower = std::make_shared<ActivityTowerDataInfo>();
    tower->activityID = "1";
    const char* clips[] = {"", "1,4", "", "1,4"};
    const char* hints[] = {"0,2", "", "0,1", ""};
    for (int i = 0; i < 4; ++i) {
        tower->towers.push_back(std::make_shared<ActivityTowerData>(
            i + 1, ActivityTowerInfo("F" + std::to_string(i + 1), clips[i], hints[i], "1")));
    }
    return tower;
}

TEST(TowerWin, RewardsComeOnlyWithTheFloorsThirdWin) {
    struct Case {
        int floor;
        int won;
        bool newPiece;
        RewardList rewards;
        int nextDistance;
        int clipCount;
    };
    // From F1 the next piece is 1 floor up, from F2 it is 2 (F4), and F4 has none above, hence -1.
    // clipCount is 0 up to F2 and 1 from F3: a floor's own piece is not in it.
    const std::vector<Case> cases{
        {0, 1, false, {}, 1, 0},      {0, 3, false, {{0, 2}}, 1, 0}, {1, 2, false, {}, 2, 0},
        {1, 3, true, {{1, 1}}, 2, 0}, {2, 3, false, {{0, 1}}, 1, 1}, {3, 3, true, {{1, 1}}, -1, 1},
    };
    for (const Case& c : cases) {
        auto tower = FourFloors();
        // This must be a reference: the tower passed to TowerWinOf has to hold the same floor
        // whose finishCount is set here.
        ActivityTowerData& floor = *tower->towers[static_cast<std::size_t>(c.floor)];
        floor.finishCount = c.won;
        const TowerWin win = TowerWinOf(tower, floor, nullptr);
        SCOPED_TRACE("floor " + std::to_string(c.floor + 1) + ", won " + std::to_string(c.won));
        EXPECT_EQ(win.newPiece, c.newPiece);
        // hasPiece does not depend on wins: F2 with 2 wins has it while newPiece is still false.
        EXPECT_EQ(win.hasPiece, !floor.clipRewards.empty());
        EXPECT_EQ(win.rewards, c.rewards);
        EXPECT_EQ(win.nextDistance, c.nextDistance);
        EXPECT_EQ(win.clipCount, c.clipCount);
        EXPECT_EQ(win.finishCount, c.won);
        EXPECT_EQ(win.tower, tower);
    }
}

TEST(TowerWin, ABrokenHintRewardGivesNoHints) {
    for (const char* reward : {"0", "0,", "0,many", "0,-3", "0,0"}) {
        ActivityTowerData floor(1, ActivityTowerInfo("F1", "", reward, "1"));
        // With three wins a valid reward would be due, so an empty list can come only from the
        // text itself.
        floor.finishCount = 3;
        EXPECT_TRUE(TowerWinOf(nullptr, floor, nullptr).rewards.empty()) << reward;
    }
}

TEST(TowerWin, OnlyAPieceRewardOfFourIsAPostcardPiece) {
    ActivityTowerData floor(1, ActivityTowerInfo("F1", "1,2", "", "1"));
    floor.finishCount = 3;
    const TowerWin win = TowerWinOf(nullptr, floor, nullptr);
    // "1,2" still counts as a new piece, but adds nothing to the reward list.
    EXPECT_TRUE(win.newPiece);
    EXPECT_TRUE(win.rewards.empty());
}

} // namespace
