/*
 * Checks how the player's save is loaded, repaired, written and set aside, using files in a
 * temporary folder. A save is three lines of text: a start mark, the key GameAllDataAsset with the
 * whole tree as JSON after a '#', and an end mark. Tests write such a file or let a manager save
 * one, then start a fresh manager to see what a restart would find. The store behind the managers
 * is shared, so it has to be reset with ReInit before a new manager really reads the disk.
 * Impossible values are corrected in place, while a file that cannot be understood is kept under
 * another name and a new player begins.
 */
#include "CaseNames.h"
#include "SmallFileSystem.h"
#include "TempDataFolder.h"

#include "game/data/DataManager.h"

#include "engine/platform/SpaceRelief.h"

namespace {

using namespace VantyrGame;

// The complete tree of a new player, compared character by character. Order of members, spelling
// and number form (0.0 for a fraction, 0 for a whole number) all belong to the saved format, so
// renaming a member in the code also means that saves already written no longer fill it.
constexpr const char* kNewPlayerJson =
    R"({"_playerDataAsset":{"playerName":"","playerID":0,"playerLifeCount":0,"playerTipsCount":3,)"
    R"("startGameCount":0,"completedGameCount":0,"isOpenInterstialAd":false,"totalCompletedGameCount":0,)"
    R"("normalCompletedGameCount":0,"dailyCompletedGameCount":0,"activityCompletedGameCount":0},)"
    R"("_gameDataAsset":{"mouthLevelData":[],"normalGameLevel":{"clickAreaID":0,"levelStartState":"3",)"
    R"("totalScore":12,"isShowMaxScore":false,"challangeProgress":0.0,"levelID":"Stage_1","isNewGame":true,)"
    R"("gameType":0}},"_activityDataAsset":{"cardData":[],"towerData":[]},)"
    R"("_settingDataAsset":{"isOpenSound":true,"isOpenMusic":true,"isOpenVibrat":true},)"
    R"("_specialGamedeataAsset":{"isHaveChooseDailyChallangePage":false,"isOpenStrongNewGuide":false,)"
    R"("unDoCount":10,"helpCount":10,"maxScore":0,"newStageCount":0,"failurePlayAdCount":0,)"
    R"("useAddPropsCount":0,"invalidClicksCount":0},)"
    R"("_newGuideGamedeataAsset":{"isShowNewGuide":true,"completedGameCount":0}})";

class DataManagerTest : public datatest::TempDataFolder {
protected:
    /// A data manager of a new start of the app: the store reads the disk anew.
    static DataManager startedManager() {
        // Without this the shared store would answer from memory, and a value that never reached
        // the disk would still seem to be saved.
        UserFileData::GetInstance()->ReInit();
        DataManager manager;
        manager.Init();
        return manager;
    }

    // Lists what was set aside in the data folder, files and folders alike, as a save path can
    // turn out to be a folder.
    std::vector<std::filesystem::path> keptCopies() const {
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // test for a prefix.
            if (entry.path().filename().string().rfind("userdatar-unreadable-", 0) == 0) {
                kept.push_back(entry.path());
            }
        }
        return kept;
    }
};

TEST_F(DataManagerTest, FirstStartHasTheNewPlayerDefaults) {
    DataManager manager = startedManager();
    const auto& tree = manager.GetData();
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->GetPlayerDataAsset()->GetPlayerTipsCount(), 3);
    EXPECT_EQ(tree->GetPlayerDataAsset()->GetPlayerLifeCount(), 0);
    EXPECT_TRUE(tree->GetSettingData()->isOpenSound);
    EXPECT_TRUE(tree->GetSettingData()->isOpenMusic);
    EXPECT_TRUE(tree->GetSettingData()->isOpenVibrat);
    EXPECT_EQ(tree->GetSpecialGameDataAsset()->unDoCount, 10);
    EXPECT_EQ(tree->GetSpecialGameDataAsset()->helpCount, 10);
    EXPECT_TRUE(tree->GetNewGuideDataAsset()->isShowNewGuide);
    EXPECT_EQ(tree->GetGameDataAsset()->GetNormalLevelData()->GetLevelID(), "Stage_1");
    // Having the default level in the tree does not count as having a normal game saved.
    EXPECT_FALSE(manager.IsHaveNormalGameFile());
}

TEST_F(DataManagerTest, NewPlayerFileAfterOneSaveIsExactlyTheKnownBytes) {
    DataManager manager = startedManager();
    // Pausing is a save point, so the file is written without a call to Save. Lines end in CR LF,
    // except the last one, which has no line end.
    manager.OnApplicationPause(true);
    EXPECT_EQ(readAll(mainFile()),
              std::string("start#startData\r\nGameAllDataAsset#") + kNewPlayerJson + "\r\nend#endData");
}

TEST_F(DataManagerTest, PauseAndQuitSaveWithTheirLogLinesAndResumeSavesNothing) {
    DataManager manager = startedManager();
    engine::LogCapture capture;
    // False means the app comes back. Nothing has been saved yet at this point, so a file would
    // show a save that should not happen.
    manager.OnApplicationPause(false);
    EXPECT_FALSE(std::filesystem::exists(mainFile()));
    manager.OnApplicationPause(true);
    EXPECT_TRUE(std::filesystem::exists(mainFile()));
    EXPECT_TRUE(
        capture.contains("<color=#F08080>DataManager: ========================>PauseSaveTrue</color>"));
    // With the file gone, only a save made by the quit itself can bring it back.
    std::filesystem::remove(mainFile());
    manager.OnApplicationQuit();
    EXPECT_TRUE(std::filesystem::exists(mainFile()));
    EXPECT_TRUE(capture.contains("Quit"));
    EXPECT_TRUE(capture.contains("<color=#F08080>DataManager: ========================>QuiteSave</color>"));
}

TEST_F(DataManagerTest, ChangesSurviveARestartAndSavingTwiceWritesTheSameFile) {
    DataManager manager = startedManager();
    manager.GetSaveDataAsset<PlayerDataAsset>()->SetPlayerTipsCount(7);
    manager.GetSaveDataAsset<SettingDataAsset>()->isOpenMusic = false;
    // Finishing Stage_1 moves the level on, which is why Stage_2 is expected after the restart.
    manager.GetData()->GetGameDataAsset()->GetNormalLevelData()->FinishGameChallange();
    // The days are held from index 0, so this is 5 February. One turn of three gives that day a
    // progress of 1/3 and leaves the month's count of finished days at 0.
    manager.GetGameMouthInfo(2024, 2)->mouthLevelData[4]->AddFinishCount();
    manager.GetSaveDataAsset<ActivityDataAsset>()->GetCardData(5)->GetActivityProgress(4);
    manager.Save();
    const std::string first = readAll(mainFile());
    manager.Save();
    // Saving must not depend on how often it is done: nothing is appended and no member moves.
    EXPECT_EQ(readAll(mainFile()), first);

    DataManager restarted = startedManager();
    // Comparing the whole tree as text also covers the members that have no check of their own
    // below.
    EXPECT_EQ(restarted.GetAllDataJson(), manager.GetAllDataJson());
    EXPECT_EQ(restarted.GetSaveDataAsset<PlayerDataAsset>()->GetPlayerTipsCount(), 7);
    EXPECT_FALSE(restarted.GetSettingData()->isOpenMusic);
    EXPECT_EQ(restarted.GetData()->GetGameDataAsset()->GetNormalLevelData()->GetLevelID(), "Stage_2");
    EXPECT_EQ(restarted.GetMouthDailyFinishCount(2024, 2), 0);
    EXPECT_FLOAT_EQ(restarted.GetDailyGameCompleteProgress("20240205"), 1.0f / 3.0f);
}

TEST_F(DataManagerTest, TextWithHashSurvivesTheStore) {
    DataManager manager = startedManager();
    // '#' also parts the key from the value in the file, so a load that split at every '#' would
    // cut the name to "No".
    manager.GetSaveDataAsset<PlayerDataAsset>()->playerName = "No#1";
    manager.Save();
    DataManager restarted = startedManager();
    EXPECT_EQ(restarted.GetSaveDataAsset<PlayerDataAsset>()->playerName, "No#1");
}

TEST_F(DataManagerTest, HandWrittenTreeLoadsAndMissingMembersKeepTheirDefaults) {
    // Only two members are given. The others keep their defaults, whether they are missing from a
    // record that is there, like levelStartState, or their whole record is absent, like unDoCount.
    writeAll(mainFile(),
             "start#startData\r\nGameAllDataAsset#{\"_playerDataAsset\":{\"playerTipsCount\":9},"
             "\"_gameDataAsset\":{\"normalGameLevel\":{\"levelID\":\"Stage_4\"}}}\r\nend#endData");
    DataManager manager = startedManager();
    EXPECT_EQ(manager.GetSaveDataAsset<PlayerDataAsset>()->GetPlayerTipsCount(), 9);
    EXPECT_EQ(manager.GetSaveDataAsset<PlayerDataAsset>()->startGameCount, 0);
    const auto level = manager.GetSaveDataAsset<GameDataAsset>()->GetNormalLevelData();
    EXPECT_EQ(level->GetLevelID(), "Stage_4");
    EXPECT_EQ(level->GetLevelStartState(), "3");
    EXPECT_EQ(manager.GetSaveDataAsset<SpecialGameDataAsset>()->unDoCount, 10);
    // A save with gaps still counts as readable, so no copy is set aside.
    EXPECT_TRUE(keptCopies().empty());
}

// Values no play can give, written into a save by hand or by a fault: each is brought to the
// nearest possible one with a warning naming it, and the rest of the record is kept.
struct ImpossibleCase {
    const char* name;
    // Pasted between the braces of the record with a comma and the player's name after it, so it
    // must hold at least one member and not end in a comma.
    const char* player; ///< the player record's members
    const char* levelID;
    const char* warned; ///< what the warning names
    int tips;
    int lives;
    int normalWins;
    const char* loadedLevel;
};

void PrintTo(const ImpossibleCase& c, std::ostream* os) {
    *os << c.name;
}

class ImpossibleValuesTest : public DataManagerTest, public ::testing::WithParamInterface<ImpossibleCase> {};

TEST_P(ImpossibleValuesTest, AreClampedOnLoadWithAWarningKeepingTheRest) {
    const auto& c = GetParam();
    writeAll(mainFile(),
             std::string("start#startData\r\nGameAllDataAsset#{\"_playerDataAsset\":{") + c.player +
                 ",\"playerName\":\"Ann\"},\"_gameDataAsset\":{\"normalGameLevel\":{\"levelID\":\"" +
                 c.levelID + "\",\"totalScore\":12}}}\r\nend#endData");
    // The capture has to be in place before the start, as the warnings are given while loading.
    engine::LogCapture capture;
    DataManager manager = startedManager();
    const auto player = manager.GetSaveDataAsset<PlayerDataAsset>();
    EXPECT_EQ(player->GetPlayerTipsCount(), c.tips);
    EXPECT_EQ(player->GetPlayerLifeCount(), c.lives);
    EXPECT_EQ(player->normalCompletedGameCount, c.normalWins);
    // The name stands next to the bad value in the same record; it shows that the record is
    // corrected and not replaced by defaults.
    EXPECT_EQ(player->playerName, "Ann");
    EXPECT_EQ(manager.GetSaveDataAsset<GameDataAsset>()->GetNormalLevelData()->GetLevelID(), c.loadedLevel);
    // One text per case is looked for. NegativeLivesAndWins corrects two values but checks the
    // warning of the wins only.
    EXPECT_TRUE(capture.contains(c.warned, engine::LogLevel::Warning));
    EXPECT_TRUE(keptCopies().empty());
}

// Counts below zero become 0: -1000 hints load as 0, while the 7 wins beside them stay. Level
// numbers start at 1, so Stage_0 and Stage_-40 both load as Stage_1, and Stage_8 is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Values, ImpossibleValuesTest,
    ::testing::Values(
        ImpossibleCase{"NegativeHints", "\"playerTipsCount\":-1000,\"normalCompletedGameCount\":7", "Stage_8",
                       "playerTipsCount", 0, 0, 7, "Stage_8"},
        ImpossibleCase{"NegativeLivesAndWins",
                       "\"playerLifeCount\":-3,\"normalCompletedGameCount\":-2,"
                       "\"playerTipsCount\":4",
                       "Stage_3", "normalCompletedGameCount", 4, 0, 0, "Stage_3"},
        ImpossibleCase{"LevelZero", "\"playerTipsCount\":5", "Stage_0", "Stage_0", 5, 0, 0, "Stage_1"},
        ImpossibleCase{"NegativeLevel", "\"playerTipsCount\":5", "Stage_-40", "Stage_-40", 5, 0, 0,
                       "Stage_1"}),
    testsupport::CaseName{});

// A save on a real small file system that the cache (a filler file here) has taken: the save
// comes first.
class FullDeviceSaveTest : public DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        // Where the small file system cannot be mounted the test is skipped. GoogleTest still
        // calls TearDown then, so that must cope with a SetUp that stopped here.
        if (!small_.mounted()) {
            GTEST_SKIP() << small_.whyNot();
        }
        data_ = small_.path() / "data";
        std::filesystem::create_directories(data_);
        // The folder is changed before the store is reset, so that the store and the manager both
        // start on the small file system.
        engine::paths::setDataFolder(data_);
        UserFileData::GetInstance()->ReInit();
        manager_.Init();
        manager_.onSaveFailed = [this](engine::storage::Fault fault) { told_.push_back(fault); };
        // A progress of some size, and a device with less room left than it takes.
        manager_.GetSaveDataAsset<PlayerDataAsset>()->playerName = std::string(256 * 1024, 'n');
        // 64 KiB are left for a save that holds a name of 256 KiB. Filling comes after the start
        // of the manager, so that the lack of room meets the save and nothing before it.
        small_.fillLeaving(64 * 1024, "cache");
    }
    // The reliever is set for the whole process and may hold references to locals of a test that
    // has ended, so it is removed first. The data folder goes back to the temporary one before the
    // base class cleans up.
    void TearDown() override {
        engine::storage::setSpaceReliever({});
        engine::paths::setDataFolder(dir);
        DataManagerTest::TearDown();
    }
    // Reads the name through a reset store and a new manager, so it tells what is on the disk and
    // not what manager_ holds in memory.
    std::string savedName() {
        UserFileData::GetInstance()->ReInit();
        DataManager restarted;
        restarted.Init();
        return restarted.GetSaveDataAsset<PlayerDataAsset>()->playerName;
    }

    // A file system of 4 MiB. It is declared ahead of manager_ and therefore destroyed after it.
    testsupport::SmallFileSystem small_{4 << 20, "diff-full-save"};
    std::filesystem::path data_;
    DataManager manager_;
    // The faults reported through onSaveFailed, in order; its length is the number of times the
    // player was told.
    std::vector<engine::storage::Fault> told_;
};

TEST_F(FullDeviceSaveTest, TakesRoomFromTheCacheAndSavesAgain) {
    std::vector<std::int64_t> asked;
    // The reliever is told how many bytes are wanted and returns how many it freed. The size is
    // read before the file is removed, since it cannot be asked afterwards.
    engine::storage::setSpaceReliever([&](std::int64_t bytes) {
        asked.push_back(bytes);
        const auto size = static_cast<std::int64_t>(std::filesystem::file_size(small_.path() / "cache"));
        std::filesystem::remove(small_.path() / "cache");
        return size;
    });
    EXPECT_EQ(manager_.Save(), engine::storage::Fault::None);
    // One request has to be enough: the save is tried again after it and succeeds, so the player
    // hears nothing.
    ASSERT_EQ(asked.size(), 1u);
    // More room is asked for than two copies of the 256 KiB name would take, that is over 524288
    // bytes.
    EXPECT_GT(asked[0], 2 * 256 * 1024);
    EXPECT_TRUE(told_.empty());
    EXPECT_EQ(savedName(), std::string(256 * 1024, 'n'));
}

TEST_F(FullDeviceSaveTest, StillFailingTellsThePlayerOnceAndTheNextSavePointWritesIt) {
    engine::LogCapture log;
    // No reliever is set here, so the device stays full. Both saves return the fault to their
    // caller, but only the first one is passed on to the player.
    EXPECT_EQ(manager_.Save(), engine::storage::Fault::Full);
    EXPECT_EQ(manager_.Save(), engine::storage::Fault::Full);
    EXPECT_EQ(told_, std::vector<engine::storage::Fault>{engine::storage::Fault::Full}) << "told once";
    EXPECT_TRUE(log.contains("the next save tries again", engine::LogLevel::Error));
    EXPECT_FALSE(std::filesystem::exists(data_ / UserFileData::fileNameTmp)) << "no partial save is left";
    // Room appears from outside, and the next ordinary save writes the progress that was kept in
    // memory all along.
    std::filesystem::remove(small_.path() / "cache");
    EXPECT_EQ(manager_.Save(), engine::storage::Fault::None);
    EXPECT_EQ(told_.size(), 1u);
    EXPECT_EQ(savedName(), std::string(256 * 1024, 'n'));
}

struct UnreadableCase {
    const char* name;
    const char* json;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableTreeTest : public DataManagerTest, public ::testing::WithParamInterface<UnreadableCase> {};

// A tree that cannot be read is not used in part: the manager starts with the full defaults, and
// the old file stays on the disk under a new name.
TEST_P(UnreadableTreeTest, StartsANewPlayerAndKeepsTheFileAside) {
    const std::string file =
        std::string("start#startData\r\nGameAllDataAsset#") + GetParam().json + "\r\nend#endData";
    writeAll(mainFile(), file);
    engine::LogCapture capture;
    DataManager manager = startedManager();
    EXPECT_EQ(manager.GetAllDataJson(), kNewPlayerJson);
    EXPECT_TRUE(capture.contains("DataManager: ", engine::LogLevel::Warning));
    const auto kept = keptCopies();
    ASSERT_EQ(kept.size(), 1u);
    // The copy must equal the old file byte for byte, as it is all that is left of the player's
    // progress.
    EXPECT_EQ(readAll(kept[0]), file);
    EXPECT_TRUE(capture.contains(kept[0].string()));
    // This save writes the new player to the usual path and must not touch the copy.
    manager.Save();
    EXPECT_EQ(readAll(kept[0]), file);
}

// Broken text, a wrong outermost kind, text in place of a number, a number beyond 2147483647 and a
// list item that is no record. The line to the clamped values is whether the member can be read at
// all: -1000 fits an int and is corrected, 3000000000 does not and makes the tree unreadable.
INSTANTIATE_TEST_SUITE_P(
    Trees, UnreadableTreeTest,
    ::testing::Values(UnreadableCase{"NotJson", "{\"_playerDataAsset\":{"},
                      UnreadableCase{"NotAnObject", "[1,2,3]"},
                      UnreadableCase{"WrongKind", "{\"_playerDataAsset\":{\"playerTipsCount\":\"3\"}}"},
                      UnreadableCase{"IntOutOfRange",
                                     "{\"_playerDataAsset\":{\"playerTipsCount\":3000000000}}"},
                      UnreadableCase{"ListOfWrongItems", "{\"_gameDataAsset\":{\"mouthLevelData\":[1]}}"}),
    testsupport::CaseName{});

TEST_F(DataManagerTest, DeleteAllStartsANewPlayerWhileOldHoldersKeepTheirRecords) {
    DataManager manager = startedManager();
    // Holds on to a record across the deletion, as a window that is still open might.
    const auto oldSettings = manager.GetSettingData();
    oldSettings->isOpenSound = false;
    manager.GetSaveDataAsset<PlayerDataAsset>()->SetPlayerTipsCount(20);
    manager.Save();
    engine::LogCapture capture;
    manager.DeleteAll();
    EXPECT_TRUE(capture.contains("loadFileToStrinig : NO FIEL:"));
    // The old record keeps its value because DeleteAll makes new records and does not reset the
    // old ones. Code that keeps such a pointer goes on with data that is no longer saved and has
    // to fetch the record again.
    EXPECT_FALSE(oldSettings->isOpenSound);
    EXPECT_NE(manager.GetSettingData(), oldSettings);
    // The new player is on the disk right after the deletion, without a separate call to Save.
    EXPECT_EQ(readAll(mainFile()),
              std::string("start#startData\r\nGameAllDataAsset#") + kNewPlayerJson + "\r\nend#endData");
}

TEST_F(DataManagerTest, SubRecordsAreChosenByType) {
    DataManager manager = startedManager();
    const auto& tree = manager.GetData();
    EXPECT_EQ(manager.GetSaveDataAsset<PlayerDataAsset>(), tree->GetPlayerDataAsset());
    EXPECT_EQ(manager.GetSaveDataAsset<GameDataAsset>(), tree->GetGameDataAsset());
    EXPECT_EQ(manager.GetSaveDataAsset<ActivityDataAsset>(), tree->GetActivityDataAsset());
    EXPECT_EQ(manager.GetSaveDataAsset<SettingDataAsset>(), tree->GetSettingData());
    EXPECT_EQ(manager.GetSaveDataAsset<SpecialGameDataAsset>(), tree->GetSpecialGameDataAsset());
    EXPECT_EQ(manager.GetSaveDataAsset<NewGuideDataAsset>(), tree->GetNewGuideDataAsset());
    // GameLevel is a part of the game record and not a record of its own, so asking for it gives
    // null and not a neighbour.
    EXPECT_EQ(manager.GetSaveDataAsset<GameLevel>(), nullptr);
}

TEST_F(DataManagerTest, LoadSaveStructTakesTheDefaultTextOnlyWhenNothingIsSaved) {
    DataManager manager;
    // Nothing is saved yet, so the given text supplies the tree.
    manager.LoadSaveStruct(R"({"_playerDataAsset":{"playerTipsCount":11}})");
    EXPECT_EQ(manager.GetSaveDataAsset<PlayerDataAsset>()->GetPlayerTipsCount(), 11);
    manager.GetSaveDataAsset<PlayerDataAsset>()->SetPlayerTipsCount(4);
    manager.Save();
    DataManager second;
    // The same default text is passed again, but the save from above now exists and its 4 wins
    // over the 11.
    second.LoadSaveStruct(R"({"_playerDataAsset":{"playerTipsCount":11}})");
    EXPECT_EQ(second.GetSaveDataAsset<PlayerDataAsset>()->GetPlayerTipsCount(), 4);
}

TEST_F(DataManagerTest, InitSurvivesAnUnreadableSaveFolder) {
    // Puts a folder with something in it where the save file belongs, so the path exists but
    // cannot be read as a file.
    std::filesystem::create_directories(mainFile() / "inside");
    DataManager manager = startedManager();
    ASSERT_TRUE(manager.GetData());
    EXPECT_EQ(manager.GetAllDataJson(), kNewPlayerJson);
    manager.Save();
    const auto kept = keptCopies();
    ASSERT_EQ(kept.size(), 1u);
    // The folder is moved aside as a whole with its content. That clears the path, and the save
    // can then write a proper file there.
    EXPECT_TRUE(std::filesystem::is_directory(kept[0] / "inside"));
    EXPECT_EQ(readAll(mainFile()),
              std::string("start#startData\r\nGameAllDataAsset#") + kNewPlayerJson + "\r\nend#endData");
}

struct NoTreeCase {
    const char* name;
    const char* file;
};

void PrintTo(const NoTreeCase& c, std::ostream* os) {
    *os << c.name;
}

class NoTreeTest : public DataManagerTest, public ::testing::WithParamInterface<NoTreeCase> {};

// The file exists but has no line the store can take as the player's tree. To the loader that
// could look like a first start; the warning and the kept copy show that it is treated as a
// damaged save.
TEST_P(NoTreeTest, IsAnUnreadableSaveNotAFirstStart) {
    writeAll(mainFile(), GetParam().file);
    engine::LogCapture capture;
    DataManager manager = startedManager();
    EXPECT_EQ(manager.GetAllDataJson(), kNewPlayerJson);
    EXPECT_TRUE(
        capture.contains("DataManager: the save file holds no player record", engine::LogLevel::Warning));
    const auto kept = keptCopies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readAll(kept[0]), GetParam().file);
    manager.Save();
    EXPECT_EQ(readAll(kept[0]), GetParam().file);
}

// In the first file one letter of the key is wrong, in the second the '#' after the key is
// missing. The tree's JSON is valid in both, so the key line alone is at fault.
INSTANTIATE_TEST_SUITE_P(
    Files, NoTreeTest,
    ::testing::Values(
        NoTreeCase{"DamagedKeyName", "start#startData\r\nGameAllDataAssat#{\"_playerDataAsset\":"
                                     "{\"playerTipsCount\":9}}\r\nend#endData"},
        NoTreeCase{"TreeLineWithoutItsSeparator",
                   "start#startData\r\nGameAllDataAsset{\"_playerDataAsset\":{}}\r\nend#endData"}),
    testsupport::CaseName{});

} // namespace
