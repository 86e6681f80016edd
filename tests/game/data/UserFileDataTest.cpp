/*
 * Drives the key/value store behind the save file, whose text is `key#value` lines joined by CR LF
 * between a start and an end marker. The tests plant or save a file in a temporary data folder,
 * then compare exact bytes, the store's keys and dirty flag, the preferences and the log. The
 * later ones break something on purpose, such as the file's text, its type, the disk or the
 * process in mid-save, and require that earlier progress or the planted file stays. The data
 * folder, the preferences and the save step observer are shared by the whole process, so order
 * matters: whatever a load should see is planted before the store is opened.
 */
#include "CaseNames.h"
#include "TempDataFolder.h"
#include "TempFolder.h"

#include "game/data/UserFileData.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using VantyrGame::UserFileData;
using SaveStep = UserFileData::SaveStep;

class UserFileDataTest : public datatest::TempDataFolder {};

TEST_F(UserFileDataTest, FreshInstallSavesAnEmptyEntryThatTheNextLoadSkips) {
    auto store = UserFileData::GetInstance();
    EXPECT_TRUE(store->GetAllKey().empty());
    // A read of an unknown key is also a write: it stores the default, so the key shows up in
    // GetAllKey straight after.
    EXPECT_EQ(store->GetStringForKey("GameAllDataAsset", ""), "");
    EXPECT_EQ(store->GetAllKey(), std::vector<std::string>{"GameAllDataAsset"});
    store->SaveFile();
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\nGameAllDataAsset#\r\nend#endData");
    EXPECT_FALSE(std::filesystem::exists(tmpFile()));
    // The line `GameAllDataAsset#` has no value, and the load drops such a line instead of making
    // a key with empty text.
    EXPECT_TRUE(reopenStore()->GetAllKey().empty());
}

// The store is the data folder's: after the folder changes, saves go to the new folder's file
// and never into the one read before.
TEST_F(UserFileDataTest, ANewDataFolderGetsAStoreOfItsOwn) {
    auto first = UserFileData::GetInstance();
    first->SetStringForKey("where", "first");
    first->SaveFile();
    const testsupport::TempFolder other("diffdata-other");
    engine::paths::setDataFolder(other.path());
    auto second = UserFileData::GetInstance();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetStringForKey("where", ""), "");
    second->SetStringForKey("where", "second");
    second->SaveFile();
    EXPECT_EQ(readAll(other / UserFileData::fileName), "start#startData\r\nwhere#second\r\nend#endData");
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\nwhere#first\r\nend#endData");
    // Back to the fixture's folder while `other` still exists. "first" was saved before the
    // switch, so the old value must come back however this store is obtained.
    engine::paths::setDataFolder(dir);
    EXPECT_EQ(UserFileData::GetInstance()->GetStringForKey("where", ""), "first");
}

TEST_F(UserFileDataTest, MissingFileIsLoggedAndStartsWithOnlyStart) {
    // The capture has to live before the store is reopened, because the message is logged during
    // the load.
    engine::LogCapture capture;
    auto store = reopenStore();
    // The spelling is part of the expected text, so the log message and this line can only change
    // together.
    EXPECT_TRUE(capture.contains("loadFileToStrinig : NO FIEL:" + mainFile().string() + "--创建进入"));
    EXPECT_TRUE(store->GetAllKey().empty());
}

TEST_F(UserFileDataTest, FirstReadOfAnUnknownKeyKeepsTheDefault) {
    auto store = UserFileData::GetInstance();
    EXPECT_EQ(store->GetIntForKey("coins", 5), 5);
    // The stored default counts as a change, which is why the next save writes `coins#5` although
    // no setter was called.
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
    // The stored 0 wins over the default of true: a bool is kept in the preferences as an int, and
    // only a key that is missing there too falls back to the default.
    EXPECT_FALSE(store->GetBoolForKey("sound", true));
    EXPECT_EQ(store->GetStringForKey("name", ""), "Ann");
    store->SaveFile();
    // Values found in the preferences are taken over into the store by the read, so the save moves
    // them to the file, with the bool now spelt `False`.
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\nlives#4\r\nsound#False\r\nname#Ann\r\nend#endData");
}

// One stored text and what each typed getter makes of it. The defaults given in the field notes
// are what a getter returns when the text does not parse as its type.
struct TypedCase {
    const char* name;
    const char* stored;
    int intValue;     // GetIntForKey(key, -1)
    float floatValue; // GetFloatForKey(key, -1)
    bool boolValue;   // GetBoolForKey(key, false)
};

// GoogleTest finds this overload through the argument's type and uses it to name the case in a
// failure message instead of dumping the struct's bytes.
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name << " (\"" << c.stored << "\")";
}

class TypedGetterTest : public datatest::TempDataFolder, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedGetterTest, ParsesTheFileTextOrFallsBackWithoutWritingBack) {
    // The file is written by hand, not through a setter, so no preference of the same key exists
    // that could answer in place of the text.
    writeAll(mainFile(), std::string("start#startData\r\nk#") + GetParam().stored + "\r\nend#endData");
    auto store = reopenStore();
    EXPECT_EQ(store->GetIntForKey("k", -1), GetParam().intValue);
    EXPECT_FLOAT_EQ(store->GetFloatForKey("k", -1.0f), GetParam().floatValue);
    EXPECT_EQ(store->GetBoolForKey("k", false), GetParam().boolValue);
    // The text getter returns the value untouched: " -7 " keeps the spaces that the number getters
    // skip.
    EXPECT_EQ(store->GetStringForKey("k", ""), GetParam().stored);
    // A present key whose text does not parse yields the default but keeps its text. That differs
    // from an absent key, where the default is stored and the store turns dirty.
    EXPECT_FALSE(store->IsDirty());
}

// The whole text must parse: "12a" gives -1, not 12, and "1.5" gives -1 as an int but 1.5 as a
// float. "12" is no bool, so it reads as the default false.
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
    // The same bool has two forms: 1 in the preferences and `True` in the file.
    EXPECT_EQ(prefs.getInt("b"), 1);
    EXPECT_FALSE(prefs.hasKey("s"));
    store->SaveFile();
    // The lines follow the order of the setter calls (i, f, b, s), not the alphabet, so a map that
    // sorts its keys would break this.
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\ni#42\r\nf#0.25\r\nb#True\r\ns#text\r\nend#endData");
}

TEST_F(UserFileDataTest, NullTextChangesNothingAndEmptyTextDoesNotSurviveARestart) {
    auto store = UserFileData::GetInstance();
    // No value at all is ignored: it neither makes a key nor marks the store dirty, unlike the
    // empty string below, which does make a key.
    store->SetStringForKey("k", std::nullopt);
    EXPECT_FALSE(store->IsDirty());
    EXPECT_TRUE(store->GetAllKey().empty());
    store->SetStringForKey("k", std::string());
    EXPECT_EQ(store->GetAllKey(), std::vector<std::string>{"k"});
    store->SaveFile();
    // The key is lost at the load, since a line without a value is skipped there.
    EXPECT_TRUE(reopenStore()->GetAllKey().empty());
}

TEST_F(UserFileDataTest, ValueWithHashReadsBackAsItsFirstPart) {
    auto store = UserFileData::GetInstance();
    // `#` also separates key from value, so a value with its own `#` is cut there once it has been
    // through the file. A caller that needs the whole text has to escape it first.
    store->SetStringForKey("k", std::string("left#right"));
    store->SaveFile();
    EXPECT_EQ(reopenStore()->GetStringForKey("k", ""), "left");
}

TEST_F(UserFileDataTest, DeleteForKeyMarksDirtyOnlyWhenTheKeyWasThere) {
    writeAll(mainFile(), "start#startData\r\nk#v\r\nend#endData");
    // The same key is put in the preferences too, because a delete that left it there would let
    // the next read bring the value back.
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
    // The old store still answers from its own memory; deleting the file does not clear the map of
    // those who hold it.
    EXPECT_EQ(old->GetStringForKey("k", ""), "v");
}

TEST_F(UserFileDataTest, ReInitForgetsPreferencesOfItsKeysAndReloadsTheFile) {
    auto store = UserFileData::GetInstance();
    store->SetIntForKey("lives", 2);
    store->SaveFile();
    // Set after the save, so it exists only in memory and, through the typed setter, in the
    // preferences.
    store->SetIntForKey("unsaved", 9);
    store->ReInit();
    EXPECT_FALSE(engine::Preferences::instance().hasKey("lives"));
    // If this preference survived, a later read of `unsaved` would find it as the older source and
    // revive a value that ReInit had dropped.
    EXPECT_FALSE(engine::Preferences::instance().hasKey("unsaved"));
    auto reloaded = UserFileData::GetInstance();
    EXPECT_NE(reloaded, store);
    EXPECT_EQ(reloaded->GetAllKey(), std::vector<std::string>{"lives"});
    // With the preference gone, the 2 can only come from the file.
    EXPECT_EQ(reloaded->GetIntForKey("lives", 0), 2);
}

TEST_F(UserFileDataTest, HandWrittenFileLoads) {
    // The value holds JSON with quotes, colons and braces, and a later one holds text beyond
    // ASCII; only `#` and the line end divide the file.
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
    // Cut off in the middle of the JSON with no end marker, as a write that stopped halfway would
    // leave it.
    const std::string damaged = "start#startData\r\nGameAllDataAsset#{\"_playerDataAsset\":{\"playerTips";
    writeAll(mainFile(), damaged);
    engine::LogCapture capture;
    auto store = reopenStore();
    EXPECT_TRUE(store->GetAllKey().empty());
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // `rfind(prefix, 0) == 0` is true only when the name begins with the prefix; the rest of
        // the name is left open.
        if (entry.path().filename().string().rfind("userdatar-unreadable-", 0) == 0) {
            kept.push_back(entry.path());
        }
    }
    // An assertion that stops the test, because the lines below index `kept[0]`.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readAll(kept[0]), damaged);
    EXPECT_TRUE(capture.contains(kept[0].string(), engine::LogLevel::Warning));
}

TEST_F(UserFileDataTest, StaleLongerTemporaryFileDoesNotBreakTheNextSave) {
    // The leftover is far longer than the new save and ends in a valid end marker. Writing over it
    // without cutting it first would leave a file that still seems complete but carries the old
    // tail.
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
        // The observer runs inside SaveFile, after the temporary file is written and before it is
        // read back, so this change falls exactly between the two.
        if (step == SaveStep::TemporaryWritten) {
            std::string bytes = readAll(tmpFile());
            // Both letters take two bytes in UTF-8, so the length stays the same and only a
            // comparison of the content can notice the swap.
            bytes.replace(bytes.find("ö"), std::string("ö").size(), "ô");
            writeAll(tmpFile(), bytes);
        }
    });
    engine::LogCapture capture;
    store->SaveFile();
    EXPECT_EQ(readAll(mainFile()), previous);
    // The rejected temporary file stays on disk here, while a write that fails partway removes its
    // own.
    EXPECT_TRUE(std::filesystem::exists(tmpFile()));
    EXPECT_TRUE(capture.contains("does not read back the same", engine::LogLevel::Error));
}

// `breakDisk` is a plain function pointer, so a case can only be a lambda without captures and
// works from the path of the temporary file alone.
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
    // The first save has already moved its temporary file into place, so the name is free for the
    // fault to take.
    GetParam().breakDisk(tmpFile());
    store->SetStringForKey("k", std::string("new"));
    engine::LogCapture capture;
    store->SaveFile();
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\nk#old\r\nend#endData");
    EXPECT_FALSE(capture.lines().empty());
    EXPECT_EQ(capture.lines().back().first, engine::LogLevel::Error);
    // A failed save does not roll back memory: the new value stays in the store, so a later save
    // can still write it.
    EXPECT_EQ(store->GetStringForKey("k", ""), "new");
}

INSTANTIATE_TEST_SUITE_P(Disks, FailedSaveTest,
                         ::testing::Values(FailureCase{"TemporaryNameTakenByAFolder",
                                                       [](const std::filesystem::path& tmp) {
                                                           // The inner folder makes the outer one non-empty, so
                                                           // a plain remove of a stale temporary file cannot
                                                           // clear it away.
                                                           std::filesystem::create_directories(tmp /
                                                                                               "inside");
                                                       }}),
                         testsupport::CaseName{});

// Files may grow no larger than a few bytes while this lives: a write beyond fails as on a
// full disk (EFBIG), with the signal that would end the process ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // Ignored before the limit drops, so there is no moment in which an oversized write could
        // end the process.
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous_;
        // Only the soft limit is lowered. The hard limit keeps its value, so the destructor may
        // raise the soft one again without special rights.
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // Undoes the constructor in reverse: the limit goes up first and the signal gets its old
    // handler back last.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    // A copy would restore the limit and the handler a second time, perhaps while another limit is
    // in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};

TEST_F(UserFileDataTest, FullDiskLeavesNoPartialTemporaryFileAndThePreviousSave) {
    auto store = UserFileData::GetInstance();
    store->SetStringForKey("k", std::string("old"));
    store->SaveFile();
    // The file would need 17 bytes for the start line, 2 for `k#`, 8192 for the value, 2 for the
    // line end and 11 for the end marker: 8224 in all, far beyond the limit of 64.
    store->SetStringForKey("k", std::string(8192, 'n'));
    engine::LogCapture capture;
    {
        // The limit holds for every file the process writes, so its scope covers just this one
        // save.
        FileSizeLimit limit(64);
        store->SaveFile();
    }
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\nk#old\r\nend#endData");
    EXPECT_FALSE(std::filesystem::exists(tmpFile())) << "the partial temporary file is removed";
    EXPECT_TRUE(capture.contains("cannot write the save file", engine::LogLevel::Error));
    // The same store, without a new set, now writes the long value: the failed save neither lost
    // it nor marked it as saved.
    store->SaveFile();
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\nk#" + std::string(8192, 'n') + "\r\nend#endData");
}

TEST_F(UserFileDataTest, PlantedLinkAtTheTemporaryNameIsNotWrittenThrough) {
    // Lies beside the data folder, not in it, and takes its name from that folder so that tests do
    // not share it. The test removes it itself at the end.
    const auto outside = dir.parent_path() / (dir.filename().string() + "-outside.txt");
    writeAll(outside, "not the game's");
    std::filesystem::create_symlink(outside, tmpFile());
    auto store = UserFileData::GetInstance();
    store->SetStringForKey("k", std::string("v"));
    store->SaveFile();
    EXPECT_EQ(readAll(outside), "not the game's");
    // Renaming the planted link into place would also leave the outside text unchanged, but the
    // save would then be a link; this check rules that out.
    EXPECT_FALSE(std::filesystem::is_symlink(mainFile()));
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\nk#v\r\nend#endData");
    EXPECT_FALSE(std::filesystem::exists(tmpFile()));
    // `exists` follows links and calls a dangling one absent, so the name itself is checked as
    // well.
    EXPECT_FALSE(std::filesystem::is_symlink(tmpFile()));
    std::filesystem::remove(outside);
}

TEST_F(UserFileDataTest, FailedReplaceOfTheMainFileIsLogged) {
    // Opened before the folder is planted: a load that met the folder would move it aside and
    // leave the name free for the save.
    auto store = reopenStore();
    // A file cannot be renamed over a folder, so the save gets as far as its last step and fails
    // there.
    std::filesystem::create_directories(mainFile() / "inside");
    store->SetStringForKey("k", std::string("v"));
    engine::LogCapture capture;
    store->SaveFile();
    EXPECT_TRUE(capture.contains("cannot replace the save file", engine::LogLevel::Error));
    EXPECT_TRUE(std::filesystem::is_directory(mainFile() / "inside"));
}

// Lists the kept-aside files by name alone, without opening them, so a FIFO or an endless link in
// the folder cannot block the test. The order is unspecified; callers first assert that there is
// exactly one.
std::vector<std::filesystem::path> keptAside(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("userdatar-unreadable-", 0) == 0) {
            kept.push_back(entry.path());
        }
    }
    return kept;
}

// What stands at the save's name and cannot be read.
struct UnreadableFileCase {
    const char* name;
    bool needsPermissions; ///< only a process that permissions bind can see this fault
    void (*plant)(const std::filesystem::path& save);
};

void PrintTo(const UnreadableFileCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableSaveTest : public datatest::TempDataFolder,
                           public ::testing::WithParamInterface<UnreadableFileCase> {};

TEST_P(UnreadableSaveTest, IsMovedAsideBeforeTheNextSaveAndNeverOverwritten) {
    // Root reads a file whatever its mode, so the planted fault would not occur and the case would
    // fail for no reason.
    if (GetParam().needsPermissions && ::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind this process";
    }
    GetParam().plant(mainFile());
    engine::LogCapture capture;
    auto store = reopenStore();
    EXPECT_TRUE(store->GetAllKey().empty());
    // A save that could not be read counts as no content, the same as its keys being absent.
    EXPECT_FALSE(store->FileHadContent());
    const auto kept = keptAside(dir);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(capture.contains(kept[0].string(), engine::LogLevel::Warning));
    store->SetStringForKey("k", std::string("new player"));
    store->SaveFile();
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\nk#new player\r\nend#endData");
    // The move keeps the file's mode, so the case without permissions needs them back before its
    // content can be compared.
    std::filesystem::permissions(kept[0], std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    // The planted thing is either a folder or a file; each must still hold what was put into it.
    if (std::filesystem::is_directory(kept[0])) {
        EXPECT_TRUE(std::filesystem::exists(kept[0] / "progress"));
    } else {
        EXPECT_EQ(readAll(kept[0]), "start#startData\r\nGameAllDataAsset#{}\r\nend#endData");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSaveTest,
    ::testing::Values(UnreadableFileCase{"ReadError", false,
                                         [](const std::filesystem::path& save) {
                                             // Opening a folder works; reading it fails (EISDIR).
                                             std::filesystem::create_directories(save);
                                             // The unnamed stream closes at the end of the
                                             // statement, so the text is on disk before the store
                                             // looks.
                                             std::ofstream(save / "progress") << "kept";
                                         }},
                      UnreadableFileCase{"NoReadPermission", true,
                                         [](const std::filesystem::path& save) {
                                             std::ofstream(save) << "start#startData\r\nGameAllDataAsset#{}"
                                                                    "\r\nend#endData";
                                             // Taken away after the writing, since the file could
                                             // not be opened for it otherwise.
                                             std::filesystem::permissions(save, std::filesystem::perms::none);
                                         }}),
    testsupport::CaseName{});

// What stands at the save's name and is no save to read: read, it would block the start for
// good (a FIFO), never end (a link to /dev/zero) or fill the memory (a file of gigabytes).
struct NotASaveCase {
    const char* name;
    void (*plant)(const std::filesystem::path& save);
    // Judges the kept entry by its type, link target or size, never by reading it, as a read could
    // hang or run without end here as well.
    bool (*isKeptAsIs)(const std::filesystem::path& kept);
};

void PrintTo(const NotASaveCase& c, std::ostream* os) {
    *os << c.name;
}

class NotASaveFileTest : public datatest::TempDataFolder,
                         public ::testing::WithParamInterface<NotASaveCase> {};

TEST_P(NotASaveFileTest, IsKeptAsideUnreadAndTheNextSaveIsARegularFile) {
    GetParam().plant(mainFile());
    engine::LogCapture capture;
    auto store = reopenStore();
    EXPECT_TRUE(store->GetAllKey().empty());
    const auto kept = keptAside(dir);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(GetParam().isKeptAsIs(kept[0]));
    EXPECT_TRUE(capture.contains(kept[0].string(), engine::LogLevel::Warning));
    store->SetStringForKey("k", std::string("new player"));
    store->SaveFile();
    // `symlink_status` looks at the name itself; plain `status` would follow a link and could
    // report its target as a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(mainFile())));
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\nk#new player\r\nend#endData");
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotASaveFileTest,
    ::testing::Values(
        NotASaveCase{"Fifo",
                     [](const std::filesystem::path& save) { ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0); },
                     [](const std::filesystem::path& kept) { return std::filesystem::is_fifo(kept); }},
        NotASaveCase{
            "LinkToAnEndlessDevice",
            [](const std::filesystem::path& save) { std::filesystem::create_symlink("/dev/zero", save); },
            [](const std::filesystem::path& kept) {
                // Compares where the link points without opening the device behind it.
                return std::filesystem::read_symlink(kept) == "/dev/zero";
            }},
        NotASaveCase{"BeyondTheCeiling",
                     [](const std::filesystem::path& save) {
                         std::ofstream(save) << "start#startData\r\n";
                         // Grows the file to one byte past the ceiling without writing the
                         // content. It begins like a real save, so its size is what sets it apart.
                         std::filesystem::resize_file(save, UserFileData::maxFileBytes + 1);
                     },
                     [](const std::filesystem::path& kept) {
                         return std::filesystem::file_size(kept) ==
                                static_cast<std::uintmax_t>(UserFileData::maxFileBytes + 1);
                     }}),
    testsupport::CaseName{});

TEST_F(UserFileDataTest, UnreadableSaveThatCannotBeMovedAsideIsNeverOverwritten) {
    // A folder so deep that the save's own name fits the path limit but the longer name of
    // the kept-aside file does not: the move fails (ENAMETOOLONG), as on a read-only folder.
    std::filesystem::path deep = dir;
    // Each step adds a slash and a name of at most 200 characters, below the usual limit of 255
    // for one name. From a length of 3869, 191 are missing, so the name gets 192 characters and
    // the path ends at 3869 + 1 + 192 = 4062.
    while (deep.string().size() < 4060) {
        deep /= std::string(std::min<std::size_t>(200, 4060 - deep.string().size() + 1), 'd');
    }
    // Linux allows 4096 bytes for a path with its closing zero, so 4070 leaves 25 for a slash and
    // the save's name. A longer starting folder stops the test here.
    ASSERT_LE(deep.string().size(), 4070u);
    std::filesystem::create_directories(deep / UserFileData::fileName / "progress");
    engine::paths::setDataFolder(deep);
    engine::LogCapture capture;
    // Constructing the store already loads the file, so the failed move is logged at this point,
    // before any save.
    auto store = std::make_shared<UserFileData>();
    EXPECT_TRUE(capture.contains("cannot be kept aside", engine::LogLevel::Error));
    store->SetStringForKey("k", std::string("v"));
    // Tried twice because the refusal must last: a store that forgot it after the first error
    // would replace the player's data on the second save.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A capture for each attempt, so the error of the first cannot satisfy the check of the
        // second.
        engine::LogCapture save;
        store->SaveFile();
        EXPECT_TRUE(save.contains("is kept as it is and this progress is not saved", engine::LogLevel::Error))
            << "attempt " << attempt;
    }
    EXPECT_TRUE(std::filesystem::exists(deep / UserFileData::fileName / "progress"));
    // The save gives up before it writes anything, so not even a temporary file appears.
    EXPECT_FALSE(std::filesystem::exists(deep / UserFileData::fileNameTmp));
    engine::paths::setDataFolder(dir);
}

// `stopAfter` is the last step the dying process completes, and `newTreeLoads` tells whether the
// next start must see round 2 or still round 1.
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
    // The block runs in a child process. What it does to the disk remains, but its change to
    // `store` does not reach this process, where the value is still round 1.
    EXPECT_EXIT(
        {
            UserFileData::SetSaveStepObserver([stopAfter](SaveStep step) {
                if (step == stopAfter) {
                    // `_Exit` runs no destructors and flushes no streams, much like a crash. Code
                    // 3 proves the step was reached, as a save that ran to its end would leave
                    // with 0.
                    std::_Exit(3);
                }
            });
            store->SetStringForKey("GameAllDataAsset", std::string("{\"round\":2}"));
            store->SaveFile();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(3), "");
    // Reopened so that the answer comes from the disk; the store above would return round 1 from
    // memory in every case.
    const std::string loaded = reopenStore()->GetStringForKey("GameAllDataAsset", "");
    EXPECT_EQ(loaded, GetParam().newTreeLoads ? "{\"round\":2}" : "{\"round\":1}");
    // Whatever the crash left, the next save completes and cleans up.
    auto next = reopenStore();
    next->SetStringForKey("GameAllDataAsset", std::string("{\"round\":3}"));
    next->SaveFile();
    EXPECT_EQ(readAll(mainFile()), "start#startData\r\nGameAllDataAsset#{\"round\":3}\r\nend#endData");
    EXPECT_FALSE(std::filesystem::exists(tmpFile()));
}

// The rename is the turning point: before it the main file is still the old one, even with a
// verified temporary file beside it, and after it the new one is in place.
INSTANTIATE_TEST_SUITE_P(Steps, CrashDuringSaveTest,
                         ::testing::Values(CrashCase{"AfterTemporaryWritten", SaveStep::TemporaryWritten,
                                                     false},
                                           CrashCase{"AfterVerified", SaveStep::Verified, false},
                                           CrashCase{"AfterRenamed", SaveStep::Renamed, true}),
                         testsupport::CaseName{});

TEST_F(UserFileDataTest, WriterLoopSavesAChangeOnItsOwn) {
    // A store of its own, so the writer thread started here does not run on the instance that
    // other tests get.
    auto store = std::make_shared<UserFileData>();
    store->StartWriterThread();
    store->SetStringForKey("k", std::string("background"));
    const std::string expected = "start#startData\r\nk#background\r\nend#endData";
    // Polls for at most 200 × 50 ms, about 10 seconds, and stops as soon as the file matches, so
    // only a failing run takes the full time.
    for (int i = 0; i < 200 && readAll(mainFile()) != expected; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(readAll(mainFile()), expected);
    EXPECT_FALSE(store->IsDirty());
}

} // namespace
