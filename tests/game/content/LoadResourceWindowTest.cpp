/*
 * Opens the loading window on a level key and checks which way it takes: cached content goes
 * straight to the level, missing content is downloaded first, and a failure is logged and told to
 * the player. What the window hands over arrives at a RecordingLevel on another root of the same
 * scene. The open helper steps frames until the window has closed, so the checks after it see the
 * finished outcome in the log, the server's request counts and the window's load handle.
 */
#include "game/content/LoadResourceWindow.h"

#include "engine/tween/Tweens.h"

#include "CaseNames.h"
#include "ContentFixture.h"

namespace {

using contenttest::ContentTest;
using VantyrGame::Games::LevelTemplateReceiver;
using VantyrGame::Games::LoadResourceWindow;

// Stands in for the play window's level object: keeps every template it is handed, and takes
// it as a level unless told to refuse (as a template naming missing pictures is refused).
class RecordingLevel : public engine::Behaviour, public LevelTemplateReceiver {
public:
    // The template is recorded before the answer is given, so a refused one counts in started too.
    bool StartGame(const engine::AssetPtr& level) override {
        started.push_back(level);
        return accepts;
    }
    std::vector<engine::AssetPtr> started;
    bool accepts = true;
};

class LoadResourceWindowTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        engine::Node& root = scene_->createRoot("LoadResourceWindow");
        root.addChild("obj_Main");
        window_ = &root.add<LoadResourceWindow>();
        level_ = &scene_->createRoot("GameWindow").add<RecordingLevel>();
        // Initialising is waited for here, so a test can go offline or set a fault without
        // disturbing it.
        auto init = engine::AssetSystem::instance().initialize();
        ASSERT_TRUE(runUntil([&] { return init.isDone(); }));
    }
    void TearDown() override {
        // Fades still running are ended before the base teardown, so none is left over for the
        // next test.
        engine::Tweens::killAll();
        ContentTest::TearDown();
    }

    // A frame with the window's fades running (the frame step runs the tweens).
    void tick() { frame(); }
    // Returns true once the window has closed, whether or not a level was started, and false if it
    // is still open after ten seconds of wall-clock time. Callers assert on it, so a window that
    // hangs ends the test instead of blocking the run.
    bool open(const std::string& key) {
        window_->OpenWindow({key});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (window_->IsOpen()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            tick();
        }
        return true;
    }
    bool logged(const std::string& text) const { return log_.contains(text); }

    LoadResourceWindow* window_ = nullptr;
    RecordingLevel* level_ = nullptr;
};

TEST_F(LoadResourceWindowTest, CachedContentStartsWithoutADownload) {
    warmCache();
    ASSERT_TRUE(open("Level_1"));
    EXPECT_TRUE(logged("或者不需要下载!"));
    // No file request at all shows that the content came from the cache.
    EXPECT_EQ(server_.fileRequests(), 0);
    ASSERT_EQ(level_->started.size(), 1u);
    EXPECT_EQ(level_->started[0]->key, "Level_1");
    EXPECT_TRUE(level_->started[0]->tmpl != nullptr);
    EXPECT_FLOAT_EQ(window_->group->alpha(), 0.0f) << "it fades out before closing";
}

TEST_F(LoadResourceWindowTest, MissingContentIsDownloadedThenStarts) {
    ASSERT_TRUE(open("Level_2"));
    EXPECT_TRUE(logged("还有资源需要下载"));
    EXPECT_TRUE(logged("下载成功"));
    ASSERT_EQ(level_->started.size(), 1u);
    EXPECT_EQ(level_->started[0]->key, "Level_2");
    EXPECT_GE(server_.requests("levels/Level_2.json"), 1);
}

TEST_F(LoadResourceWindowTest, AKeyWithoutALocationStartsNothing) {
    // The window still closes for an unknown key; it logs the error and hands nothing to the
    // level.
    ASSERT_TRUE(open("Level_99"));
    EXPECT_TRUE(log_.contains("Level_99", engine::LogLevel::Error));
    EXPECT_TRUE(log_.contains("资源传输错误!", engine::LogLevel::Error));
    EXPECT_TRUE(level_->started.empty());
}

TEST_F(LoadResourceWindowTest, WithoutNetworkMissingContentIsNotDownloaded) {
    // The network goes away only after SetUp has initialised the asset system, so the window knows
    // the level and finds its files missing.
    engine::net::setForcedOffline(true);
    ASSERT_TRUE(open("Level_3"));
    EXPECT_TRUE(logged("还有资源需要下载"));
    // Offline, no download is even tried, so the line of a failed download must not appear. This
    // tells the case apart from AFailedDownloadStartsNothing.
    EXPECT_FALSE(logged("下载失败+：key:"));
    EXPECT_EQ(server_.fileRequests(), 0);
    EXPECT_TRUE(level_->started.empty());
}

TEST_F(LoadResourceWindowTest, WithoutNetworkCachedContentStillStarts) {
    // The cache has to be filled while the network is still there.
    warmCache();
    engine::net::setForcedOffline(true);
    ASSERT_TRUE(open("Level_3"));
    ASSERT_EQ(level_->started.size(), 1u);
}

TEST_F(LoadResourceWindowTest, AFailedDownloadStartsNothing) {
    server_.setFault("levels/Level_2.json", testsupport::Fault::Truncate);
    ASSERT_TRUE(open("Level_2"));
    EXPECT_TRUE(log_.contains("下载失败+：key:Level_2", engine::LogLevel::Error));
    EXPECT_TRUE(level_->started.empty());
}

// One way a download can go wrong, with the end of the log line that names the message shown to
// the player.
struct FailureCase {
    const char* name;
    testsupport::Fault fault;
    const char* told; ///< what the player is told
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelDownloadFailure : public LoadResourceWindowTest,
                             public ::testing::WithParamInterface<FailureCase> {};

// A trickle fails within the (shortened) speed window like any cut transfer; bytes that fail
// their check are no network fault and are not told as one.
TEST_P(LevelDownloadFailure, EndsTheLevelAndTellsThePlayerWhatWentWrong) {
    // The limits must be set before the window opens, or the trickle would be measured against the
    // usual ones and might outlast the ten seconds open waits.
    engine::DownloadLimits quick;
    quick.contentFile = {0, 200, 1, 5.0};
    engine::AssetSystem::instance().setDownloadLimits(quick);
    server_.setFault("levels/Level_2.json", GetParam().fault);
    ASSERT_TRUE(open("Level_2"));
    EXPECT_TRUE(log_.contains("下载失败+：key:Level_2", engine::LogLevel::Error));
    EXPECT_TRUE(logged(std::string("LoadResourceWindow: the player is told ") + GetParam().told));
    EXPECT_TRUE(level_->started.empty());
}

// Three faults are told as a missing connection, while wrong bytes and a file that never ends are
// told as content that could not be loaded. CaseName supplies the last part of each test's name.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelDownloadFailure,
    ::testing::Values(FailureCase{"cutOff", testsupport::Fault::Truncate, "there is no connection"},
                      FailureCase{"serverError", testsupport::Fault::ServerError, "there is no connection"},
                      FailureCase{"trickle", testsupport::Fault::Trickle, "there is no connection"},
                      FailureCase{"wrongBytes", testsupport::Fault::Corrupt,
                                  "the content could not be loaded"},
                      FailureCase{"endless", testsupport::Fault::Endless, "the content could not be loaded"}),
    testsupport::CaseName{});

// The picture's bytes match the catalog and are still no picture: no blank level, but the
// failed-download path, with the file dropped so the next try fetches it anew.
TEST_F(LoadResourceWindowTest, AnUndecodablePictureTakesTheFailedDownloadPath) {
    pack_.addFile("levels/Level_3_up.png", "not a picture at all");
    server_.publish(pack_);
    // A first start on this pack: no catalog of the earlier one in the cache.
    std::filesystem::remove_all(folder_ / "AssetCache");
    // SetUp has already initialised the asset system on the earlier pack, so it is reset and
    // initialised again before the window opens.
    resetAssets();
    auto init = engine::AssetSystem::instance().initialize();
    ASSERT_TRUE(runUntil([&] { return init.isDone(); }));
    ASSERT_TRUE(open("Level_3"));
    EXPECT_TRUE(log_.contains("下载失败+：key:Level_3", engine::LogLevel::Error));
    EXPECT_TRUE(log_.contains("levels/Level_3_up.png cannot be used and is dropped from the cache",
                              engine::LogLevel::Error));
    EXPECT_TRUE(logged("LoadResourceWindow: the player is told the content could not be loaded"));
    EXPECT_TRUE(level_->started.empty());
    EXPECT_FALSE(window_->hanler.valid()) << "a failed load is not held";
    EXPECT_FALSE(std::filesystem::exists(folder_ / "AssetCache" / "files" / "levels" / "Level_3_up.png"));
}

TEST_F(LoadResourceWindowTest, ALevelThatCannotBeBuiltTakesTheDamagedContentPath) {
    // Here the download and the load succeed and only StartGame says no. The one entry in started
    // shows that the template reached the level and was not offered a second time.
    level_->accepts = false;
    ASSERT_TRUE(open("Level_1"));
    EXPECT_EQ(level_->started.size(), 1u);
    EXPECT_TRUE(log_.contains("下载失败+：key:Level_1", engine::LogLevel::Error));
    EXPECT_TRUE(logged("LoadResourceWindow: the player is told the content could not be loaded"));
    EXPECT_FALSE(window_->hanler.valid()) << "a level that cannot be built is not held";
}

TEST_F(LoadResourceWindowTest, TheNextLevelReleasesThePreviousTemplate) {
    warmCache();
    ASSERT_TRUE(open("Level_1"));
    // A copy of the handle sees the release of the load it refers to: valid() on it is true here
    // and false once the second level has been opened.
    const auto first = window_->hanler;
    EXPECT_TRUE(first.valid());
    ASSERT_TRUE(open("Level_2"));
    EXPECT_FALSE(first.valid()) << "the first level's load was released";
    EXPECT_TRUE(window_->hanler.valid()) << "the level being played stays loaded";
    EXPECT_EQ(level_->started.size(), 2u);
}

} // namespace
