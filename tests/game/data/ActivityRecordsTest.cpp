/*
 * Checks the activity records of the save in memory, with no file or scene: postcards made of
 * pieces, and towers made of floors. Both are created on first request and returned again
 * afterwards. A piece and a floor follow the same rule: three levels, complete at three wins, with
 * the win count choosing the next level. The tower tests also need a floor table and the opening
 * info of an activity, from which the floors are built.
 */
#include "game/data/ActivityDataAsset.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace VantyrGame;

TEST(ActivityCardDataTest, ARecordIsMadeOnceLockedAndWithoutPieces) {
    ActivityDataAsset activities;
    const auto card = activities.GetCardData(7);
    // The second request returns the same record, so changes made through one holder are seen by
    // the others.
    EXPECT_EQ(activities.GetCardData(7), card);
    EXPECT_EQ(activities.cardData.size(), 1u);
    EXPECT_TRUE(card->isLock);
    EXPECT_FALSE(card->isFinish);
    EXPECT_TRUE(card->finishTime.empty());
    EXPECT_TRUE(card->cardChipInfos.empty());
    // A card without pieces is not finished, although it has no unfinished piece to name either.
    // The index -1 alone therefore doesn't mean that a card is complete.
    EXPECT_FALSE(card->IsFinishAll());
    EXPECT_EQ(card->GetFirstUnFInsih(), -1);
}

TEST(ActivityCardDataTest, ProgressGrowsThePiecesWithTheirLevels) {
    ActivityCardData card(12);
    // Asking for progress also creates the missing pieces, so this call changes the record.
    const auto progress = card.GetActivityProgress(9);
    ASSERT_EQ(progress.size(), 9u);
    ASSERT_EQ(card.cardChipInfos.size(), 9u);
    for (const auto& chip : card.cardChipInfos) {
        EXPECT_EQ(chip->GetCardChipID(), 12);
        ASSERT_EQ(chip->gameLevelInfos.size(), 3u);
        // A level ID is the card ID followed by a two-digit number from 1: card 12 gives 1201 to
        // 1203. The piece's position isn't part of it, so all nine pieces share these IDs.
        EXPECT_EQ(chip->GetGameLevel(0)->GetLevelID(), "1201");
        EXPECT_EQ(chip->GetGameLevel(2)->GetLevelID(), "1203");
        EXPECT_EQ(chip->GetGameLevel(1)->gameType, GameType::Activity);
    }
    // A smaller count shortens the returned list but removes no piece, so progress already made is
    // kept.
    EXPECT_EQ(card.GetActivityProgress(4).size(), 4u);
    EXPECT_EQ(card.cardChipInfos.size(), 9u);
}

TEST(ActivityCardDataTest, PiecesCompleteAtThreeWins) {
    ActivityCardData card(3);
    // The two pieces have to exist before they can be fetched by index.
    card.GetActivityProgress(2);
    const auto first = card.GetCardChipLevel(0);
    first->AddFinishCount();
    first->AddFinishCount();
    EXPECT_FLOAT_EQ(first->GetChallageProgress(), 2.0f / 3.0f);
    EXPECT_FALSE(first->GetIsCardChipCompleted());
    // The number of wins is the index of the next level: after two wins it is the third one, 303.
    EXPECT_EQ(first->GetNowGameLevel()->GetLevelID(), "303");
    first->AddFinishCount();
    EXPECT_TRUE(first->GetIsCardChipCompleted());
    // Piece 0 is complete, so the result is the index of the next piece.
    EXPECT_EQ(card.GetFirstUnFInsih(), 1);
    card.GetCardChipLevel(1)->finishCount = 3;
    EXPECT_TRUE(card.IsFinishAll());
    EXPECT_EQ(card.GetFirstUnFInsih(), -1);
}

TEST(ActivityCardDataTest, CompletePieceLogsAndReplaysItsFirstLevel) {
    ActivityCardChipData chip(4);
    chip.finishCount = 3;
    engine::LogCapture capture;
    // With three wins there is no next level. The piece logs an error and falls back to its first
    // level instead of returning null.
    EXPECT_EQ(chip.GetNowGameLevel()->GetLevelID(), "401");
    EXPECT_TRUE(capture.contains("当前明信片碎片节点已全部完成", engine::LogLevel::Error));
}

TEST(ActivityCardDataTest, FinishedPostcardsAreListedInRecordOrder) {
    ActivityDataAsset activities;
    activities.GetCardData(5)->isFinish = true;
    // Record 2 is created between the finished ones but stays unfinished, so the list passes over
    // it.
    activities.GetCardData(2);
    activities.GetCardData(9)->isFinish = true;
    EXPECT_EQ(activities.GetFinishActivityCardID(), (std::vector<int>{5, 9}));
    activities.GetCardData(2)->GetActivityProgress(1);
    // The level is looked up by card ID and then by the piece's index within that card.
    EXPECT_EQ(activities.GetActivityGameLevel(2, 0), activities.GetCardData(2)->cardChipInfos[0]);
}

// Floors F1..F8 with pieces on F2, F4, F6 and F8, plus F10 as a fifth piece floor.
class TowerTest : public ::testing::Test {
protected:
    ActivityCFGDataAsset table;
    ActivityOpenInfoCFG info;

    void SetUp() override {
        info.activityIndex = 7;
        info.activityType = ActivityType::Tower;
        for (int f = 1; f <= 10; ++f) {
            const std::string id = "F" + std::to_string(f);
            const bool piece = f % 2 == 0 && f != 9;
            table.towerItemInfos.emplace_back(id, piece ? "clip" : "", "0,1", "21");
            info.towerActivityItemID.push_back(id);
        }
        // F9 gets a different normal reward from the other floors and, like the other odd ones, no
        // piece.
        table.towerItemInfos[9 - 1] = ActivityTowerInfo("F9", "", "0,2", "21");
        // Each floor names card 21, so its card entry can be found in this table.
        table.cardItems.emplace_back(21, "card21", 100, 2, std::vector<int>{1, 1, 1, 1}, 1, 1,
                                     std::vector<int>{});
    }
};

TEST_F(TowerTest, RecordIsBuiltFromTheFloorTableAndFoundByTheIndexText) {
    ActivityDataAsset activities;
    const auto tower = activities.GetTowerData(info, table);
    // The number 7 of the opening info becomes the text "7", which is the key for finding the
    // record again.
    EXPECT_EQ(tower->activityID, "7");
    ASSERT_EQ(tower->GetTowersData().size(), 10u);
    const auto& second = tower->towers[1];
    // The order counts from 1, while the list index counts from 0.
    EXPECT_EQ(second->GetTowerOrdor(), 2);
    EXPECT_EQ(second->GetTowerID(), "F2");
    EXPECT_EQ(second->GetClipRewards(), "clip");
    EXPECT_EQ(second->GetNormalRewards(), "0,1");
    // The type follows from the piece reward: a floor with none is a normal one.
    EXPECT_EQ(second->GetTowerItemType(), TowerItemType::Clip);
    EXPECT_EQ(tower->towers[0]->GetTowerItemType(), TowerItemType::Normal);
    // Floor IDs are extended like card IDs, so F2 with level number 01 reads F201.
    EXPECT_EQ(second->GetGameLevel(0)->GetLevelID(), "F201");
    EXPECT_EQ(second->GetGameLevel(2)->gameType, GameType::Activity);
    EXPECT_EQ(second->GetCardClipInfo(table)->cardId, 21);
    EXPECT_EQ(activities.GetTowerData(info, table), tower);
    EXPECT_EQ(activities.towerData.size(), 1u);
}

// nextDistance is the number of floors up to the next piece floor, not counting the floor itself,
// or -1 if there is none. pieceCount counts the piece floors below.
struct ClipCase {
    const char* floor;
    int nextDistance;
    int pieceCount;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.floor;
}

class TowerClipTest : public TowerTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(TowerClipTest, CountsPieceFloorsAboveAndBelow) {
    ActivityDataAsset activities;
    const auto tower = activities.GetTowerData(info, table);
    EXPECT_EQ(tower->GetNextClipDistance(GetParam().floor), GetParam().nextDistance);
    EXPECT_EQ(tower->GetNowClipCount(GetParam().floor), GetParam().pieceCount);
}

// The count starts again after four pieces: F8 has F2, F4 and F6 below it and gives 3, while F9
// has four below it and gives 0.
INSTANTIATE_TEST_SUITE_P(Floors, TowerClipTest,
                         ::testing::Values(ClipCase{"F1", 1, 0}, ClipCase{"F2", 2, 0}, ClipCase{"F4", 2, 1},
                                           ClipCase{"F8", 2, 3}, ClipCase{"F9", 1, 0},
                                           ClipCase{"F10", -1, 0}));

TEST_F(TowerTest, TopPieceFloorOfEightHasNoNextPiece) {
    // The table still holds F9 and F10. F8 now reports -1 instead of 2, so the search covers the
    // tower's own floors and not the table.
    info.towerActivityItemID.resize(8);
    ActivityDataAsset activities;
    const auto tower = activities.GetTowerData(info, table);
    EXPECT_EQ(tower->GetNextClipDistance("F8"), -1);
    EXPECT_EQ(tower->GetNowClipCount("F8"), 3);
}

TEST_F(TowerTest, CurrentFloorIsTheLowestIncompleteOne) {
    ActivityDataAsset activities;
    const auto tower = activities.GetTowerData(info, table);
    EXPECT_EQ(tower->GetNowActivityTower(), tower->towers[0]);
    tower->towers[0]->finishCount = 3;
    // One win doesn't complete the second floor, so it remains the current one and offers its
    // second level.
    tower->towers[1]->AddFinishCount();
    EXPECT_EQ(tower->GetNowActivityTower(), tower->towers[1]);
    EXPECT_EQ(tower->towers[1]->GetNowGameLevel()->GetLevelID(), "F202");
    for (const auto& floor : tower->towers) {
        floor->finishCount = 3;
    }
    EXPECT_EQ(tower->GetNowActivityTower(), nullptr);
    engine::LogCapture capture;
    // A finished floor behaves like a finished piece when asked directly: it logs an error and
    // replays its first level.
    EXPECT_EQ(tower->towers[3]->GetNowGameLevel()->GetLevelID(), "F401");
    EXPECT_TRUE(capture.contains("当前爬塔节点已全部完成", engine::LogLevel::Error));
}

TEST_F(TowerTest, FloorMissingFromTheTableIsLeftOut) {
    info.towerActivityItemID.insert(info.towerActivityItemID.begin() + 1, "Missing");
    engine::LogCapture capture;
    ActivityDataAsset activities;
    const auto tower = activities.GetTowerData(info, table);
    EXPECT_TRUE(capture.contains("Missing", engine::LogLevel::Error));
    ASSERT_EQ(tower->towers.size(), 10u);
    EXPECT_EQ(tower->towers[1]->GetTowerID(), "F2");
    // The order comes from the position in the ID list, where the missing floor still takes up
    // place 2. F2 is therefore second in the record but has order 3.
    EXPECT_EQ(tower->towers[1]->GetTowerOrdor(), 3);
}

} // namespace
