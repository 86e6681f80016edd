/*
 * Tests the text form of file sizes, then runs the whole start-up of the game against a local pack
 * server. StartUpTest registers the behaviours, publishes a pack and runs frames from the loading
 * scene until a GameScene instance exists; both start-up suites build on it. StartUp varies the
 * localization table inside the pack. FirstStartWithAFailingServer makes the server fail one file,
 * retries in vain, then clears the fault and retries once more. The tests read the outcome from
 * the open windows, the manager's tables, the captured log and the analytics file.
 */
#include "CaseNames.h"
#include "GameManagerFixture.h"

#include "TestPaths.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/ui/Text.h"
#include "game/activity/ActivityBehaviours.h"
#include "game/content/ContentBehaviours.h"
#include "game/core/CoreBehaviours.h"
#include "game/daily/DailyBehaviours.h"
#include "game/sdk/standin/StandinPlugin.h"
#include "game/shell/App.h"
#include "game/shell/GameScene.h"
#include "game/shell/StartBehaviours.h"
#include "game/ui/UIBehaviours.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowBase.h"
#include "game/ui/WithoutNetworkWindow.h"

#include "PackServer.h"

#include <fstream>
#include <sstream>

namespace {

using managertest::GameManagerTest;
using VantyrGame::App;

struct SizeCase {
    std::int64_t size;
    const char* text;
};

// GoogleTest finds this overload through the namespace of SizeCase, so it has to stay beside the
// type; otherwise a failing case is printed as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.size << " bytes -> \"" << c.text << '"';
}

class FileSizeText : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FileSizeText, ScalesToTheLargestUnitBelowTheSize) {
    EXPECT_EQ(App::GetFileSize(GetParam().size), GetParam().text);
}

// The cases sit on the unit edges. 1023 stays in whole bytes, 1536 / 1024 = 1.5 gives "1.50K", and
// 1048576 is exactly 1024 * 1024 and already counts as "1.00M". The LL suffixes are needed because
// 3 << 30 and 5 << 40 do not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Cases, FileSizeText,
                         ::testing::Values(SizeCase{0, "0B"}, SizeCase{1023, "1023B"},
                                           SizeCase{1536, "1.50K"}, SizeCase{1048576, "1.00M"},
                                           SizeCase{3LL << 30, "3.00G"}, SizeCase{5LL << 40, "5.00T"}));

// What the pack holds as "LocalizationConfig".
enum class Texts { Table, Missing, NotATable };

struct StartCase {
    const char* name;
    Texts texts;
    // Whether the log must hold the resource module's exception line. A missing table does not
    // cause it, only one of the wrong shape.
    bool errorPath;
    const char* loadEvent; ///< the action of the "LoadResSource" show event
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the real tables from the pack in the build folder, so that pack must have been built
// first: a file that cannot be opened comes back as an empty string, not as an error.
std::string readBuiltPackFile(const std::string& relative) {
    std::ifstream in(testsupport::binaryDir() / "pack" / "Difference" / "0.1.0" / "Google" / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StartUpTest : public GameManagerTest {
protected:
    void SetUp() override {
        // Has to run first: it fills folder_, where the analytics log is placed below.
        GameManagerTest::SetUp();
        engine::paths::setBuiltinFolder(testsupport::resourcesDir());
        // The template library is shared by the whole process, so it is emptied before and after
        // each test to keep templates from passing between tests.
        engine::TemplateLibrary::shared().clear();
        VantyrGame::RegisterCoreBehaviours();
        VantyrGame::registerContentBehaviours();
        VantyrGame::RegisterUIBehaviours();
        VantyrGame::RegisterDailyBehaviours();
        VantyrGame::Games::RegisterActivityBehaviours();
        VantyrGame::RegisterStartBehaviours();
        plugin_ = OrbelSDK::Standin::StandinPlugin::install({}, folder_ / "analytics.jsonl");
    }
    void TearDown() override {
        // The plugin goes before the base class lets go of the temporary folder that holds its
        // log.
        plugin_.reset();
        engine::TemplateLibrary::shared().clear();
        GameManagerTest::TearDown();
    }

    // DataConfig is in the pack in all cases. Missing leaves out both the file and the entry of
    // the texts, while NotATable keeps the entry but serves JSON of another shape, so that
    // download succeeds and the trouble starts only when the content is read.
    void publish(Texts texts) {
        pack_.addFile("config/DataConfig.json", readBuiltPackFile("config/DataConfig.json"));
        pack_.addEntry("DataConfig", "table", "config/DataConfig.json");
        if (texts == Texts::Table) {
            pack_.addFile("config/LocalizationConfig.json",
                          readBuiltPackFile("config/LocalizationConfig.json"));
        } else if (texts == Texts::NotATable) {
            pack_.addFile("config/LocalizationConfig.json", R"({"levels": []})");
        }
        if (texts != Texts::Missing) {
            pack_.addEntry("LocalizationConfig", "table", "config/LocalizationConfig.json");
        }
        server_.publish(pack_);
    }

    /// The arguments of every analytics call of that method, in order.
    std::vector<nlohmann::json> analyticsCalls(const std::string& method) const {
        std::ifstream in(folder_ / "analytics.jsonl");
        std::vector<nlohmann::json> calls;
        for (std::string line; std::getline(in, line);) {
            // With exceptions switched off, a line that is not valid JSON gives a discarded value
            // and is skipped below.
            auto call = nlohmann::json::parse(line, nullptr, false);
            if (!call.is_discarded() && call.value("method", "") == method) {
                calls.push_back(call["args"]);
            }
        }
        return calls;
    }

    /// Instantiates the loading scene and runs frames until the game scene has started.
    bool startTheGame() {
        auto loading = engine::TemplateLibrary::shared().find("LoadingScene");
        if (!loading) {
            return false;
        }
        loading->instantiate(*scene_);
        if (!runUntilConfigured()) {
            return false;
        }
        // The end of the configuration fetch sets logging from isEnableDebug, which is off after a
        // failed fetch. It is switched on again for the log lines the tests look for later.
        engine::log::setEnabled(true);
        if (!runUntil([&] { return VantyrGame::GameScene::Instance() != nullptr; })) {
            return false;
        }
        // The wait ends as soon as the instance exists; one more frame lets the scene run before
        // the tests look at its windows.
        frame();
        return true;
    }

    // False also when the node does not exist or carries no WindowBase, so a false result does not
    // prove that the window was ever made.
    bool isOpen(const char* window) const {
        engine::Node* node = scene_->find(window);
        auto* base = node != nullptr ? node->get<VantyrGame::WindowBase>() : nullptr;
        return base != nullptr && base->IsOpen();
    }

    /// The texts shown under a node, for "Error" checks.
    static void collectTexts(engine::Node& node, std::vector<std::string>& texts) {
        // An inactive node ends the walk for its whole subtree, so texts inside closed panels are
        // not collected.
        if (!node.activeInHierarchy()) {
            return;
        }
        if (const auto* text = node.get<engine::Text>()) {
            texts.push_back(text->text());
        }
        for (const auto& child : node.children()) {
            collectTexts(*child, texts);
        }
    }

    testsupport::TestPack pack_;
    testsupport::PackServer server_;
    std::unique_ptr<OrbelSDK::Standin::StandinPlugin> plugin_;
};

class StartUp : public StartUpTest, public ::testing::WithParamInterface<StartCase> {};

// Without both tables the home page could show no text and start no level: the player gets
// the no-network window and its retry instead.
TEST_P(StartUp, ReachesTheGameSceneWhateverTheTextsAre) {
    publish(GetParam().texts);
    VantyrGame::GameManager& manager = create("http://127.0.0.1:9");
    // create() points the asset system at an address under its realm, where no server is expected
    // to answer. The pack server's address therefore has to be set after create() and before the
    // loading scene asks for content.
    engine::AssetSystem::instance().setContentAddress(server_.url());
    ASSERT_TRUE(startTheGame());
    EXPECT_EQ(scene_->find("LoadingScene"), nullptr) << "the loading scene is replaced";
    EXPECT_NE(scene_->find("GameManager"), nullptr) << "the game manager survives the change";
    const bool textsLoaded = GetParam().texts == Texts::Table;
    EXPECT_EQ(isOpen("MainWindow"), textsLoaded);
    EXPECT_EQ(isOpen("WithoutNetworkWindow"), !textsLoaded);
    EXPECT_EQ(log_.contains("初始化资源数据模块出错！Exception："), GetParam().errorPath);
    EXPECT_NE(manager.GetCFG<VantyrGame::LevelCFGDataAsset>(), nullptr);
    EXPECT_EQ(manager.GetCFGManager().GetLocalizationTable().empty(), !textsLoaded);
    EXPECT_EQ(analyticsCalls("logPageViewBeginEventWithPage").size(), 1u);
    std::vector<std::string> loadEvents;
    for (const auto& args : analyticsCalls("logShowEventWithPage")) {
        // The size check protects the two index accesses below, and show events of other pages are
        // passed over.
        if (args.size() >= 3 && args[0] == "LoadResSource") {
            loadEvents.push_back(args[1].get<std::string>() + "/" + args[2].get<std::string>());
        }
    }
    // Exactly one load event is expected. A pack without the texts still reports "content/right";
    // only the table of another shape reports "content/error".
    EXPECT_EQ(loadEvents, std::vector<std::string>{std::string("content/") + GetParam().loadEvent});
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUp,
                         ::testing::Values(StartCase{"WithTexts", Texts::Table, false, "right"},
                                           StartCase{"TextsMissing", Texts::Missing, false, "right"},
                                           StartCase{"TextsOfAnotherKind", Texts::NotATable, true, "error"}),
                         testsupport::CaseName{});

struct FailingServerCase {
    const char* name;
    const char* path; ///< what the server fails
    testsupport::Fault fault;
    bool retryByForeground; ///< the retry comes from the return from the background, not OK
};

void PrintTo(const FailingServerCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstStartWithAFailingServer : public StartUpTest,
                                     public ::testing::WithParamInterface<FailingServerCase> {};

TEST_P(FirstStartWithAFailingServer, OffersARetryThatReachesAWorkingHomePageOnceTheServerAnswers) {
    publish(Texts::Table);
    server_.setFault(GetParam().path, GetParam().fault);
    // Set before any download starts. runUntil gives up after ten seconds, so a stalled or
    // trickling answer has to fail well within that time. The fixture makes a new AssetSystem for
    // each test, so these limits do not reach other tests.
    engine::DownloadLimits quick;
    quick.catalog = {64LL << 20, 200, 1, 5.0};
    quick.catalogHash = {1024, 200, 1, 5.0};
    quick.contentFile = {0, 200, 1, 5.0};
    engine::AssetSystem::instance().setDownloadLimits(quick);
    VantyrGame::GameManager& manager = create("http://127.0.0.1:9");
    engine::AssetSystem::instance().setContentAddress(server_.url());
    // The game scene starts even though the content failed; the no-network window is awaited
    // separately below.
    ASSERT_TRUE(startTheGame());
    ASSERT_TRUE(runUntil([&] { return isOpen("WithoutNetworkWindow"); }));
    EXPECT_FALSE(isOpen("MainWindow")) << "no home page of texts that cannot be had";
    EXPECT_FALSE(manager.GetCFGManager().HasAllTables());

    // Still failing: the retry ends in the same window.
    VantyrGame::GameScene::Instance()->RetryStartup();
    // Waits for the log line and not for the window, because the window is already open from the
    // first failure and would end the wait before the retry had run.
    ASSERT_TRUE(runUntil(
        [&] { return log_.contains("GameScene: the start-up content is still missing after a retry"); }));
    frame();
    EXPECT_FALSE(isOpen("MainWindow"));
    EXPECT_TRUE(isOpen("WithoutNetworkWindow"));

    server_.clearFaults();
    if (GetParam().retryByForeground) {
        // Going to the background and coming back has to start the retry by itself, without a
        // click on OK.
        manager.OnApplicationPause(true);
        manager.OnApplicationPause(false);
    } else {
        auto* window = VantyrGame::UIManager::Instance()->GetWithoutNetworkWindow();
        ASSERT_NE(window, nullptr);
        auto* ok = window->obj_OK->get<VantyrGame::UIListener>();
        ASSERT_NE(ok, nullptr);
        // Calls the listener directly, so neither the button's position nor hit testing plays a
        // part.
        ok->pointerClick(engine::PointerEvent{});
    }
    ASSERT_TRUE(runUntil([&] { return isOpen("MainWindow"); }));
    frame();
    EXPECT_TRUE(manager.GetCFGManager().HasAllTables());
    EXPECT_FALSE(isOpen("WithoutNetworkWindow"));
    std::vector<std::string> texts;
    collectTexts(*scene_->find("MainWindow"), texts);
    // Without this check an empty list would let the loop below pass without testing anything.
    EXPECT_FALSE(texts.empty());
    for (const auto& text : texts) {
        // "Error" is the text GetLocalizationText gives for an ID it cannot find, so one on the
        // page means the tables did not reach it.
        EXPECT_NE(text, "Error");
    }
}

// The faults hit the catalog hash, the catalog, the data table and the texts in turn. The two
// cases ending in true retry through the return from the background.
INSTANTIATE_TEST_SUITE_P(
    Faults, FirstStartWithAFailingServer,
    ::testing::Values(
        FailingServerCase{"HashServerError", "catalog.hash", testsupport::Fault::ServerError, false},
        FailingServerCase{"CatalogServerError", "catalog.json", testsupport::Fault::ServerError, true},
        FailingServerCase{"CatalogCutOff", "catalog.json", testsupport::Fault::Truncate, false},
        FailingServerCase{"CatalogStalled", "catalog.json", testsupport::Fault::Stall, false},
        FailingServerCase{"CatalogMalformed", "catalog.json", testsupport::Fault::Corrupt, false},
        FailingServerCase{"TableServerError", "config/DataConfig.json", testsupport::Fault::ServerError,
                          false},
        FailingServerCase{"TextsMalformed", "config/LocalizationConfig.json", testsupport::Fault::Corrupt,
                          true},
        FailingServerCase{"TextsTrickle", "config/LocalizationConfig.json", testsupport::Fault::Trickle,
                          false}),
    testsupport::CaseName{});

} // namespace
