/*
 * Exercises NewFile, replaceFile and FolderLock on a real temporary folder with two parts:
 * inside_, where writes belong, and outside_, which must stay untouched. Links, FIFOs and folders
 * are put in the way, and the tests then look at the disk: what kind of file stands at the name,
 * what it holds and what is left beside it. A NewFile is created, written, then kept under its
 * name or renamed with keepAs; in replace mode one dropped before that leaves nothing behind.
 */
#include "engine/platform/NewFile.h"

#include "engine/platform/FolderLock.h"
#include "engine/platform/Log.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

namespace fs = std::filesystem;
using engine::storage::Fault;
using engine::storage::NewFile;

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// instead of throwing.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeAll(const fs::path& file, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, so a read that
    // follows sees the bytes.
    std::ofstream(file, std::ios::binary) << bytes;
}

class NewFileTest : public ::testing::Test {
protected:
    // Must stay above the two paths, which are built from it: members are initialised in the order
    // they are declared.
    testsupport::TempFolder scratch_{"diff-newfile"};
    fs::path inside_ = scratch_ / "data";
    fs::path outside_ = scratch_ / "outside";

    void SetUp() override {
        fs::create_directories(inside_);
        fs::create_directories(outside_);
    }
};

/// What stands at the name (or on the way to it) before a write, planted by someone else.
struct Planted {
    const char* name;
    const char* relative;
    NewFile::Mode mode;
    /// Plants the obstacle; `inside` is the data folder, `outside` a folder beyond it.
    void (*plant)(const fs::path& inside, const fs::path& outside);
    /// The regular file the write must end in, relative to the data folder.
    const char* lands;
};

// The lambdas capture nothing, which lets them convert to the plain function pointer in Planted.
const Planted kPlanted[] = {
    {"LinkToAnOutsideFile", "catalog.json.tmp", NewFile::Mode::Replace,
     [](const fs::path& in, const fs::path& out) {
         fs::create_symlink(out / "victim", in / "catalog.json.tmp");
     },
     "catalog.json.tmp"},
    {"DanglingLink", "catalog.hash.tmp", NewFile::Mode::Replace,
     [](const fs::path& in, const fs::path& out) {
         // The target does not exist. Opening a dangling link for creation would make the target,
         // here a new file outside the data folder.
         fs::create_symlink(out / "new", in / "catalog.hash.tmp");
     },
     "catalog.hash.tmp"},
    {"LinkAtAFolderOnTheWay", "files/levels/a.part-0.tmp", NewFile::Mode::Replace,
     [](const fs::path& in, const fs::path& out) {
         fs::create_directories(in / "files");
         // The link stands at a parent folder, not at the last name, so checking the last name
         // alone would miss it: the file would land in outside_.
         fs::create_directory_symlink(out, in / "files" / "levels");
     },
     "files/levels/a.part-0.tmp"},
    {"LinkAtAnAppendedFile", "analytics.jsonl", NewFile::Mode::Append,
     [](const fs::path& in, const fs::path& out) {
         fs::create_symlink(out / "victim", in / "analytics.jsonl");
     },
     "analytics.jsonl"},
    {"DanglingLinkAtAnAppendedFile", "analytics.jsonl", NewFile::Mode::Append,
     [](const fs::path& in, const fs::path& out) { fs::create_symlink(out / "new", in / "analytics.jsonl"); },
     "analytics.jsonl"},
    {"FifoAtAnAppendedFile", "analytics.jsonl", NewFile::Mode::Append,
     [](const fs::path& in, const fs::path&) {
         // Opening a FIFO for writing normally blocks until a reader comes, so a write that opened
         // this name as it stands could hang. A failed ASSERT here leaves only the lambda, not the
         // test.
         ASSERT_EQ(::mkfifo((in / "analytics.jsonl").c_str(), 0644), 0);
     },
     "analytics.jsonl"},
    {"FifoAtAReplacedFile", "userdataTmpr.dat", NewFile::Mode::Replace,
     [](const fs::path& in, const fs::path&) {
         ASSERT_EQ(::mkfifo((in / "userdataTmpr.dat").c_str(), 0644), 0);
     },
     "userdataTmpr.dat"},
};

class NewFilePlantedTest : public NewFileTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(NewFilePlantedTest, WritesANewRegularFileInsideAndLeavesTheOutsideAlone) {
    // Written before the obstacle is planted, so a link to it leads to a real file whose contents
    // can show a stray write.
    writeAll(outside_ / "victim", "precious");
    GetParam().plant(inside_, outside_);

    NewFile file = NewFile::create(inside_, GetParam().relative, GetParam().mode);
    ASSERT_TRUE(file.ok()) << file.result().text;
    ASSERT_TRUE(file.write("written"));
    ASSERT_TRUE(file.keep());

    const fs::path landed = inside_ / GetParam().lands;
    // symlink_status looks at the name itself. Following it would let a link to a regular file
    // pass as one.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(landed)));
    EXPECT_EQ(readAll(landed), "written");
    EXPECT_EQ(readAll(outside_ / "victim"), "precious");
    EXPECT_FALSE(fs::exists(outside_ / "new"));
    EXPECT_FALSE(fs::exists(outside_ / "a.part-0.tmp"));
}

INSTANTIATE_TEST_SUITE_P(Cases, NewFilePlantedTest, ::testing::ValuesIn(kPlanted),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(NewFileTest, AppendKeepsARegularFileAndAddsToIt) {
    writeAll(inside_ / "analytics.jsonl", "one\n");
    NewFile file = NewFile::create(inside_, "analytics.jsonl", NewFile::Mode::Append);
    ASSERT_TRUE(file.write("two\n") && file.keep());
    EXPECT_EQ(readAll(inside_ / "analytics.jsonl"), "one\ntwo\n");
}

TEST_F(NewFileTest, ANameThatLeavesTheFolderIsRefusedAndNothingIsWritten) {
    // The names climb out at once, start from the root, climb out after entering a subfolder, and
    // name nothing at all. A refused NewFile can still be called: write returns false.
    for (const char* relative : {"../outside/victim", "/tmp/victim", "files/../../outside/victim", ""}) {
        NewFile file = NewFile::create(inside_, relative);
        EXPECT_FALSE(file.ok()) << relative;
        EXPECT_EQ(file.result().fault, Fault::NameRefused) << relative;
        EXPECT_FALSE(file.write("x"));
    }
    EXPECT_FALSE(fs::exists(outside_ / "victim"));
}

TEST_F(NewFileTest, AReplacedFileNotKeptIsRemovedAndKeepAsRenamesItInItsFolder) {
    {
        // Leaves its scope without keep, as an abandoned write would, and its destructor removes
        // the file. The files folder does not exist yet, so create has to make it on the way.
        NewFile file = NewFile::create(inside_, "files/a.part-1.tmp");
        ASSERT_TRUE(file.write("half"));
    }
    EXPECT_FALSE(fs::exists(inside_ / "files" / "a.part-1.tmp"));

    NewFile file = NewFile::create(inside_, "files/a.part-2.tmp");
    // keepAs takes a bare name and stays in the file's own folder: files/a.part-2.tmp becomes
    // files/a, not a in the data folder.
    ASSERT_TRUE(file.write("whole") && file.sync() && file.keepAs("a"));
    EXPECT_EQ(readAll(inside_ / "files" / "a"), "whole");
    EXPECT_FALSE(fs::exists(inside_ / "files" / "a.part-2.tmp"));
}

TEST_F(NewFileTest, ReplaceFileLeavesThePreviousFileWhenTheNewOneCannotBeWritten) {
    writeAll(inside_ / "prefs.json", "old");
    ASSERT_TRUE(engine::storage::replaceFile(inside_, "prefs.json", "new").ok());
    EXPECT_EQ(readAll(inside_ / "prefs.json"), "new");
    EXPECT_FALSE(fs::exists(inside_ / "prefs.json.tmp"));

    // A folder where the temporary file would go cannot be cleared.
    fs::create_directory(inside_ / "prefs.json.tmp");
    // The new text goes to prefs.json.tmp first, so a failure there comes before prefs.json is
    // touched and the text of the earlier replacement stays.
    const auto result = engine::storage::replaceFile(inside_, "prefs.json", "newer");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.fault, Fault::Blocked);
    EXPECT_EQ(readAll(inside_ / "prefs.json"), "new");
}

/// Holds the process's file-size limit low (and SIGXFSZ ignored, so a write past it fails
/// with EFBIG instead of ending the process), as a full device would; restores both.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous_;
        // Lowers only the soft limit. An unprivileged process may raise that again up to the hard
        // limit, but could not bring back a lowered hard limit.
        limited.rlim_cur = bytes;
        applied_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    // The limit goes back before the handler, so SIGXFSZ stays ignored for as long as the low
    // limit holds.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, handler_);
    }
    bool applied() const { return applied_; }

private:
    rlimit previous_{};
    void (*handler_)(int) = nullptr;
    bool applied_ = false;
};

TEST_F(NewFileTest, AWriteTheDeviceRefusesIsAFullFaultAndLeavesNoPartialFile) {
    writeAll(inside_ / "prefs.json", "old");
    // Lives outside the block so that the checks run after the limit is lifted. The limit covers
    // every regular file the process writes, a redirected test log included.
    engine::storage::Result result;
    {
        FileSizeLimit limit(4096);
        if (!limit.applied()) {
            GTEST_SKIP() << "cannot lower the file-size limit here";
        }
        // 64 KiB against a limit of 4 KiB, so the write cannot complete.
        result = engine::storage::replaceFile(inside_, "prefs.json", std::string(64 * 1024, 'x'));
    }
    EXPECT_EQ(result.fault, Fault::Full) << result.text;
    EXPECT_EQ(readAll(inside_ / "prefs.json"), "old");
    EXPECT_FALSE(fs::exists(inside_ / "prefs.json.tmp"));
}

// Two games on one data folder: the second waits for the first's lock and, while it is held,
// does not take the folder; once the first is gone, the next takes it.
TEST_F(NewFileTest, AFolderLockIsHeldByOneHolderAtATime) {
    auto first = engine::storage::FolderLock::acquire(inside_, 0.0);
    ASSERT_TRUE(first);
    engine::LogCapture log;
    // Both holders live in this one process, so a lock that conflicts only between processes would
    // wrongly be granted here.
    EXPECT_FALSE(engine::storage::FolderLock::acquire(inside_, 0.2));
    EXPECT_TRUE(log.contains("another game is running on the data folder " + inside_.string(),
                             engine::LogLevel::Error));
    first.reset();
    EXPECT_TRUE(engine::storage::FolderLock::acquire(inside_, 0.0));
}

TEST_F(NewFileTest, AFolderLockThroughAPlantedLinkLocksItsOwnFile) {
    fs::create_symlink(outside_ / "victim", inside_ / ".lock");
    writeAll(outside_ / "victim", "precious");
    // Locking through the link would put the lock on the victim. The lock must end on a regular
    // file of its own at .lock, with the victim's text unchanged.
    auto lock = engine::storage::FolderLock::acquire(inside_, 0.0);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(inside_ / ".lock")));
    EXPECT_EQ(readAll(outside_ / "victim"), "precious");
}

} // namespace
