// The bytes of a save of a rich tree are pinned: `rich_tree_save.dat` beside this file was
// written by the first writer of the tree (building its text member by member with string
// appends), so any later writer must give the same file to the byte, and its reader must
// read that file back to the same tree.
#include "TempDataFolder.h"

#include "TestPaths.h"
#include "game/data/DataManager.h"

#include <cstdlib>
#include <limits>

namespace {

using namespace VantyrGame;

ActivityCFGDataAsset towerTable() {
    ActivityCFGDataAsset table;
    for (int f = 0; f < 6; ++f) {
        table.towerItemInfos.emplace_back(std::to_string(500 + f), f % 3 == 2 ? "clip" : "", "0,1", "7");
    }
    return table;
}

// Every kind of record and field, texts that need escapes (quotes, line ends, control
// bytes, a "#", bytes that are not UTF-8, text beyond ASCII) and floats of every form.
void fillRichTree(GameAllDataAsset& tree) {
    const auto player = tree.GetPlayerDataAsset();
    player->playerName = "Ёлка \"明信片\" 😀 #1\t\r\n\x01\x7f tail\xff\xc3(";
    player->playerID = -2147483647 - 1;
    player->playerLifeCount = 2;
    player->playerTipsCount = 2147483647;
    player->CompletedGameCount(GameType::NormalGame);
    player->CompletedGameCount(GameType::DailyGame);
    player->AddCompletedGameCount();

    const float floats[] = {0.0f,
                            -0.0f,
                            1.0f / 3.0f,
                            2.0f / 3.0f,
                            1e-5f,
                            1e20f,
                            123456790.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()};
    std::size_t next = 0;
    for (const auto& [year, month] : {std::pair{2023, 12}, std::pair{2024, 1}, std::pair{2024, 2}}) {
        const auto record = tree.GetGameMouthInfo(year, month);
        for (const auto& day : record->mouthLevelData) {
            day->finishCount = static_cast<int>(next % 4);
            day->challangeProgress = floats[next % std::size(floats)];
            day->GetNowDayGameLevel()->ChangeDailyChallangeProgress(0.25f * static_cast<float>(next % 5));
            day->GetNowDayGameLevel()->totalScore = static_cast<int>(next) * 7 - 50;
            ++next;
        }
    }
    // A record never made is written as a new one.
    tree.GetGameMouthInfo(2024, 2)->mouthLevelData[3]->nowGameLevel.reset();
    tree.GetGameDataAsset()->SetNormalLevelData("Stage_37");
    tree.GetGameDataAsset()->GetNormalLevelData()->levelStartState = "a\\b/c";

    const auto activities = tree.GetActivityDataAsset();
    for (int c = 0; c < 3; ++c) {
        const auto card = activities->GetCardData(c);
        card->GetActivityProgress(4 + c);
        card->isLock = c == 0;
        card->isFinish = c == 2;
        card->finishTime = c == 2 ? "2024-02-03 10:11:12" : "";
        card->cardChipInfos[1]->finishCount = 3;
        card->cardChipInfos[1]->GetChallageProgress();
    }
    ActivityOpenInfoCFG info;
    info.activityIndex = 7;
    info.activityType = ActivityType::Tower;
    for (int f = 0; f < 6; ++f) {
        info.towerActivityItemID.push_back(std::to_string(500 + f));
    }
    const auto tower = activities->GetTowerData(info, towerTable());
    tower->towers[0]->finishCount = 3;
    tower->towers[1]->finishCount = 1;
    tower->towers[1]->GetChallageProgress();
    tower->finishProgress = 1.0f / 6.0f;

    tree.GetSettingData()->isOpenMusic = false;
    tree.GetSpecialGameDataAsset()->isHaveChooseDailyChallangePage = true;
    tree.GetSpecialGameDataAsset()->AddToolCount(-3, 1000000);
    tree.GetNewGuideDataAsset()->isShowNewGuide = false;
    tree.GetNewGuideDataAsset()->AddCompletedGameCount();
}

class SavedBytesTest : public datatest::TempDataFolder {
protected:
    static std::string pinnedFile() {
        return readAll(testsupport::sourceDir() / "tests" / "game" / "data" / "rich_tree_save.dat");
    }
};

TEST_F(SavedBytesTest, RichTreeSavesToThePinnedBytes) {
    DataManager manager;
    manager.Init();
    fillRichTree(*manager.GetData());
    manager.Save();
    const std::string pinned = pinnedFile();
    ASSERT_FALSE(pinned.empty());
    EXPECT_EQ(readAll(mainFile()), pinned);
}

TEST_F(SavedBytesTest, PinnedFileLoadsToATreeThatSavesTheSameBytes) {
    const std::string pinned = pinnedFile();
    ASSERT_FALSE(pinned.empty());
    writeAll(mainFile(), pinned);
    UserFileData::GetInstance()->ReInit();
    DataManager manager;
    manager.Init();
    EXPECT_EQ(manager.GetData()->GetPlayerDataAsset()->playerTipsCount, 2147483647);
    EXPECT_EQ(manager.GetData()->GetGameDataAsset()->GetNormalLevelData()->GetLevelID(), "Stage_37");
    std::filesystem::remove(mainFile());
    manager.Save();
    EXPECT_EQ(readAll(mainFile()), pinned);
}

} // namespace
