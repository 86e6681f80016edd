#pragma once

#include "TestPaths.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/tween/Tweens.h"
#include "game/activity/ActivityBehaviours.h"
#include "game/config/WCFGDataAsset.h"
#include "game/core/TimeHelper.h"
#include "game/daily/DailyBehaviours.h"
#include "game/shell/GameManager.h"
#include "game/ui/UIBehaviours.h"
#include "game/ui/UIManager.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace shelltest {

// Records what the game manager opens instead of opening play windows.
class RecordingOpener : public VantyrGame::GameWindowOpener {
public:
    int gameWindows = 0;
    int flashes = 0;
    void ShakeEffect(float, float) override { ++flashes; }
    void OpenGameWindow(const VantyrGame::Games::GameWindowOpening&) override { ++gameWindows; }
    /// The arguments of each tutorial start asked for: skippable, origin, keep the skip setting.
    std::vector<std::tuple<bool, int, bool>> tutorialStarts;
    void StartNewGuide(bool isCanSkip, int from, bool keepSkip) override {
        tutorialStarts.emplace_back(isCanSkip, from, keepSkip);
    }
    void OpenSecondaryConfirmationWindow(const VantyrGame::SecondaryConfirmationWindowOpening&) override {}
    void OpenSureConfirmationWindow(const VantyrGame::SureConfirmationWindowOpening&) override {}
};

// A game manager with tables made here (one level, "Stage_1"), texts whose value names their id
// (except the date format and month names), a fresh data folder, the real game scene layout
// and window templates, and "now" fixed at noon UTC of `today`.
class ShellFixture : public ::testing::Test {
public:
    /// The fixture's now, public so that the table builders beside a test can place events around it.
    static constexpr std::int64_t JuneFifth2026Noon = 1780660800; // 2026-06-05 12:00:00 UTC

protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch = std::make_unique<testsupport::TempFolder>(std::string("diff-shell-ui-") +
                                                            info->test_suite_name() + "-" + info->name());
        folder = scratch->path();
        engine::paths::setDataFolder(folder);
        SetNow(JuneFifth2026Noon);
        VantyrGame::RegisterUIBehaviours();
        // The main window's Daily tab and the windows over the play window are theirs.
        VantyrGame::RegisterDailyBehaviours();
        VantyrGame::Games::RegisterActivityBehaviours();
        engine::TemplateLibrary::shared().setFolder(testsupport::sourceDir() / "content" / "templates");
        manager =
            &VantyrGame::GameManager::Create(scene, {nullptr, nullptr, {}, [this] { ++pictureReleases; }});
        manager->SetWindowOpener(&opener);
        InstallTables();
        auto layout = engine::TemplateLibrary::shared().find("Game");
        ASSERT_NE(layout, nullptr);
        layout->instantiate(scene);
        ui = VantyrGame::UIManager::Instance();
        ASSERT_NE(ui, nullptr);
    }

    void TearDown() override {
        engine::Tweens::killAll();
        VantyrGame::TimeHelper::SetNowSource({});
        scratch.reset();
    }

    static void SetNow(std::int64_t utcSeconds) {
        VantyrGame::TimeHelper::SetNowSource([utcSeconds] {
            return VantyrGame::TimeHelper::Clock::time_point(std::chrono::seconds(utcSeconds));
        });
    }

    void InstallTables() {
        auto cfg = std::make_shared<VantyrGame::WCFGDataAsset>();
        cfg->levelCFG.levelItems.emplace_back("Stage_1", "ClickArea_Stage_1");
        cfg->activityCFG.activityInfo = activities;
        VantyrGame::StringStringDictionary texts;
        for (int id : {2,    16,   17,   18,   20,   21,   22,   24,   25,   26,   32,   33,
                       36,   37,   38,   39,   1001, 1005, 1011, 1012, 1013, 1015, 1016, 1031,
                       1032, 1033, 1034, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 2001}) {
            texts[std::to_string(id)] = "T" + std::to_string(id);
        }
        texts["3"] = "{0} {1}";
        texts["1002"] = "Level {0}";
        const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
        for (int m = 0; m < 12; ++m) {
            texts[std::to_string(4 + m)] = months[m];
        }
        auto table = std::make_shared<std::vector<VantyrGame::LocalizationLanguage>>();
        table->emplace_back(0, 0, texts);
        manager->InitCFG(cfg, table);
    }

    std::unique_ptr<testsupport::TempFolder> scratch; ///< its own folder: parallel runs never share one
    std::filesystem::path folder;
    std::vector<VantyrGame::ActivityOpenInfoCFG> activities;
    engine::Scene scene;
    RecordingOpener opener;
    VantyrGame::GameManager* manager = nullptr;
    int pictureReleases = 0; ///< the times the game asked to free the pictures the next frame does not draw
    VantyrGame::UIManager* ui = nullptr;
};

} // namespace shelltest
