/*
 * Runs the start-up content update and the pre-download of a component placed in a scene, and
 * judges them by the log lines they write and the requests the test server counts. Each test first
 * brings the cache into the state it needs, untouched or filled by warmCache, then calls one entry
 * point and steps frames with runUntil until an outcome is logged. New content is added to pack_
 * and handed to the server with publish before the call.
 */
#include "game/content/DownLoadMananager.h"
#include "game/content/SizeText.h"

#include "ContentFixture.h"

namespace {

using contenttest::ContentTest;
using VantyrGame::DownLoadMananager;

// Adds up every file of the pack. With nothing cached the whole pack is still to be fetched, so
// this sum is the size the start-up log has to show.
std::int64_t totalBytes(const testsupport::TestPack& pack) {
    std::int64_t total = 0;
    for (const auto& [path, bytes] : pack.files()) {
        total += static_cast<std::int64_t>(bytes.size());
    }
    return total;
}

class DownLoadManangerTest : public ContentTest {
protected:
    // The base SetUp runs first because scene_ is used straight after it.
    void SetUp() override {
        ContentTest::SetUp();
        manager_ = &scene_->createRoot("DownLoadMananager").add<DownLoadMananager>();
    }
    bool logged(const std::string& text) const { return log_.contains(text); }
    DownLoadMananager* manager_ = nullptr;
};

TEST_F(DownLoadManangerTest, IsTheSingleInstanceAndSurvivesSceneLoads) {
    EXPECT_EQ(DownLoadMananager::Instance(), manager_);
    EXPECT_TRUE(manager_->node().dontDestroyOnLoad());
    // A second component may exist beside the first, but Instance keeps pointing at the first and
    // the clash is only logged.
    auto& second = scene_->createRoot("Another").add<DownLoadMananager>();
    EXPECT_EQ(DownLoadMananager::Instance(), manager_);
    EXPECT_NE(&second, manager_);
    EXPECT_TRUE(log_.contains("Get a second instance of this class"));
}

TEST_F(DownLoadManangerTest, StartUpUpdateDownloadsTheSourceLabel) {
    manager_->DownLoadCacheLog();
    ASSERT_TRUE(
        runUntil([&] { return logged("Update Asset Success!!!!") || logged("Update Asset Failure!!!!"); }));
    EXPECT_TRUE(logged("Not Need Update Catalog."));
    EXPECT_TRUE(
        logged("Have Assets Need Update. TotalSize-->" + VantyrGame::FormatFileSize(totalBytes(pack_))));
    EXPECT_TRUE(logged("Update Asset Success!!!!"));
    EXPECT_EQ(server_.requests("levels/Level_3_down.png"), 1);
}

TEST_F(DownLoadManangerTest, StartUpUpdateWithEverythingCachedDownloadsNothing) {
    warmCache();
    manager_->DownLoadCacheLog();
    ASSERT_TRUE(runUntil([&] { return logged("Not Assets Need Update."); }));
    EXPECT_EQ(server_.fileRequests(), 0);
}

TEST_F(DownLoadManangerTest, StartUpUpdateAppliesANewCatalogAndLogsItsBytes) {
    warmCache();
    // The level is added after the cache was warmed, so the cached catalog is out of date and the
    // new level is the only difference to fetch.
    pack_.addLevel(7);
    server_.publish(pack_);
    manager_->DownLoadCacheLog();
    ASSERT_TRUE(runUntil([&] { return logged("Update Asset Success!!!!"); }));
    EXPECT_TRUE(logged("Has Need Update Catalog."));
    EXPECT_TRUE(logged("Catalog Update Successs. Update Count-->1"));
    const auto lines = log_.lines();
    // Each captured line is a pair whose second part is the text. The search finds the catalog
    // announcement, as the two lines straight after it are the ones under test.
    const auto has = std::find_if(lines.begin(), lines.end(), [](const auto& l) {
        return l.second.find("Has Need Update Catalog.") != std::string::npos;
    });
    ASSERT_NE(has, lines.end());
    // The announcement and two more lines must exist before has + 1 and has + 2 are read.
    ASSERT_GE(lines.end() - has, 3);
    EXPECT_EQ((has + 1)->second.find_first_not_of("0123456789"), std::string::npos) << (has + 1)->second;
    EXPECT_EQ((has + 2)->second.find_first_not_of("0123456789"), std::string::npos) << (has + 2)->second;
    EXPECT_EQ(server_.fileRequests(), 3) << "only the new level's three files";
}

TEST_F(DownLoadManangerTest, StartUpUpdateLogsAFailedDownload) {
    // One damaged file is enough to make the whole update end as a failure.
    server_.setFault("levels/Level_2.json", testsupport::Fault::Truncate);
    manager_->DownLoadCacheLog();
    ASSERT_TRUE(runUntil([&] { return logged("Update Asset Failure!!!!"); }));
    EXPECT_TRUE(log_.contains("Update Asset Failure!!!!", engine::LogLevel::Error));
}

TEST_F(DownLoadManangerTest, WithoutNetworkTheStartUpUpdateDoesNothingAtAll) {
    engine::net::setForcedOffline(true);
    // Clearing after the switch to offline drops what SetUp logged, so the log must stay
    // completely empty over the ten frames.
    log_.clear();
    manager_->DownLoadCacheLog();
    runFrames(10);
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(server_.requests("catalog.hash"), 0);
    EXPECT_EQ(server_.requests("catalog.json"), 0);
}

TEST_F(DownLoadManangerTest, PreDownloadFetchesTheUnionAndLogs) {
    warmCache();
    pack_.addLevel(8);
    pack_.addLevel(9);
    server_.publish(pack_);
    resetAssets();
    auto init = engine::AssetSystem::instance().initialize();
    ASSERT_TRUE(runUntil([&] { return init.isDone(); }));
    // The pre-download is given level keys only, so the catalog that lists Level_8 and Level_9 is
    // fetched first, and the request counts are reset after it.
    auto update = engine::AssetSystem::instance().updateCatalogs({});
    ASSERT_TRUE(runUntil([&] { return update.isDone(); }));
    ASSERT_TRUE(update.succeeded()) << update.error();
    server_.resetCounts();

    // Level_8 is named twice but fetched once: two levels of three files each make the 6 file
    // requests expected below.
    manager_->PreDownLoadSource({"Level_8", "Level_9", "Level_8"});
    ASSERT_TRUE(runUntil([&] { return logged("尝试预下载成功！") || logged("尝试下载失败！"); }));
    // The amount is what had arrived as the download started: the files already in the cache
    // may have counted by then, since checking them takes the worker no time.
    EXPECT_TRUE(logged("尝试预下载资源："));
    EXPECT_TRUE(logged("尝试预下载成功！"));
    EXPECT_EQ(server_.fileRequests(), 6);
}

TEST_F(DownLoadManangerTest, AFailedPreDownloadIsOnlyLogged) {
    warmCache();
    manager_->PreDownLoadSource({"NoSuchLevel"});
    ASSERT_TRUE(runUntil([&] { return logged("尝试下载失败！") || logged("尝试预下载成功！"); }));
    EXPECT_TRUE(logged("尝试下载失败！"));
}

} // namespace
