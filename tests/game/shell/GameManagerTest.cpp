/*
 * Tests the game manager from its remote switches to the windows it asks for. The switches are
 * checked first on ParseRemoteConfig alone, then through a real fetch from a loopback ConfigServer
 * whose handler runs on another thread and shares its answer with the test under a mutex. Later
 * tests cover the addresses, the single instance, the cheat tools and failed text lookups. The
 * last group gives the manager a small level table and a RecordingWindows opener, so each opening
 * is kept as data to compare and no window is made.
 */
#include "CaseNames.h"
#include "GameManagerFixture.h"
#include "LoopbackServer.h"

#include "game/config/WCFGDataAsset.h"
#include "game/content/AssetCheckUrl.h"
#include "game/data/UserFileData.h"
#include "game/play/GameWindow.h"
#include "game/ui/SecondaryConfirmationWindow.h"
#include "game/ui/SureConfirmationWindow.h"

#include <httplib.h>

#include <any>
#include <atomic>
#include <fstream>
#include <mutex>

namespace {

using managertest::GameManagerTest;
using managertest::RecordingWindows;
using VantyrGame::ActivityType;
using VantyrGame::GameManager;
using VantyrGame::GameType;
using VantyrGame::RemoteSwitches;
using VantyrGame::SecondaryConfirmationWindowOpening;
using VantyrGame::SureConfirmationWindowOpening;
using VantyrGame::Games::GameWindowOpening;

// Has to equal the path the manager builds for its default version and channel; with any other
// path the request would miss the route and requests() would stay at 0.
constexpr const char* kConfigPath = "/Difference/0.1.0/Google/Config/DifferenceConfig.json";

// --- the document's switches -------------------------------------------------------------

struct DocumentCase {
    const char* name;
    const char* body;
    // In the order isShowDebugLogCanvans, isShowCheat, isEnableDebug; {} means that all three are
    // off.
    RemoteSwitches expected;
};

void PrintTo(const DocumentCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteConfigDocument : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(RemoteConfigDocument, ReadsTheReleaseSection) {
    // This suite does not use the GameManagerTest fixture, so it mutes stderr itself and turns it
    // back on at the end.
    engine::log::setStderrMuted(true);
    EXPECT_EQ(VantyrGame::ParseRemoteConfig(GetParam().body, VantyrGame::BuildType::Release),
              GetParam().expected);
    engine::log::setStderrMuted(false);
}

// The number 1, true, "1" and "True" switch on; "yes", 0 and a missing member leave a switch off.
// A document that does not parse, or whose top level or section is not an object, gives all
// switches off and no exception.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigDocument,
    ::testing::Values(
        DocumentCase{"TextOneIsOn", R"({"Release":{"isShowCheat":"1"}})", {false, true, false}},
        DocumentCase{"TextYesIsOff", R"({"Release":{"isShowCheat":"yes"}})", {}},
        DocumentCase{"NumberZeroIsOff", R"({"Release":{"isShowCheat":0}})", {}},
        DocumentCase{"MissingMemberIsOff", R"({"Release":{"isEnableDebug":"0"}})", {}},
        DocumentCase{"OnlyDebugSectionIsOff",
                     R"({"Debug":{"isShowDebugLogCanvans":"1","isShowCheat":"1","isEnableDebug":"1"}})",
                     {}},
        DocumentCase{"AllForms",
                     R"({"Release":{"isShowDebugLogCanvans":true,"isShowCheat":1,"isEnableDebug":"True"}})",
                     {true, true, true}},
        DocumentCase{"SectionNotAnObject", R"({"Release":"1"})", {}},
        DocumentCase{"NotJson", R"({"Release":{"isShowCheat":"1")", {}},
        DocumentCase{"NotAnObject", R"([1,2])", {}}),
    testsupport::CaseName{});

// The section follows the build type: the empty Release section beside it has no effect on a debug
// build.
TEST(RemoteConfigDocumentDebug, ADebugBuildReadsTheDebugSection) {
    EXPECT_EQ(VantyrGame::ParseRemoteConfig(R"({"Release":{},"Debug":{"isShowCheat":"true"}})",
                                            VantyrGame::BuildType::Debug),
              (RemoteSwitches{false, true, false}));
}

// --- the fetch against a loopback server --------------------------------------------------

class ConfigServer {
public:
    ConfigServer() {
        // Runs on the server's thread while the test thread may call serve(), requests() or
        // contentType(), which is why the shared strings and the counter are touched only under
        // the mutex.
        http_.routes().Get(kConfigPath, [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The lock ends with this block, before a late answer is held back. Otherwise
                // requests() and contentType() would block for as long as the answer is held.
                std::lock_guard lock(mutex_);
                contentType_ = request.get_header_value("Content-Type");
                ++requests_;
            }
            // The request is counted before the wait, so a late answer still shows up in
            // requests().
            if (late_.load()) {
                http_.held().hold();
            }
            response.status = status_.load();
            std::lock_guard lock(mutex_);
            response.set_content(body_, "application/json");
        });
        http_.start();
    }
    // The route uses the members below: it must be gone before they are.
    ~ConfigServer() { http_.stop(); }
    std::string base() const { return http_.base(); }
    /// A late answer comes only when the server goes, after the client's time-out whatever the load.
    void serve(std::string body, int status = 200, bool late = false) {
        // Has to be called before the manager is created, since creating it starts the fetch. The
        // status and the late flag are atomic because the handler reads them outside the lock.
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
        status_ = status;
        late_ = late;
    }
    std::string contentType() const {
        // Returns a copy made under the lock, so the caller holds nothing that the handler could
        // change.
        std::lock_guard lock(mutex_);
        return contentType_;
    }
    int requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    testsupport::LoopbackServer http_;
    mutable std::mutex mutex_;
    std::string body_;
    std::string contentType_;
    int requests_ = 0;
    std::atomic<int> status_{200};
    std::atomic<bool> late_{false};
};

// A document past the configuration document's 1 MB ceiling, valid JSON that would switch the
// cheat tools on: a server that streams on and on must not grow the game's memory with it.
const std::string kOversizedDocument =
    R"({"Release":{"isShowCheat":"1","padding":")" + std::string(2 << 20, 'x') + R"("}})";

struct FetchCase {
    const char* name;
    const char* body;
    int status;
    bool late;
    RemoteSwitches expected;
    // Text the log must contain; for a failed fetch it includes the kind of result, so the failure
    // cases are told apart.
    const char* logLine;
};

void PrintTo(const FetchCase& c, std::ostream* os) {
    *os << c.name << " (HTTP " << c.status << (c.late ? ", after the time-out)" : ")");
}

class ConfigFetch : public GameManagerTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(ConfigFetch, SetsTheSwitchesFromTheServersAnswer) {
    ConfigServer server;
    // The answer is set before create(), whose fetch would otherwise meet an empty body with
    // status 200.
    server.serve(GetParam().body, GetParam().status, GetParam().late);
    GameManager& manager = create(server.base());
    ASSERT_TRUE(runUntilConfigured());
    EXPECT_TRUE(log_.contains(GetParam().logLine)) << GetParam().logLine;
    EXPECT_EQ((RemoteSwitches{manager.isShowDebugLogCanvans, manager.isShowCheat, manager.isEnableDebug}),
              GetParam().expected);
    // One request in the failing cases too: the manager does not ask again by itself while the
    // test waits.
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(server.contentType(), "application/json");
    // Logging follows the switch after a failure as well. In LateAnswerFails the body asks for
    // isEnableDebug, but the answer never counts, so logging ends up off.
    EXPECT_EQ(engine::log::enabled(), GetParam().expected.isEnableDebug);
}

// The failing cases all carry a body that would turn the cheat switch on, so a switch left off
// shows that the body was not applied. Status 500 is a ProtocolError despite the valid JSON. The
// oversized body has 2 << 20 = 2097152 filler characters, twice the 1 MB limit, and ends as a
// DataProcessingError. Its c_str() stays valid because the string is a constant of the namespace.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigFetch,
    ::testing::Values(
        FetchCase{"CheatOn",
                  R"({"Release":{"isShowCheat":"1"}})",
                  200,
                  false,
                  {false, true, false},
                  "CheckConfig Suc!"},
        FetchCase{"CheatYesOff", R"({"Release":{"isShowCheat":"yes"}})", 200, false, {}, "CheckConfig Suc!"},
        FetchCase{"CheatZeroOff", R"({"Release":{"isShowCheat":0}})", 200, false, {}, "CheckConfig Suc!"},
        FetchCase{"CheatMissingOff", R"({"Release":{}})", 200, false, {}, "CheckConfig Suc!"},
        FetchCase{"OnlyDebugOff",
                  R"({"Debug":{"isShowCheat":"1","isEnableDebug":"1"}})",
                  200,
                  false,
                  {},
                  "CheckConfig Suc!"},
        FetchCase{"LoggingKeptOn",
                  R"({"Release":{"isEnableDebug":"true"}})",
                  200,
                  false,
                  {false, false, true},
                  "CheckConfig Suc!"},
        FetchCase{"LateAnswerFails",
                  R"({"Release":{"isShowCheat":"1","isEnableDebug":"1"}})",
                  200,
                  true,
                  {},
                  "CheckConfig Fail! Result:ConnectionError"},
        FetchCase{"ServerErrorFails",
                  R"({"Release":{"isShowCheat":"1"}})",
                  500,
                  false,
                  {},
                  "CheckConfig Fail! Result:ProtocolError"},
        FetchCase{"OversizedFails",
                  kOversizedDocument.c_str(),
                  200,
                  false,
                  {},
                  "CheckConfig Fail! Result:DataProcessingError"}),
    testsupport::CaseName{});

TEST_F(GameManagerTest, ServerDownCountsAsAFailure) {
    std::string base;
    {
        // The server starts only to get an address and stops at the end of the block, so nothing
        // is expected to listen on that port when the manager connects.
        ConfigServer gone;
        base = gone.base();
    }
    GameManager& manager = create(base);
    ASSERT_TRUE(runUntilConfigured());
    EXPECT_TRUE(log_.contains("CheckConfig Fail! Result:ConnectionError", engine::LogLevel::Error));
    EXPECT_FALSE(manager.isShowCheat);
}

// --- creation -------------------------------------------------------------------------------

TEST_F(GameManagerTest, FormatsTheAddressesAndHandsTheContentAddressOn) {
    // The realm ends in a slash on purpose: it has to be dropped, or the joined addresses would
    // contain a double slash.
    GameManager& manager = create("http://content.example/");
    EXPECT_EQ(manager.realmName, "http://content.example");
    EXPECT_EQ(manager.ContentAddress(), "http://content.example/Difference/0.1.0/Google");
    EXPECT_EQ(manager.ConfigAddress(),
              "http://content.example/Difference/0.1.0/Google/Config/DifferenceConfig.json");
    EXPECT_EQ(VantyrGame::AssetCheckUrl::assetCheckURL, manager.ContentAddress());
    EXPECT_EQ(engine::AssetSystem::instance().contentAddress(), manager.ContentAddress());
    // The address is put together from the channel on each call, so a change shows at once in the
    // last part of the path.
    manager.channel = VantyrGame::Channel::IOS;
    EXPECT_EQ(manager.ContentAddress(), "http://content.example/Difference/0.1.0/IOS");
}

TEST_F(GameManagerTest, IsTheOneInstanceAndOutlivesASceneLoad) {
    GameManager& manager = create("http://127.0.0.1:9");
    EXPECT_EQ(GameManager::Instance(), &manager);
    EXPECT_EQ(manager.node().get<VantyrGame::AudioManager>(), &manager.GetAudioManager());
    EXPECT_TRUE(manager.GetDataManager().GetData() != nullptr);
    // Unloading removes the ordinary nodes of the scene; the manager's node has to survive, as the
    // reference is used again below.
    scene_->unload();
    EXPECT_EQ(GameManager::Instance(), &manager);
    // A second manager must not take the place of the first; it only leaves a log line.
    scene_->createRoot("Second").add<GameManager>();
    EXPECT_EQ(GameManager::Instance(), &manager);
    EXPECT_TRUE(log_.contains("Get a second instance of this class"));
}

class RecordingCheat : public VantyrGame::CheatTools {
public:
    // The counter belongs to the test and is held by reference, because the tools themselves are
    // handed over to the manager.
    explicit RecordingCheat(int& registrations) : registrations_(registrations) {}
    void Register() override { ++registrations_; }
    bool isShowCheatObj() const override { return true; }

private:
    int& registrations_;
};

TEST_F(GameManagerTest, TheCheatSwitchMakesAndRegistersTheCheatTools) {
    int registrations = 0;
    // The factory is static and captures a local variable by reference, so it has to be cleared
    // before the test returns; a manager made later would otherwise call it with a dangling
    // reference.
    GameManager::cheatToolsFactory = [&](GameManager&) {
        return std::make_unique<RecordingCheat>(registrations);
    };
    GameManager& manager = create("http://127.0.0.1:9");
    // Without cheat tools the manager answers false. Once they exist, the true of isShowCheatObj()
    // comes through.
    EXPECT_FALSE(manager.IsShowCheat());
    manager.isShowCheat = true;
    manager.SetConfig();
    // The second call finds the tools already made: the count stays at 1, so a repeated
    // configuration does not register them twice.
    manager.SetConfig();
    GameManager::cheatToolsFactory = nullptr;
    EXPECT_EQ(registrations, 1);
    EXPECT_TRUE(manager.IsShowCheat());
}

TEST_F(GameManagerTest, LocalizationFailuresGiveErrorTextsWithTheirLogLines) {
    GameManager& manager = create("http://127.0.0.1:9");
    const auto single = manager.GetLocalizationText(42);
    EXPECT_EQ(single.text, "Error");
    EXPECT_EQ(single.font, 0);
    EXPECT_TRUE(log_.contains("Localization Error ID:42"));
    const auto range = manager.GetLocalizationText(3, 5);
    // The range includes both ends, so 3 to 5 gives three texts, each empty when the table lacks
    // them. A list of IDs gives no value at all, and a single ID gives "Error" with font 0.
    EXPECT_EQ(range.texts, (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(manager.GetLocalizationText(std::vector<int>{1, 2}).has_value());
}

// --- opening the game modes -------------------------------------------------------------------

class OpenGameTest : public GameManagerTest {
protected:
    // The table holds Stage_1 to Stage_3, which makes Stage_3 the last level that can open and
    // Stage_4 the first that cannot. The second table, for the texts, is left out as null.
    void SetUp() override {
        GameManagerTest::SetUp();
        manager_ = &create("http://127.0.0.1:9");
        auto cfg = std::make_shared<VantyrGame::WCFGDataAsset>();
        for (int n = 1; n <= 3; ++n) {
            cfg->levelCFG.levelItems.emplace_back("Stage_" + std::to_string(n),
                                                  "ClickArea_Stage_" + std::to_string(n));
        }
        manager_->InitCFG(cfg, nullptr);
        // The manager is given a plain pointer. The windows are a member of the test object and so
        // outlive the scene, which TearDown resets.
        manager_->SetWindowOpener(&windows_);
    }
    // Writes the level straight into the save data, past any check. SetUp has already run InitCFG,
    // so its fallback to an existing level does not touch this value.
    void playerAt(const std::string& levelID) {
        manager_->GetDataManager().GetSaveDataAsset<VantyrGame::GameDataAsset>()->normalGameLevel->levelID =
            levelID;
    }
    GameManager* manager_ = nullptr;
    RecordingWindows windows_;
};

TEST_F(OpenGameTest, NormalGameOpensOnAConfiguredLevel) {
    playerAt("Stage_3");
    manager_->OpenNormalGame();
    ASSERT_EQ(windows_.game.size(), 1u);
    EXPECT_EQ(windows_.game[0].gameType, GameType::NormalGame);
    // The pair is the stay time and the shake time handed to ShakeEffect, sent once for the
    // opening.
    EXPECT_EQ(windows_.flashes, (std::vector<std::pair<float, float>>{{0.08f, 0.15f}}));
}

TEST_F(GameManagerTest, ASavedLevelTheTableLacksFallsBackToTheHighestWhenTheTablesArrive) {
    // The save has to be on disk before ReInit() below and before the manager is created, since
    // both work on what the folder holds. The stream is a temporary and closes with the statement.
    std::ofstream(folder_ / "userdatar.dat")
        << "start#startData\r\nGameAllDataAsset#{\"_playerDataAsset\":{\"playerTipsCount\":7},"
           "\"_gameDataAsset\":{\"normalGameLevel\":{\"levelID\":\"Stage_99999\"}}}\r\nend#endData";
    VantyrGame::UserFileData::GetInstance()->ReInit();
    GameManager& manager = create("http://127.0.0.1:9");
    auto cfg = std::make_shared<VantyrGame::WCFGDataAsset>();
    for (int n = 1; n <= 3; ++n) {
        cfg->levelCFG.levelItems.emplace_back("Stage_" + std::to_string(n),
                                              "ClickArea_Stage_" + std::to_string(n));
    }
    // The level can be checked only now that a table exists. Stage_99999 is not among the three
    // levels, so the record moves to Stage_3, the highest one.
    manager.InitCFG(cfg, nullptr);
    auto& data = manager.GetDataManager();
    EXPECT_EQ(data.GetSaveDataAsset<VantyrGame::GameDataAsset>()->normalGameLevel->levelID, "Stage_3");
    // Only the level is replaced; the rest of the save, here the 7 tips, is kept.
    EXPECT_EQ(data.GetSaveDataAsset<VantyrGame::PlayerDataAsset>()->GetPlayerTipsCount(), 7);
    EXPECT_TRUE(log_.contains("\"Stage_99999\" is not in the level table", engine::LogLevel::Warning));
    RecordingWindows windows;
    manager.SetWindowOpener(&windows);
    manager.OpenNormalGame();
    EXPECT_EQ(windows.game.size(), 1u) << "the start button works again";
    // The recorder is a local variable, so the manager must let go of it before it is destroyed at
    // the end of the test.
    manager.SetWindowOpener(nullptr);
    // The process-wide store was made on this test's folder: later tests make their own.
    VantyrGame::UserFileData::GetInstance()->DeleteFile();
}

// Unlike the saved level above, this one is set after the tables arrived, so it is not moved back
// to Stage_3 and the manager finds no level to open.
TEST_F(OpenGameTest, NormalGamePastTheLastConfiguredLevelOpensNothing) {
    playerAt("Stage_4");
    manager_->OpenNormalGame();
    EXPECT_TRUE(windows_.game.empty());
}

TEST_F(OpenGameTest, TheOtherModesSendTheirOpenings) {
    auto tower = std::make_shared<VantyrGame::ActivityTowerDataInfo>();
    manager_->OpenDailyGame("20261223");
    manager_->OpenPostcardGame(4, 2);
    manager_->OpenTowerGame(tower);
    ASSERT_EQ(windows_.game.size(), 3u);
    EXPECT_EQ(windows_.game[0].gameType, GameType::DailyGame);
    EXPECT_EQ(windows_.game[0].dayID, "20261223");
    EXPECT_EQ(windows_.game[1].gameType, GameType::Activity);
    EXPECT_EQ(windows_.game[1].cardID, 4);
    EXPECT_EQ(windows_.game[1].activityType, ActivityType::Card);
    EXPECT_EQ(windows_.game[1].pieceIndex, 2);
    // The log line joins the card ID and the piece index with three spaces.
    EXPECT_TRUE(log_.contains("4   2"));
    EXPECT_EQ(windows_.game[2].gameType, GameType::Activity);
    // Compares the pointers: the opening has to carry the caller's own tower object, not a copy of
    // its contents.
    EXPECT_EQ(windows_.game[2].tower, tower);
    EXPECT_EQ(windows_.game[2].activityType, ActivityType::Tower);
    EXPECT_EQ(windows_.flashes.size(), 3u);
}

TEST_F(OpenGameTest, DialogsGetTheirTextIdsAndOrigins) {
    int clicks = 0;
    manager_->OpenSecendConfirmaLevelIsReStartWindow([&] { ++clicks; });
    manager_->OpenSecendConfirmaQuitGameWindow([&] { ++clicks; }, GameType::DailyGame);
    // The 7 is passed through unchanged as the origin of the opening; the text IDs are the
    // manager's own.
    manager_->OpenConfirmWindow([&] { ++clicks; }, 7);
    ASSERT_EQ(windows_.secondary.size(), 2u);
    ASSERT_EQ(windows_.sure.size(), 1u);
    const auto ids = [](const SecondaryConfirmationWindowOpening& opening) {
        return std::vector<int>{opening.titleID, opening.contentID, opening.confirmID};
    };
    EXPECT_EQ(ids(windows_.secondary[0]), (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(windows_.secondary[0].fromMode, std::nullopt) << "the restart confirmation sends no show event";
    EXPECT_EQ(ids(windows_.secondary[1]), (std::vector<int>{37, 38, 39}));
    EXPECT_EQ(windows_.secondary[1].fromMode, GameType::DailyGame);
    const SureConfirmationWindowOpening& sure = windows_.sure[0];
    // Listed as info, confirm, quit, origin. The confirm text has the higher ID, 1013, and the
    // quit text 1012, so the two are easily swapped.
    EXPECT_EQ((std::vector<int>{sure.infoID, sure.confirmID, sure.quitID, sure.origin}),
              (std::vector<int>{1011, 1013, 1012, 7}));
    // The recorder never runs the callbacks, so the test does it here. Each of the three adds one
    // click, which proves that the caller's action arrived in each opening.
    for (const auto& action :
         {windows_.secondary[0].onConfirm, windows_.secondary[1].onConfirm, sure.onConfirm}) {
        ASSERT_TRUE(action);
        action();
    }
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(windows_.flashes.empty()) << "dialogs open without the flash";
}

} // namespace
