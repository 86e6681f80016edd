#include "CaseNames.h"
#include "TempDataFolder.h"

#include "game/data/UserFileData.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using VantyrGame::UserFileData;
using SaveStep = UserFileData::SaveStep;

class UserFileDataTest : public datatest::TempDataFolder {};

TEST_F(UserFileDataTest, FreshInstallSavesAnEmptyEntryThatTheNextLoadSkips) {
    auto store = UserFileData::GetInstance();
    EXPECT_TRUE(store->GetAllKey().empty());
    EXPECT_EQ(store->GetStringForKey("GameAllDataAsset", ""), "");
    EXPECT_EQ(store->GetAllKey(), std::vector<std::string>{"GameAllDataAsset"});
    store->SaveFile();
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\nGameAllDataAsset#\r\nend#endData");
    EXPECT_FALSE(std::filesystem::exists(tmpFile()));
    EXPECT_TRUE(reopenStore()->GetAllKey().empty());
}

TEST_F(UserFileDataTest, MissingFileIsLoggedAndStartsWithOnlyStart) {
    engine::LogCapture capture;
    auto store = reopenStore();
    EXPECT_TRUE(capture.contains("loadFileToStrinig : NO FIEL:" + mainFile().string() + "--创建进入"));
    EXPECT_TRUE(store->GetAllKey().empty());
}

TEST_F(UserFileDataTest, FirstReadOfAnUnknownKeyKeepsTheDefault) {
    auto store = UserFileData::GetInstance();
    EXPECT_EQ(store->GetIntForKey("coins", 5), 5);
    EXPECT_TRUE(store->IsDirty());
    store->SaveFile();
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\ncoins#5\r\nend#endData");
}

TEST_F(UserFileDataTest, PreferencesAreTheOlderSourceForKeysTheFileLacks) {
    engine::Preferences::instance().setInt("lives", 4);
    engine::Preferences::instance().setInt("sound", 0);
    engine::Preferences::instance().setString("name", "Ann");
    auto store = reopenStore();
    EXPECT_EQ(store->GetIntForKey("lives", 0), 4);
    EXPECT_FALSE(store->GetBoolForKey("sound", true));
    EXPECT_EQ(store->GetStringForKey("name", ""), "Ann");
    store->SaveFile();
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\nlives#4\r\nsound#False\r\nname#Ann\r\nend#endData");
}

struct TypedCase {
    const char* name;
    const char* stored;
    int intValue;     // GetIntForKey(key, -1)
    float floatValue; // GetFloatForKey(key, -1)
    bool boolValue;   // GetBoolForKey(key, false)
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name << " (\"" << c.stored << "\")";
}

class TypedGetterTest : public datatest::TempDataFolder, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedGetterTest, ParsesTheFileTextOrFallsBackWithoutWritingBack) {
    writeAll(mainFile(), std::string("start#startData\r\nk#") + GetParam().stored + "\r\nend#endData");
    auto store = reopenStore();
    EXPECT_EQ(store->GetIntForKey("k", -1), GetParam().intValue);
    EXPECT_FLOAT_EQ(store->GetFloatForKey("k", -1.0f), GetParam().floatValue);
    EXPECT_EQ(store->GetBoolForKey("k", false), GetParam().boolValue);
    EXPECT_EQ(store->GetStringForKey("k", ""), GetParam().stored);
    EXPECT_FALSE(store->IsDirty());
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedGetterTest,
                         ::testing::Values(TypedCase{"Int", "12", 12, 12.0f, false},
                                           TypedCase{"SignAndSpaces", " -7 ", -7, -7.0f, false},
                                           TypedCase{"TrailingLetters", "12a", -1, -1.0f, false},
                                           TypedCase{"Float", "1.5", -1, 1.5f, false},
                                           TypedCase{"TrueAnyCase", "tRuE", -1, -1.0f, true},
                                           TypedCase{"False", "False", -1, -1.0f, false},
                                           TypedCase{"Word", "abc", -1, -1.0f, false}),
                         testsupport::CaseName{});

TEST_F(UserFileDataTest, TypedSettersMirrorIntoPreferencesButTextDoesNot) {
    auto store = UserFileData::GetInstance();
    store->SetIntForKey("i", 42);
    store->SetFloatForKey("f", 0.25f);
    store->SetBoolForKey("b", true);
    store->SetStringForKey("s", std::string("text"));
    auto& prefs = engine::Preferences::instance();
    EXPECT_EQ(prefs.getInt("i"), 42);
    EXPECT_FLOAT_EQ(prefs.getFloat("f"), 0.25f);
    EXPECT_EQ(prefs.getInt("b"), 1);
    EXPECT_FALSE(prefs.hasKey("s"));
    store->SaveFile();
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\ni#42\r\nf#0.25\r\nb#True\r\ns#text\r\nend#endData");
}

TEST_F(UserFileDataTest, NullTextChangesNothingAndEmptyTextDoesNotSurviveARestart) {
    auto store = UserFileData::GetInstance();
    store->SetStringForKey("k", std::nullopt);
    EXPECT_FALSE(store->IsDirty());
    EXPECT_TRUE(store->GetAllKey().empty());
    store->SetStringForKey("k", std::string());
    EXPECT_EQ(store->GetAllKey(), std::vector<std::string>{"k"});
    store->SaveFile();
    EXPECT_TRUE(reopenStore()->GetAllKey().empty());
}

TEST_F(UserFileDataTest, ValueWithHashReadsBackAsItsFirstPart) {
    auto store = UserFileData::GetInstance();
    store->SetStringForKey("k", std::string("left#right"));
    store->SaveFile();
    EXPECT_EQ(reopenStore()->GetStringForKey("k", ""), "left");
}

TEST_F(UserFileDataTest, DeleteForKeyMarksDirtyOnlyWhenTheKeyWasThere) {
    writeAll(mainFile(), "start#startData\r\nk#v\r\nend#endData");
    engine::Preferences::instance().setInt("k", 1);
    auto store = reopenStore();
    store->DeleteForKey("absent");
    EXPECT_FALSE(store->IsDirty());
    store->DeleteForKey("k");
    EXPECT_TRUE(store->IsDirty());
    EXPECT_FALSE(engine::Preferences::instance().hasKey("k"));
    EXPECT_TRUE(store->GetAllKey().empty());
}

TEST_F(UserFileDataTest, DeleteFileGivesAFreshStoreWhileOldHoldersKeepTheirMap) {
    auto old = UserFileData::GetInstance();
    old->SetStringForKey("k", std::string("v"));
    old->SaveFile();
    old->DeleteFile();
    EXPECT_FALSE(std::filesystem::exists(mainFile()));
    auto fresh = UserFileData::GetInstance();
    EXPECT_NE(fresh, old);
    EXPECT_TRUE(fresh->GetAllKey().empty());
    EXPECT_EQ(old->GetStringForKey("k", ""), "v");
}

TEST_F(UserFileDataTest, ReInitForgetsPreferencesOfItsKeysAndReloadsTheFile) {
    auto store = UserFileData::GetInstance();
    store->SetIntForKey("lives", 2);
    store->SaveFile();
    store->SetIntForKey("unsaved", 9);
    store->ReInit();
    EXPECT_FALSE(engine::Preferences::instance().hasKey("lives"));
    EXPECT_FALSE(engine::Preferences::instance().hasKey("unsaved"));
    auto reloaded = UserFileData::GetInstance();
    EXPECT_NE(reloaded, store);
    EXPECT_EQ(reloaded->GetAllKey(), std::vector<std::string>{"lives"});
    EXPECT_EQ(reloaded->GetIntForKey("lives", 0), 2);
}

TEST_F(UserFileDataTest, HandWrittenFileLoads) {
    writeAll(mainFile(),
             "start#startData\r\nGameAllDataAsset#{\"_playerDataAsset\":{}}\r\nname#Ёж\r\nend#endData");
    auto store = reopenStore();
    EXPECT_EQ(store->GetAllKey(), (std::vector<std::string>{"GameAllDataAsset", "name"}));
    EXPECT_EQ(store->GetStringForKey("name", ""), "Ёж");
}

TEST_F(UserFileDataTest, SavingTwiceWritesTheSameFile) {
    auto store = UserFileData::GetInstance();
    store->SetStringForKey("k", std::string("v"));
    store->SaveFile();
    const std::string first = readAll(mainFile());
    store->SaveFile();
    EXPECT_EQ(readAll(mainFile()), first);
}

TEST_F(UserFileDataTest, FileWithoutMarkersIsKeptAsideBeforeItCanBeOverwritten) {
    const std::string damaged = "start#startData\r\nGameAllDataAsset#{\"_playerDataAsset\":{\"playerTips";
    writeAll(mainFile(), damaged);
    engine::LogCapture capture;
    auto store = reopenStore();
    EXPECT_TRUE(store->GetAllKey().empty());
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind("userdatar-unreadable-", 0) == 0) {
            kept.push_back(entry.path());
        }
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readAll(kept[0]), damaged);
    EXPECT_TRUE(capture.contains(kept[0].string(), engine::LogLevel::Warning));
}

TEST_F(UserFileDataTest, StaleLongerTemporaryFileDoesNotBreakTheNextSave) {
    writeAll(tmpFile(), std::string(4096, 'x') + "\r\nend#endData");
    auto store = UserFileData::GetInstance();
    store->SetStringForKey("k", std::string("v"));
    store->SaveFile();
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\nk#v\r\nend#endData");
    EXPECT_FALSE(std::filesystem::exists(tmpFile()));
}

TEST_F(UserFileDataTest, DamagedNonAsciiCharacterFailsVerificationAndKeepsThePreviousSave) {
    auto store = UserFileData::GetInstance();
    store->SetStringForKey("name", std::string("é"));
    store->SaveFile();
    const std::string previous = readAll(mainFile());
    store->SetStringForKey("name", std::string("ö"));
    // A byte flipped on the way to the disk turns "ö" into "ô": both were "?" to an ASCII hash.
    UserFileData::SetSaveStepObserver([this](SaveStep step) {
        if (step == SaveStep::TemporaryWritten) {
            std::string bytes = readAll(tmpFile());
            bytes.replace(bytes.find("ö"), std::string("ö").size(), "ô");
            writeAll(tmpFile(), bytes);
        }
    });
    engine::LogCapture capture;
    store->SaveFile();
    EXPECT_EQ(readAll(mainFile()), previous);
    EXPECT_TRUE(std::filesystem::exists(tmpFile()));
    EXPECT_TRUE(capture.contains("does not read back the same", engine::LogLevel::Error));
}

struct FailureCase {
    const char* name;
    void (*breakDisk)(const std::filesystem::path& tmp);
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedSaveTest : public datatest::TempDataFolder, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedSaveTest, IsLoggedAndLeavesThePreviousSave) {
    auto store = UserFileData::GetInstance();
    store->SetStringForKey("k", std::string("old"));
    store->SaveFile();
    GetParam().breakDisk(tmpFile());
    store->SetStringForKey("k", std::string("new"));
    engine::LogCapture capture;
    store->SaveFile();
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\nk#old\r\nend#endData");
    EXPECT_FALSE(capture.lines().empty());
    EXPECT_EQ(capture.lines().back().first, engine::LogLevel::Error);
    EXPECT_EQ(store->GetStringForKey("k", ""), "new");
}

INSTANTIATE_TEST_SUITE_P(Disks, FailedSaveTest,
                         ::testing::Values(FailureCase{"TemporaryNameTakenByAFolder",
                                                       [](const std::filesystem::path& tmp) {
                                                           std::filesystem::create_directories(tmp /
                                                                                               "inside");
                                                       }},
                                           FailureCase{"DiskFull",
                                                       [](const std::filesystem::path& tmp) {
                                                           std::filesystem::create_symlink("/dev/full", tmp);
                                                       }}),
                         testsupport::CaseName{});

TEST_F(UserFileDataTest, FailedReplaceOfTheMainFileIsLogged) {
    std::filesystem::create_directories(mainFile() / "inside");
    auto store = reopenStore();
    store->SetStringForKey("k", std::string("v"));
    engine::LogCapture capture;
    store->SaveFile();
    EXPECT_TRUE(capture.contains("cannot replace the save file", engine::LogLevel::Error));
    EXPECT_TRUE(std::filesystem::is_directory(mainFile()));
}

struct CrashCase {
    const char* name;
    SaveStep stopAfter;
    bool newTreeLoads;
};

void PrintTo(const CrashCase& c, std::ostream* os) {
    *os << c.name;
}

class CrashDuringSaveTest : public datatest::TempDataFolder,
                            public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashDuringSaveTest, NextStartLoadsThePreviousOrTheNewSaveNeverABrokenOne) {
    auto store = UserFileData::GetInstance();
    store->SetStringForKey("GameAllDataAsset", std::string("{\"round\":1}"));
    store->SaveFile();
    const SaveStep stopAfter = GetParam().stopAfter;
    EXPECT_EXIT(
        {
            UserFileData::SetSaveStepObserver([stopAfter](SaveStep step) {
                if (step == stopAfter) {
                    std::_Exit(3);
                }
            });
            store->SetStringForKey("GameAllDataAsset", std::string("{\"round\":2}"));
            store->SaveFile();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(3), "");
    const std::string loaded = reopenStore()->GetStringForKey("GameAllDataAsset", "");
    EXPECT_EQ(loaded, GetParam().newTreeLoads ? "{\"round\":2}" : "{\"round\":1}");
    // Whatever the crash left, the next save completes and cleans up.
    auto next = reopenStore();
    next->SetStringForKey("GameAllDataAsset", std::string("{\"round\":3}"));
    next->SaveFile();
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\nGameAllDataAsset#{\"round\":3}\r\nend#endData");
    EXPECT_FALSE(std::filesystem::exists(tmpFile()));
}

INSTANTIATE_TEST_SUITE_P(Steps, CrashDuringSaveTest,
                         ::testing::Values(CrashCase{"AfterTemporaryWritten", SaveStep::TemporaryWritten,
                                                     false},
                                           CrashCase{"AfterVerified", SaveStep::Verified, false},
                                           CrashCase{"AfterRenamed", SaveStep::Renamed, true}),
                         testsupport::CaseName{});

TEST_F(UserFileDataTest, WriterLoopSavesAChangeOnItsOwn) {
    auto store = std::make_shared<UserFileData>();
    store->StartWriterThread();
    store->SetStringForKey("k", std::string("background"));
    const std::string expected = "start#startData\r\nk#background\r\nend#endData";
    for (int i = 0; i < 200 && readAll(mainFile()) != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(readAll(mainFile()), expected);
    EXPECT_FALSE(store->IsDirty());
}

} // namespace
