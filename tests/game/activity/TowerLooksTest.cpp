/*
 * Checks the tower's pure rules by table, without a fixture, scene or window: wins give a floor
 * state, state and type give the floor's look, the screen size gives the stretch, and a page
 * number is brought back into range.
 */
#include "game/activity/TowerActivityRuleWindow.h"
#include "game/activity/TowerActivityWindow.h"
#include "game/activity/TowerItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VantyrGame;
using namespace VantyrGame::Games;

// Background indexes expected in a look; the two locked ones differ by floor type, while a floor
// with a win uses the same one for both.
constexpr int kLockNormal = 0, kLockPiece = 1, kReached = 2;
// Mark indexes, numbered separately from the backgrounds.
constexpr int kPadlock = 0, kNumber = 1, kPiece = 2, kPieceEarned = 3;

struct LookCase {
    TowerItemType type;
    int finishCount;
    TowerFloorLook look;
};

// The fill is passed in as wins divided by three, so two wins give 2/3. A normal floor swaps its
// padlock for its number at the first win, while a piece floor keeps its piece mark until the
// third.
TEST(TowerFloorLook, EveryTypeAndStateHasItsBackgroundFillAndMark) {
    const std::vector<LookCase> cases{
        {TowerItemType::Normal, 0, {kLockNormal, false, 0.0f, kPadlock}},
        {TowerItemType::Normal, 1, {kReached, true, 1.0f / 3.0f, kNumber}},
        {TowerItemType::Normal, 2, {kReached, true, 2.0f / 3.0f, kNumber}},
        {TowerItemType::Normal, 3, {kReached, true, 1.0f, kNumber}},
        {TowerItemType::Clip, 0, {kLockPiece, false, 0.0f, kPiece}},
        {TowerItemType::Clip, 1, {kReached, true, 1.0f / 3.0f, kPiece}},
        {TowerItemType::Clip, 2, {kReached, true, 2.0f / 3.0f, kPiece}},
        {TowerItemType::Clip, 3, {kReached, true, 1.0f, kPieceEarned}},
    };
    for (const LookCase& c : cases) {
        const TowerItemState state = TowerStateOf(c.finishCount);
        const TowerFloorLook look = TowerLookOf(c.type, state, static_cast<float>(c.finishCount) / 3.0f);
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + ", won " +
                     std::to_string(c.finishCount));
        EXPECT_EQ(look.background, c.look.background);
        EXPECT_EQ(look.progressShown, c.look.progressShown);
        EXPECT_FLOAT_EQ(look.fill, c.look.fill);
        EXPECT_EQ(look.mark, c.look.mark);
    }
}

TEST(TowerFloorLook, StatesFollowTheLevelsWon) {
    const std::vector<std::pair<int, TowerItemState>> cases{{0, TowerItemState::Lock},
                                                            {1, TowerItemState::UnLock},
                                                            {2, TowerItemState::UnLock},
                                                            {3, TowerItemState::Finished}};
    for (const auto& [won, state] : cases) {
        EXPECT_EQ(TowerStateOf(won), state) << won << " won";
    }
}

// The extra height is measured at a width of 1080: 1080 x 2400 is 480 taller than 1920, so half is
// 240. 540 x 1200 scales to the same size and gives the same 240.
TEST(TowerTallScreen, OnlyScreensTallerThanSixteenToNineStretchByHalfTheExtra) {
    struct Case {
        float width, height;
        bool stretched;
        float half;
    };
    const std::vector<Case> cases{
        {1080.0f, 1920.0f, false, 0.0f},  // exactly 16:9
        {1440.0f, 2560.0f, false, 0.0f},  // 16:9 at another size
        {1200.0f, 1920.0f, false, 0.0f},  // wider
        {1920.0f, 1080.0f, false, 0.0f},  // landscape
        {1080.0f, 2400.0f, true, 240.0f}, // 9:20
        {540.0f, 1200.0f, true, 240.0f},  // 9:20 at half the size
        {1080.0f, 2160.0f, true, 120.0f}, // 18:9
    };
    for (const Case& c : cases) {
        const TowerTallScreen stretch = TowerTallScreen::Of(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(stretch.stretched, c.stretched);
        EXPECT_NEAR(stretch.half, c.half, 0.5f);
    }
}

// The second argument is the last page's index, so pages 0 to 2 are valid. This is no modulo:
// anything below 0 goes to the last page and anything above 2 to the first, so 7 reads as 0 and
// not 1.
TEST(TowerActivityRuleWindow, PageIndexesWrapRoundBothEnds) {
    const std::vector<std::pair<int, int>> cases{{-1, 2}, {-3, 2}, {0, 0}, {1, 1}, {2, 2}, {3, 0}, {7, 0}};
    for (const auto& [page, read] : cases) {
        EXPECT_EQ(TowerActivityRuleWindow::WrapPage(page, 2), read) << "page " << page;
    }
}

} // namespace
