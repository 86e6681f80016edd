// What a level earns reaches the record and the save before any window shows it, and the
// doubled collect doubles only what can double.
#include "PlayWindowFixture.h"

#include "CaseNames.h"
#include "game/data/UserFileData.h"
#include "game/play/LevelRewards.h"
#include "game/play/RewardsGetWindow.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace {

using namespace playtest;

// Plays levels to a win and compares the hints in memory with those in the stored save, so a
// reward that was granted but not written is noticed.
class RewardPathsTest : public PlayWindowFixture {
protected:
    void WinLevel() {
        // Reports each spot as found under its own id, from 0 up to the target, without any
        // pointer input. A level must be loaded first, because the target is read from the window:
        // a target of 2 sends ids 0 and 1.
        for (int id = 0; id < window->targetScore; ++id) {
            window->OnGameChange(DifferenceEvent::OnClickDifference,
                                 {std::vector<engine::Vec3>{{300, 600, 0}, {300, 1400, 0}}, 0, id});
        }
    }
    // The hints as the save holds them, which is what a quit or a crash leaves.
    static int SavedHints() {
        const std::string saved = UserFileData::GetInstance()->GetStringForKey("GameAllDataAsset", "");
        const auto tree = nlohmann::json::parse(saved.empty() ? "{}" : saved, nullptr, false);
        // Gives -1 when the save is empty, cannot be parsed or has no such entry, since the parse
        // is told not to throw. That value cannot pass for a real count, so a missing save fails
        // the comparison.
        return tree.is_object() ? tree.value("/_playerDataAsset/playerTipsCount"_json_pointer, -1) : -1;
    }
};

// The unnamed namespace keeps this type apart from the GiftCase in ResultWindowsTest.cpp.
struct GiftCase {
    const char* name;
    Mode mode;
};

void PrintTo(const GiftCase& c, std::ostream* os) {
    *os << c.name;
}

class GiftTest : public RewardPathsTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftTest, AFullGiftBarsHintsAreSavedWithTheWin) {
    player->completedGameCount = 5; // this win fills the bar
    // The win takes the completed count from 5 to 6 and the full bar gives two hints, so 3 becomes
    // 5 in the record and in the save.
    player->playerTipsCount = 3;
    OpenLevel(GetParam().mode);
    WinLevel();
    RunFor(2 * kFrame); // the win is counted; the interstitial and the result window follow
    EXPECT_EQ(player->playerTipsCount, 5);
    EXPECT_EQ(SavedHints(), 5);
}

INSTANTIATE_TEST_SUITE_P(Modes, GiftTest,
                         ::testing::Values(GiftCase{"daily", Mode::Daily}, GiftCase{"main", Mode::Main}),
                         testsupport::CaseName{});

TEST_F(RewardPathsTest, AWinThatLeavesTheGiftBarShortGrantsNothing) {
    // This win makes three, short of the six that fill the bar, so the 3 hints must stay as they
    // are.
    player->completedGameCount = 2;
    player->playerTipsCount = 3;
    OpenLevel(Mode::Daily);
    WinLevel();
    RunFor(2 * kFrame);
    EXPECT_EQ(player->playerTipsCount, 3);
}

TEST_F(RewardPathsTest, ATowerFloorsHintIsSavedWithTheWin) {
    player->playerTipsCount = 3;
    auto tower = Tower();
    tower->towers[1]->finishCount = 2; // this win completes the floor, which gives one hint
    // Opened directly and not through OpenLevel, which would build a fresh tower without the two
    // finishes set above. The third finish completes the floor, and its "0,1" reward, one of item
    // 0, takes the hints from 3 to 4.
    window->Open(GameWindowOpening::Tower(tower));
    LoadTwoSpots();
    WinLevel();
    RunFor(2 * kFrame);
    EXPECT_EQ(player->playerTipsCount, 4);
    EXPECT_EQ(SavedHints(), 4);
}

struct DoubleCase {
    const char* name;
    RewardList rewards;
    bool offersDouble;
    int hintsAfterDouble; ///< from 0, after the grant and a watched ad
};

void PrintTo(const DoubleCase& c, std::ostream* os) {
    *os << c.name;
}

class DoubleCollectTest : public RewardPathsTest, public ::testing::WithParamInterface<DoubleCase> {};

// Starting from 0, a grant of n hints and a watched ad give 2n. A piece alone cannot double, so
// the button stays hidden; with three hints beside it the button shows and the hints go from 3 to
// 6.
TEST_P(DoubleCollectTest, CollectX2IsOfferedOnlyWhereItDoublesAndGivesCountTimesTwo) {
    const DoubleCase& c = GetParam();
    manager->GetSDKManager().isPassRewardAd = true;
    player->playerTipsCount = 0;
    GrantRewards(c.rewards);
    RewardsGetWindow* gift = RewardsGetWindow::Get();
    gift->Open({.rewards = c.rewards});
    RunFor(1.2f);
    engine::Node& doubled = *gift->node().findDescendant("obj_Collectx2");
    EXPECT_EQ(doubled.activeSelf(), c.offersDouble);
    if (c.offersDouble) {
        doubled.get<UIListener>()->pointerClick(engine::PointerEvent{});
        EXPECT_EQ(player->playerTipsCount, c.hintsAfterDouble);
        EXPECT_EQ(SavedHints(), c.hintsAfterDouble);
    }
    // Where the button is hidden nothing is clicked, so the window must still be open; where it
    // shows, the paid click has closed it.
    EXPECT_EQ(gift->IsOpen(), !c.offersDouble);
}

INSTANTIATE_TEST_SUITE_P(Rewards, DoubleCollectTest,
                         ::testing::Values(DoubleCase{"a_floors_one_hint", {{0, 1}}, true, 2},
                                           DoubleCase{"the_gifts_two_hints", {{0, 2}}, true, 4},
                                           DoubleCase{"a_floors_three_hints", {{0, 3}}, true, 6},
                                           DoubleCase{"a_postcard_piece", {{1, 1}}, false, 0},
                                           DoubleCase{"a_piece_and_three_hints", {{1, 1}, {0, 3}}, true, 6}),
                         testsupport::CaseName{});

} // namespace
