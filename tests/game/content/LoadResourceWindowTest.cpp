#include "game/content/LoadResourceWindow.h"

#include "engine/tween/Tweens.h"

#include "ContentFixture.h"

namespace {

using contenttest::ContentTest;
using VantyrGame::Games::LevelTemplateReceiver;
using VantyrGame::Games::LoadResourceWindow;

// Stands in for the play window's level object: keeps every template it is handed.
class RecordingLevel : public engine::Behaviour, public LevelTemplateReceiver {
public:
    void StartGame(const engine::AssetPtr& level) override { started.push_back(level); }
    std::vector<engine::AssetPtr> started;
};

class LoadResourceWindowTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        engine::Node& root = scene_->createRoot("LoadResourceWindow");
        root.addChild("obj_Main");
        window_ = &root.add<LoadResourceWindow>();
        level_ = &scene_->createRoot("GameWindow").add<RecordingLevel>();
        auto init = engine::AssetSystem::instance().initialize();
        ASSERT_TRUE(runUntil([&] { return init.isDone(); }));
    }
    void TearDown() override {
        engine::Tweens::killAll();
        ContentTest::TearDown();
    }

    // A frame with the window's fades running (the frame step runs the tweens).
    void tick() { frame(); }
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
    ASSERT_TRUE(open("Level_99"));
    EXPECT_TRUE(log_.contains("Level_99", engine::LogLevel::Error));
    EXPECT_TRUE(log_.contains("资源传输错误!", engine::LogLevel::Error));
    EXPECT_TRUE(level_->started.empty());
}

TEST_F(LoadResourceWindowTest, WithoutNetworkMissingContentIsNotDownloaded) {
    engine::net::setForcedOffline(true);
    ASSERT_TRUE(open("Level_3"));
    EXPECT_TRUE(logged("还有资源需要下载"));
    EXPECT_FALSE(logged("下载失败+：key:"));
    EXPECT_EQ(server_.fileRequests(), 0);
    EXPECT_TRUE(level_->started.empty());
}

TEST_F(LoadResourceWindowTest, WithoutNetworkCachedContentStillStarts) {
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

TEST_F(LoadResourceWindowTest, TheNextLevelReleasesThePreviousTemplate) {
    warmCache();
    ASSERT_TRUE(open("Level_1"));
    const auto first = window_->hanler;
    EXPECT_TRUE(first.valid());
    ASSERT_TRUE(open("Level_2"));
    EXPECT_FALSE(first.valid()) << "the first level's load was released";
    EXPECT_TRUE(window_->hanler.valid()) << "the level being played stays loaded";
    EXPECT_EQ(level_->started.size(), 2u);
}

} // namespace
