#pragma once

#include "../ui/ShellFixture.h"

#include "engine/platform/Log.h"
#include "engine/scene/Template.h"
#include "engine/time/FrameClock.h"
#include "game/config/WCFGDataAsset.h"
#include "game/core/CoreBehaviours.h"
#include "game/data/ActivityDataAsset.h"
#include "game/play/GameWindow.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/standin/StandinPlugin.h"

#include "FrameLoop.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace playtest {

using namespace VantyrGame;
using namespace VantyrGame::Games;

inline constexpr float kFrame = 1.0f / 60.0f;

/// Which mode a case opens the play window in.
enum class Mode { Main, Daily, Tower, Postcard };

/// The play window over a two-spot level in the game's real scene, with the desktop stand-in of
/// the ad plug-in behind the ad policy. The level-download window is never pumped: the tests
/// hand the level to the level object themselves.
class PlayWindowFixture : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        engine::log::setStderrMuted(true);
        RegisterCoreBehaviours();
        RegisterPlayBehaviours();
        ShellFixture::SetUp();
        // RunFor steps real frames, and an enabled manager would start on them and fetch the
        // remote configuration on a worker that can outlive the test.
        manager->setEnabled(false);
        InstallModeTables();
        plugin = OrbelSDK::Standin::StandinPlugin::install({}, folder / "analytics.jsonl");
        ads = std::make_unique<OrbelSDK::AdsManager>();
        manager->GetSDKManager().Init(SDKManager::EnvironmentOf(manager->GetDataManager()));
        player = manager->GetDataManager().GetSaveDataAsset<PlayerDataAsset>();
        levels = manager->GetDataManager().GetSaveDataAsset<GameDataAsset>();
        activities = manager->GetDataManager().GetSaveDataAsset<ActivityDataAsset>();
        window = GameWindow::Get();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        // The clock is reached through current() and outlives the fixture, so a hold left by a
        // test that ended early would carry over into the next one.
        engine::FrameClock::current().setHeld(false);
        ads.reset();
        plugin.reset();
        ShellFixture::TearDown();
        engine::log::setStderrMuted(false);
    }

    void InstallModeTables() {
        auto cfg = std::make_shared<WCFGDataAsset>();
        cfg->levelCFG.levelItems.emplace_back("Stage_1", "ClickArea_Stage_1");
        // Year 2026, month 6 and the day 5 set below match the "20260605" that OpenLevel passes
        // for Daily, so these dates have to change together.
        DailyChallangeData june(2026, 6, "trophy");
        DailyChallangeDayCFGInfo fifth;
        fifth.day = 5;
        fifth.card1ID = fifth.card2ID = fifth.card3ID = "ClickArea_Daily";
        june.dailyChallangeDayInfo.push_back(fifth);
        cfg->dailyChallangeCFG.dailyChallangeDatas.push_back(june);
        StringStringDictionary texts{{"1002", "Level {0}"}, {"18", "T18"}, {"22", "T22"}};
        auto table = std::make_shared<std::vector<LocalizationLanguage>>();
        table->emplace_back(0, 0, texts);
        manager->InitCFG(cfg, table);
    }

    /// Opens the play window in `mode` and hands it the two-spot level.
    void OpenLevel(Mode mode) {
        switch (mode) {
        case Mode::Main:
            window->Open(GameWindowOpening::Normal());
            break;
        case Mode::Daily:
            window->Open(GameWindowOpening::Daily("20260605"));
            break;
        case Mode::Tower:
            window->Open(GameWindowOpening::Tower(Tower()));
            break;
        case Mode::Postcard: {
            auto card = activities->GetCardData(7);
            card->cardChipInfos.push_back(std::make_shared<ActivityCardChipData>(7));
            window->Open(GameWindowOpening::Postcard(7, 0));
            break;
        }
        }
        // A failed ASSERT returns from this helper but not from the test that called it: the level
        // is then not loaded, and the test body still runs on.
        ASSERT_TRUE(window->IsOpen());
        LoadTwoSpots();
    }

    // Hands the level object the two-spot layout, as the level-download window would.
    void LoadTwoSpots() {
        auto level = engine::Template::load(
            (testsupport::sourceDir() / "tests/game/play/ClickArea_Two.json").string());
        ASSERT_TRUE(level.ok());
        window->game->StartGame(level.result->instantiate(scene));
    }

    static std::shared_ptr<ActivityTowerDataInfo> Tower() {
        auto tower = std::make_shared<ActivityTowerDataInfo>();
        tower->activityID = "3";
        tower->towers.push_back(
            std::make_shared<ActivityTowerData>(1, ActivityTowerInfo("T1", "", "0,1", "")));
        tower->towers.push_back(
            std::make_shared<ActivityTowerData>(2, ActivityTowerInfo("T2", "", "0,1", "7")));
        // The first floor starts with three finishes while the second is left as constructed, so a
        // test that needs the second floor nearly done sets its count itself.
        tower->towers[0]->finishCount = 3;
        return tower;
    }

    void RunFor(float seconds) {
        // The 1e-4 margin absorbs float rounding in the running sum, so a whole number of frames
        // gives exactly that many steps: for 2 * kFrame the loop runs at t = 0 and t = 0.0167 and
        // stops at 0.0333.
        for (float t = 0.0f; t + 1e-4f < seconds; t += kFrame) {
            testsupport::stepFrame(scene, engine::FrameClock::current(), kFrame);
        }
    }

    std::unique_ptr<OrbelSDK::Standin::StandinPlugin> plugin;
    std::unique_ptr<OrbelSDK::AdsManager> ads;
    std::shared_ptr<PlayerDataAsset> player;
    std::shared_ptr<GameDataAsset> levels;
    std::shared_ptr<ActivityDataAsset> activities;
    GameWindow* window = nullptr;
};

} // namespace playtest
