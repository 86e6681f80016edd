/*
 * Checks that the accessors Records, Navigation and Texts, and the developer hooks, lead to the
 * one live GameManager. Each test makes that manager with the fixture's create, drives it through
 * an accessor or a hook, and reads the effect back from the manager, the recording windows, the
 * console or the log. The manager has to exist first: before it is made and after it is destroyed,
 * Records has no data.
 */
#include "GameManagerFixture.h"

#include "game/config/WCFGDataAsset.h"
#include "game/data/DataManager.h"
#include "game/data/PlayerDataAsset.h"
#include "game/play/GameWindow.h"
#include "game/shell/ShellDeveloperHooks.h"
#include "game/ui/NavigationService.h"
#include "game/ui/RecordService.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/SecondaryConfirmationWindow.h"
#include "game/ui/SureConfirmationWindow.h"
#include "game/ui/TextService.h"

#include <string>

namespace {

using managertest::GameManagerTest;
using managertest::RecordingWindows;
using VantyrGame::GameType;
using VantyrGame::Navigation;
using VantyrGame::Records;
using VantyrGame::SavedRecord;
using VantyrGame::SureConfirmationWindowOpening;
using VantyrGame::Texts;
using VantyrGame::Games::GameWindowOpening;

TEST_F(GameManagerTest, TheManagerGivesTheLowerLayersItsServicesWhileItLives) {
    // A manager left registered by an earlier test would make the comparisons below prove nothing,
    // so the test stops here.
    ASSERT_EQ(Records().Data(), nullptr);
    VantyrGame::GameManager& manager = create("http://127.0.0.1:9");
    EXPECT_EQ(Records().Data(), &manager.GetDataManager());
    EXPECT_EQ(SavedRecord<VantyrGame::PlayerDataAsset>(),
              manager.GetDataManager().GetSaveDataAsset<VantyrGame::PlayerDataAsset>());
    // The text lookup is the manager's: a missing id logs its error line.
    EXPECT_EQ(Texts().Get(42), "Error");
    EXPECT_TRUE(log_.contains("Localization Error ID:42"));

    // A second manager only logs; the first one's services stay.
    scene_->createRoot("Second").add<VantyrGame::GameManager>();
    EXPECT_EQ(Records().Data(), &manager.GetDataManager());

    manager.node().destroyImmediate();
    // The manager reference is dead from here on, so only the accessors are used. The second
    // manager is still in the scene, yet it does not take over: the data is null.
    EXPECT_EQ(Records().Data(), nullptr);
    EXPECT_EQ(Texts().Get(42), "Error");
}

TEST_F(GameManagerTest, TheServicesOpenAndCloseThroughTheManagersWindows) {
    VantyrGame::GameManager& manager = create("http://127.0.0.1:9");
    manager.InitCFG(std::make_shared<VantyrGame::WCFGDataAsset>(), nullptr);
    RecordingWindows windows;
    manager.SetWindowOpener(&windows);

    Navigation().OpenDailyGame("20260605");
    ASSERT_EQ(windows.game.size(), 1u);
    EXPECT_EQ(windows.game[0].gameType, GameType::DailyGame);
    EXPECT_EQ(windows.game[0].dayID, "20260605");

    Navigation().OpenConfirmWindow([] {}, 7);
    ASSERT_EQ(windows.sure.size(), 1u);
    // The origin passes through unchanged: 7 in, 7 recorded.
    EXPECT_EQ(windows.sure[0].origin, 7);

    Navigation().CloseGameWindow();
    EXPECT_EQ(windows.closed, 1);
    // The recorder is a local of this test and the manager outlives it, so the pointer is taken
    // back before the body ends.
    manager.SetWindowOpener(nullptr);
}

TEST_F(GameManagerTest, TheDeveloperToolsCallsReachTheManagersAdsConsoleAndQuit) {
    engine::LogConsole console;
    int quits = 0;
    VantyrGame::GameManager& manager = create("http://127.0.0.1:9", {nullptr, &console, [&] { ++quits; }});
    VantyrGame::ShellDeveloperHooks hooks(manager);
    hooks.SetPassInterstitialAds(true);
    hooks.SetPassRewardAds(true);
    EXPECT_TRUE(manager.GetSDKManager().isPassInterstitialAd);
    EXPECT_TRUE(manager.GetSDKManager().isPassRewardAd);
    // Only one flag is turned off, which shows that the two are held apart: reward goes false
    // while interstitial stays true.
    hooks.SetPassRewardAds(false);
    EXPECT_FALSE(manager.GetSDKManager().isPassRewardAd);
    EXPECT_TRUE(manager.GetSDKManager().isPassInterstitialAd);

    hooks.ShowLogConsole(true);
    EXPECT_TRUE(console.shown());
    hooks.ShowLogConsole(false);
    EXPECT_FALSE(console.shown());

    hooks.Quit();
    EXPECT_EQ(quits, 1);
    // The ad test hooks log the answer of the ads they ask for: a passed interstitial at once.
    hooks.SetPassInterstitialAds(true);
    hooks.TestInterstitialAd();
    EXPECT_TRUE(log_.contains("Z_ClickInteratial:True"));
}

} // namespace
