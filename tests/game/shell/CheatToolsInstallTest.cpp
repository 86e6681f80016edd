/*
 * Works the installed cheat tools through an offscreen overlay, with a configuration document on
 * disk deciding whether they appear at all. start() writes the document, makes the manager and
 * draws the first frames; click() then finds a label where it was last drawn and presses there, so
 * it needs those frames. The results are read from the manager's switches, the save file on disk,
 * the quit counter and the answers of the ad service. A separate test covers how a configuration
 * path becomes an address.
 */
#include "game/shell/CheatToolsInstall.h"
#include "CaseNames.h"
#include "GameManagerFixture.h"
#include "engine/render/Renderer.h"
#include "game/data/UserFileData.h"
#include "game/devtools/LocalConfig.h"
#include "game/ui/AdService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using managertest::GameManagerTest;
using VantyrGame::GameManager;
namespace Cheater = VantyrGame::Games::Cheater;

// A game manager whose switches come from a document of the test's own (read through
// --remote-config's setting), with the cheat tools installed on an offscreen overlay and a
// quit that is counted.
class CheatInstallTest : public GameManagerTest {
protected:
    void SetUp() override {
        GameManagerTest::SetUp();
        // The save store is one per process: bind it to this test's data folder.
        VantyrGame::UserFileData::GetInstance()->ReInit();
        renderer_ = engine::Renderer::openOffscreen();
        // A fatal failure here skips the rest of SetUp and the test body, but TearDown still runs,
        // then with an empty gui_.
        ASSERT_NE(renderer_, nullptr);
        const auto& fonts = renderer_->fonts();
        gui_ = std::make_unique<engine::DebugGui>(
            renderer_->sdl(),
            engine::DebugGuiFonts{fonts.fileOf("body"), fonts.fileOf("bold"), fonts.fileOf("cjk")});
        // Done before any start(), because the tools are made when a manager applies its switches.
        VantyrGame::InstallCheatTools(*gui_);
    }
    void TearDown() override {
        VantyrGame::UninstallCheatTools();
        // Settings outlive the test, so the address that start() stored is cleared for the tests
        // that follow.
        engine::settings::set("remoteConfig", "");
        // The scene, and the manager in it, goes while the overlay still exists. The base class
        // resets scene_ again, which does nothing on an empty pointer.
        scene_.reset();
        gui_.reset();
        VantyrGame::UserFileData::GetInstance()->DeleteFile();
        GameManagerTest::TearDown();
    }

    // Starts the manager on `document` (none: no file there) and runs until it is applied.
    GameManager& start(const char* document) {
        const fs::path file = folder_ / "MyConfig.json";
        if (document != nullptr) {
            // The temporary stream closes at the end of this statement, so the document is
            // complete on disk before the manager reads it.
            std::ofstream(file) << document;
        }
        Cheater::UseLocalConfig(file.string());
        // The third platform part is the quit action; here it only counts, so the test process
        // goes on.
        GameManager& manager = create("http://127.0.0.1:9", {nullptr, nullptr, [this] { ++quits_; }});
        EXPECT_TRUE(runUntilConfigured());
        // itemRect() knows only labels that have been drawn, so frames are needed before a test
        // may look for one or click it.
        overlayFrames(2);
        return manager;
    }

    void overlayFrames(int count) {
        for (int i = 0; i < count; ++i) {
            renderer_->beginFrame(engine::Rgba{0, 0, 0, 255});
            gui_->draw(1.0f / 60.0f);
            renderer_->endFrame();
        }
    }

    void click(const std::string& label) {
        auto rect = gui_->itemRect(label);
        // The assertion leaves only click(), not the calling test, which goes on with a failure
        // recorded.
        ASSERT_TRUE(rect.has_value()) << "'" << label << "' is not drawn";
        gui_->pointer(rect->center(), true);
        // Press and release fall into different frames, so the overlay sees the button held down
        // before it is let go; the frames after the release let the action show.
        overlayFrames(1);
        gui_->pointer(rect->center(), false);
        overlayFrames(2);
    }

    // Reads the file on disk and not the manager's data, so it shows what a next start would load.
    std::string savedText() const {
        std::ifstream in(folder_ / VantyrGame::UserFileData::fileName);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Declared before gui_ and therefore destroyed after it, as the overlay is built on the
    // renderer's SDL objects.
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::DebugGui> gui_;
    int quits_ = 0;
};

struct SwitchCase {
    const char* name;
    const char* document; ///< none: the file is missing
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class CheatSwitchOff : public CheatInstallTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CheatSwitchOff, LeavesNoCheatWindowAndNoCheatButton) {
    GameManager& manager = start(GetParam().document);
    EXPECT_FALSE(manager.isShowCheat);
    EXPECT_FALSE(manager.IsShowCheat());
    EXPECT_FALSE(gui_->visible()) << "no overlay panel draws";
    EXPECT_FALSE(gui_->itemRect("Cheat").has_value());
}

// In each case the Release section does not turn isShowCheat on: it lacks the member, says false,
// is absent beside a Debug section, or there is no file and the fetch fails.
INSTANTIATE_TEST_SUITE_P(
    Cheater, CheatSwitchOff,
    ::testing::Values(SwitchCase{"Missing", R"({"Release":{"isShowDebugLogCanvans":true}})"},
                      SwitchCase{"False", R"({"Release":{"isShowCheat":false}})"},
                      SwitchCase{"OnlyForDebugBuilds", R"({"Debug":{"isShowCheat":true}})"},
                      SwitchCase{"NoDocument", nullptr}),
    testsupport::CaseName());

TEST_F(CheatInstallTest, TheSwitchOnMakesTheWindowAndItsCheatButtonSwitchIsTheManagersIsShowCheat) {
    // The value is the text "true" and not a JSON boolean; both forms turn the switch on.
    GameManager& manager = start(R"({"Release":{"isShowCheat":"true"}})");
    EXPECT_TRUE(log_.contains("the remote switches are read from file://"));
    EXPECT_TRUE(manager.isShowCheat);
    EXPECT_TRUE(gui_->itemRect("Cheat").has_value());
    EXPECT_FALSE(manager.IsShowCheat()) << "the in-level button waits for its own switch";
    click("Cheat");
    click("Open作弊按钮");
    EXPECT_TRUE(manager.IsShowCheat());
    click("Close作弊按钮");
    EXPECT_FALSE(manager.IsShowCheat());
}

TEST_F(CheatInstallTest, ClearDataDeletesTheSaveAndQuits) {
    GameManager& manager = start(R"({"Release":{"isShowCheat":1}})");
    manager.GetDataManager().GetSaveDataAsset<VantyrGame::GameDataAsset>()->SetNormalLevelData("Stage_7");
    manager.GetDataManager().Save();
    // Makes sure the old level reached the disk, since its absence further down would otherwise
    // prove nothing.
    ASSERT_NE(savedText().find("Stage_7"), std::string::npos);
    click("Cheat");
    click("清理数据");
    EXPECT_EQ(quits_, 1);
    const std::string saved = savedText();
    EXPECT_EQ(saved.find("Stage_7"), std::string::npos) << "the old progress is gone";
    EXPECT_NE(saved.find("Stage_1"), std::string::npos) << "a new player's records are saved";
    EXPECT_EQ(
        manager.GetDataManager().GetSaveDataAsset<VantyrGame::GameDataAsset>()->normalGameLevel->levelID,
        "Stage_1");
}

TEST_F(CheatInstallTest, RewardedClosedMakesEveryRewardedRequestSucceedAtOnceWithoutAnAd) {
    start(R"({"Release":{"isShowCheat":true}})");
    std::vector<bool> answers;
    VantyrGame::Ads().RewardAd("Tips", [&](bool ok) { answers.push_back(ok); });
    // No frame runs between the request and this check, so only an answer given inside RewardAd
    // itself could fill the list.
    EXPECT_TRUE(answers.empty()) << "with rewarded ads on, the answer waits for an ad";
    click("Cheat");
    click("Close激励广告");
    VantyrGame::Ads().RewardAd("Tips", [&](bool ok) { answers.push_back(ok); });
    VantyrGame::Ads().RewardAd("Revive", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    click("Open激励广告");
    VantyrGame::Ads().RewardAd("Tips", [&](bool ok) { answers.push_back(ok); });
    // Still the two answers from the closed phase: the third request has added none.
    EXPECT_EQ(answers.size(), 2u) << "with rewarded ads on again, the answer waits for an ad";
}

TEST(LocalConfigTest, AFileBecomesTheFileUrlOfItsAbsolutePathAndAUrlStaysAsItIs) {
    EXPECT_EQ(Cheater::LocalConfigAddress("http://127.0.0.1:8000/DifferenceConfig.json"),
              "http://127.0.0.1:8000/DifferenceConfig.json");
    EXPECT_EQ(Cheater::LocalConfigAddress("file:///tmp/a.json"), "file:///tmp/a.json");
    EXPECT_EQ(Cheater::LocalConfigAddress("/tmp/x/../a.json"), "file:///tmp/a.json");
    EXPECT_EQ(Cheater::LocalConfigAddress("a.json"),
              "file://" + (std::filesystem::current_path() / "a.json").lexically_normal().string());
    EXPECT_EQ(Cheater::LocalConfigAddress(""), "");
}

} // namespace
