/*
 * Runs the content check and download against a loopback server and checks the resulting events,
 * progress texts, log lines and requests. A Recorder is subscribed before each test body, so its
 * list shows the order of events as well as their presence. A run has two steps: OnStartCheck ends
 * in completion, a size report or a restart request, and the download tests call OnStartDownLoad
 * only after the size report. Later tests add the mediation, which answers restart requests
 * itself, and a view that displays the progress.
 */
#include "game/content/AssetChecker.h"
#include "game/content/AssetCheckUrl.h"
#include "game/content/AssetCheckerMediation.h"
#include "game/content/AssetUpdaterView.h"
#include "game/content/SizeText.h"

#include "ContentFixture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace {

using contenttest::ContentTest;
using VantyrGame::AssetChecker;

/// Everything a checker raised, with the frame it was raised in.
struct Recorder {
    // Progress reports are kept out of this list, so tests can compare it with an exact sequence
    // however many reports arrive.
    std::vector<std::string> events;
    std::vector<std::pair<float, std::string>> progress;
    std::uint64_t completedFrame = 0;
    std::uint64_t readyFrame = 0;

    // The handlers hold a pointer to this recorder, so it must stay in place while the checker can
    // raise events. In the fixture, TearDown destroys the scene before the recorder member goes
    // away.
    void attach(AssetChecker& checker, const std::function<std::uint64_t()>& frameNow) {
        checker.OnAssetProcessUpdate.add([this, frameNow](float p, const std::string& info) {
            progress.emplace_back(p, info);
            // The ready state has no event of its own and is recognised by its text; the frame is
            // stored to compare with the frame of completion.
            if (info == "资源准备完毕！") {
                readyFrame = frameNow();
            }
        });
        checker.OnAssetCheckStart.add([this] { events.push_back("CheckStart"); });
        checker.OnAssetCheckReStart.add([this] { events.push_back("CheckReStart"); });
        checker.OnAssetCheckCompleted.add(
            [this](const std::string& size) { events.push_back("CheckCompleted " + size); });
        checker.OnAssetDownLoadReStart.add([this] { events.push_back("DownLoadReStart"); });
        checker.OnAssetDownLoadCompleted.add([this, frameNow] {
            events.push_back("DownLoadCompleted");
            completedFrame = frameNow();
        });
    }
    bool has(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

class AssetCheckerTest : public ContentTest {
protected:
    void SetUp() override {
        // The base set-up creates scene_, which the next line needs.
        ContentTest::SetUp();
        checker_ = &scene_->createRoot("AssetChecker").add<AssetChecker>();
        checker_->SetAssetCheckLabel("Source");
        // The frame number is passed as a function so that it is read when an event fires, not
        // when the recorder is attached.
        recorder_.attach(*checker_, [this] { return frameNumber(); });
    }
    AssetChecker* checker_ = nullptr;
    Recorder recorder_;
};

TEST_F(AssetCheckerTest, NothingToDoReportsReadyAndCompletesOneFrameLater) {
    // Filling the cache also resets the server's counters, so the zero file requests expected at
    // the end concern this check alone.
    warmCache();
    checker_->OnStartCheck();
    ASSERT_TRUE(runUntil([&] { return recorder_.has("DownLoadCompleted"); }));
    ASSERT_FALSE(recorder_.progress.empty());
    EXPECT_EQ(recorder_.progress.front(), std::make_pair(0.0f, std::string("资源准备中...")));
    EXPECT_EQ(recorder_.progress.back(), std::make_pair(1.0f, std::string("资源准备完毕！")));
    // Completion comes exactly one frame after the ready text, which leaves that text in place for
    // a frame before listeners act on completion.
    EXPECT_EQ(recorder_.completedFrame, recorder_.readyFrame + 1);
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"CheckStart", "DownLoadCompleted"}));
    EXPECT_TRUE(log_.contains("Not Need Update Catalog."));
    EXPECT_TRUE(log_.contains("Not Assets Need Update."));
    EXPECT_EQ(server_.fileRequests(), 0);
}

TEST_F(AssetCheckerTest, ALabelThatNeedsDataReportsItsSizeAndDoesNotDownload) {
    checker_->OnStartCheck();
    // Two events mean CheckStart plus an outcome. Waiting for the count instead of a named event
    // lets a wrong outcome fail in the comparison below rather than run into the time limit.
    ASSERT_TRUE(runUntil([&] { return recorder_.events.size() == 2; }));
    // The extra frames give an unwanted automatic download time to start and show up in the
    // request count.
    runFrames(5);
    std::int64_t total = 0;
    // The cache is empty here, so the size reported for the label must equal the bytes of every
    // file in the pack.
    for (const auto& [path, bytes] : pack_.files()) {
        total += static_cast<std::int64_t>(bytes.size());
    }
    const std::string text = VantyrGame::FormatFileSize(total);
    EXPECT_EQ(recorder_.events, (std::vector<std::string>{"CheckStart", "CheckCompleted " + text}));
    EXPECT_TRUE(log_.contains("Have Assets Need Update. TotalSize-->" + text));
    EXPECT_EQ(server_.fileRequests(), 0);
}

TEST_F(AssetCheckerTest, DownloadReportsProgressThenSuccess) {
    checker_->OnStartCheck();
    ASSERT_TRUE(runUntil([&] { return recorder_.events.size() == 2; }));
    // Reports from the check are dropped, so the front of the list is the first report of the
    // download.
    recorder_.progress.clear();
    checker_->OnStartDownLoad();
    ASSERT_TRUE(runUntil([&] { return recorder_.has("DownLoadCompleted"); }));
    // Three is the least that fits the checks below: an opening percentage, the final 100.00% and
    // the ready text.
    ASSERT_GE(recorder_.progress.size(), 3u);
    // rfind with position 0 can match only at the start of the string, so this is a prefix test.
    EXPECT_EQ(recorder_.progress.front().second.rfind("current percent@-->", 0), 0u);
    EXPECT_EQ(recorder_.progress[recorder_.progress.size() - 2],
              std::make_pair(1.0f, std::string("current percent@100.00%")));
    EXPECT_EQ(recorder_.progress.back(), std::make_pair(1.0f, std::string("资源准备完毕！")));
    EXPECT_TRUE(log_.contains("Current process--->"));
    EXPECT_TRUE(log_.contains("Update Asset Success!!!!"));
    EXPECT_EQ(recorder_.completedFrame, recorder_.readyFrame + 1);
}

TEST_F(AssetCheckerTest, AFailedDownloadSaysSoAndAsksForARestart) {
    // One missing file is enough to fail the whole download, even though the other files can be
    // served.
    server_.setFault("levels/Level_2_down.png", testsupport::Fault::NotFound);
    checker_->OnStartCheck();
    ASSERT_TRUE(runUntil([&] { return recorder_.events.size() == 2; }));
    checker_->OnStartDownLoad();
    ASSERT_TRUE(runUntil([&] { return recorder_.has("DownLoadReStart"); }));
    EXPECT_TRUE(log_.contains("Update Asset Failure!!!!", engine::LogLevel::Error));
    EXPECT_EQ(recorder_.progress.back(), std::make_pair(0.0f, std::string("资源下载错误，请重试。")));
    EXPECT_FALSE(recorder_.has("DownLoadCompleted"));
}

TEST_F(AssetCheckerTest, AFailedCheckSaysSoAndAsksForARestart) {
    // The server stops before the check begins, so the catalog request itself fails and no size is
    // ever reported.
    server_.stop();
    checker_->OnStartCheck();
    ASSERT_TRUE(runUntil([&] { return recorder_.has("CheckReStart"); }));
    EXPECT_TRUE(log_.contains("Check CataLog Failure.", engine::LogLevel::Error));
}

TEST_F(AssetCheckerTest, AChangedCatalogIsAppliedAndLogged) {
    warmCache();
    // The cache holds levels 1 to 3 under the old catalog. Publishing a fourth makes the catalog
    // differ and leaves the new level's files to download, so both the update and the size report
    // occur.
    pack_.addLevel(4);
    server_.publish(pack_);
    checker_->OnStartCheck();
    ASSERT_TRUE(runUntil([&] { return recorder_.events.size() == 2; }));
    EXPECT_TRUE(log_.contains("Has Need Update Catalog."));
    EXPECT_TRUE(log_.contains("Catalog Update Successs. Update Count-->1"));
    EXPECT_TRUE(log_.contains("Catlog Update content-->" + server_.url() + "/catalog.json"));
    EXPECT_EQ(recorder_.events.back().rfind("CheckCompleted ", 0), 0u)
        << "the new level still needs its files";
}

TEST_F(AssetCheckerTest, SettersIgnoreEmptyValues) {
    // The label set in SetUp must survive, since an empty value is ignored rather than stored.
    checker_->SetAssetCheckLabel("");
    EXPECT_EQ(checker_->_checkUpdateLabelOnStartGame, "Source");
    EXPECT_TRUE(log_.contains("Set Check Asset Label is Source"));

    VantyrGame::AssetCheckUrl::SetUrl("http://example.invalid/content");
    VantyrGame::AssetCheckUrl::SetUrl("");
    EXPECT_EQ(VantyrGame::AssetCheckUrl::assetCheckURL, "http://example.invalid/content");
    EXPECT_EQ(engine::AssetSystem::instance().contentAddress(), "http://example.invalid/content");
    EXPECT_TRUE(log_.contains("Set RemoteURL is http://example.invalid/content"));
    // The sprite resolver is process-wide, so it is cleared to keep this test's content address
    // from affecting later tests.
    engine::sprites::setResolver({});
}

TEST_F(AssetCheckerTest, TheContentAddressMakesCatalogSpritesResolveThroughTheCache) {
    VantyrGame::AssetCheckUrl::SetUrl(server_.url());
    // The files must be in the cache before the sprite is resolved, because resolve is called once
    // and its result is checked straight away.
    warmCache();
    const auto sprite = engine::sprites::resolve("Levels/Level_2/up");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->key(), "Levels/Level_2/up");
    engine::sprites::setResolver({});
}

TEST_F(AssetCheckerTest, MediationPicksTheLocalLabelAndRetriesAFailedDownload) {
    pack_.addLabel("Local", {"Level_1"});
    server_.publish(pack_);
    auto& mediation = scene_->createRoot("Mediation").add<VantyrGame::AssetCheckerMediation>();
    // The mediation is given no checker, so a frame is run before asserting that it has found the
    // one in the scene.
    runFrames(1);
    EXPECT_EQ(mediation.checker(), checker_);

    server_.setFault("levels/Level_1_up.png", testsupport::Fault::NotFound);
    checker_->OnStartCheck();
    // No frame has run since OnStartCheck, so the mediation must have switched the label from
    // Source to Local while the start was being handled.
    EXPECT_EQ(checker_->_checkUpdateLabelOnStartGame, "Local");
    EXPECT_TRUE(log_.contains("开始准备设置AssetURL"));
    EXPECT_TRUE(log_.contains("开始设置AssetURL"));
    ASSERT_TRUE(runUntil([&] { return recorder_.events.size() == 2; }));
    checker_->OnStartDownLoad();
    ASSERT_TRUE(runUntil([&] { return recorder_.has("DownLoadReStart"); }));
    // The test starts only one download itself. Once the fault is gone, a retry by the mediation
    // has to finish the job, which is why the file is requested at least twice: once failing and
    // once succeeding.
    server_.clearFaults();
    ASSERT_TRUE(runUntil([&] { return recorder_.has("DownLoadCompleted"); }));
    EXPECT_GE(server_.requests("levels/Level_1_up.png"), 2);
    EXPECT_EQ(server_.requests("levels/Level_2_up.png"), 0) << "only the Local label is fetched";
}

TEST_F(AssetCheckerTest, MediationRetriesAFailedCheckAndUnsubscribesWhenDestroyed) {
    auto& node = scene_->createRoot("Mediation");
    node.add<VantyrGame::AssetCheckerMediation>();
    runFrames(1);
    // One handler belongs to the recorder and one to the mediation.
    EXPECT_EQ(checker_->OnAssetCheckReStart.count(), 2u);
    server_.stop();
    checker_->OnStartCheck();
    // The test starts the check once, so the second and third restart requests can come only from
    // retries by the mediation.
    ASSERT_TRUE(runUntil(
        [&] { return std::count(recorder_.events.begin(), recorder_.events.end(), "CheckReStart") >= 3; }));
    EXPECT_GE(std::count(recorder_.events.begin(), recorder_.events.end(), "CheckStart"), 3);
    node.destroy();
    // A frame is run after destroy before counting; the single handler left is the recorder's.
    runFrames(1);
    EXPECT_EQ(checker_->OnAssetCheckReStart.count(), 1u);
    EXPECT_EQ(checker_->OnAssetCheckStart.count(), 1u);
}

TEST_F(AssetCheckerTest, UpdaterViewStaysHiddenUntilProgressAndHidesAtMinusOne) {
    auto& viewNode = scene_->createRoot("Updater");
    auto& bar = viewNode.addChild("img_Process").add<engine::Image>();
    auto& text = viewNode.addChild("tex_Process").add<engine::Text>();
    auto& view = viewNode.add<VantyrGame::AssetUpdaterView>();
    // The view hides its own node as soon as it is added, before any frame runs.
    EXPECT_FALSE(viewNode.activeSelf());
    EXPECT_FALSE(view.isShowed());

    // The node is inactive at this point, so the view's subscription has to work while it is
    // hidden, or it could never show itself.
    checker_->OnAssetProcessUpdate.raise(0.25f, "loading");
    EXPECT_TRUE(viewNode.activeSelf());
    EXPECT_TRUE(view.isShowed());
    EXPECT_EQ(text.text(), "loading");
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.25f);

    checker_->OnAssetProcessUpdate.raise(-1.0f, "whatever");
    EXPECT_FALSE(viewNode.activeSelf());
    EXPECT_FALSE(view.isShowed());

    // Hiding is tied to -1 and not to negative values in general: -0.5 shows the view again and
    // sets its text.
    view.OnUpdate(-0.5f, "shown");
    EXPECT_TRUE(viewNode.activeSelf());
    EXPECT_EQ(text.text(), "shown");
}

} // namespace
