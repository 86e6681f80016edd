#pragma once
// A game manager on a frame loop, with its data folder in a temporary folder and its content
// server base pointed where the test says.

#include "FrameLoop.h"
#include "TempFolder.h"
#include "engine/app/Settings.h"
#include "engine/assets/AssetSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameClock.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/Tasks.h"
#include "game/play/GameWindow.h"
#include "game/shell/GameManager.h"
#include "game/ui/SecondaryConfirmationWindow.h"
#include "game/ui/SureConfirmationWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace managertest {

namespace fs = std::filesystem;

// Records what the game manager opens and closes instead of opening windows.
class RecordingWindows : public VantyrGame::GameWindowOpener {
public:
    void ShakeEffect(float stayTime, float shakeTime) override { flashes.emplace_back(stayTime, shakeTime); }
    void OpenGameWindow(const VantyrGame::Games::GameWindowOpening& opening) override {
        game.push_back(opening);
    }
    void CloseGameWindow() override { ++closed; }
    void
    OpenSecondaryConfirmationWindow(const VantyrGame::SecondaryConfirmationWindowOpening& opening) override {
        secondary.push_back(opening);
    }
    void OpenSureConfirmationWindow(const VantyrGame::SureConfirmationWindowOpening& opening) override {
        sure.push_back(opening);
    }

    std::vector<std::pair<float, float>> flashes;
    std::vector<VantyrGame::Games::GameWindowOpening> game;
    std::vector<VantyrGame::SecondaryConfirmationWindowOpening> secondary;
    std::vector<VantyrGame::SureConfirmationWindowOpening> sure;
    int closed = 0;
};

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setStderrMuted(true);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch_ = std::make_unique<testsupport::TempFolder>(std::string("diff-gm-") +
                                                             info->test_suite_name() + "-" + info->name());
        folder_ = scratch_->path();
        previousFolder_ = engine::paths::dataFolder();
        engine::paths::setDataFolder(folder_);
        engine::AssetSystem::replaceInstance(std::make_unique<engine::AssetSystem>(folder_ / "AssetCache"));
        scene_ = std::make_unique<engine::Scene>();
        scene_->makeActive();
    }
    void TearDown() override {
        scene_.reset();
        engine::Tasks::cancelAll();
        engine::AssetSystem::replaceInstance(nullptr);
        engine::log::setEnabled(true);
        engine::log::setStderrMuted(false);
        engine::paths::setDataFolder(previousFolder_);
        scratch_.reset();
    }

    /// Makes the manager with `realm` as the content server base, on `platform`'s parts.
    VantyrGame::GameManager& create(const std::string& realm, VantyrGame::GameManagerPlatform platform = {}) {
        engine::settings::set("realm", realm);
        return VantyrGame::GameManager::Create(*scene_, std::move(platform));
    }

    void frame() { testsupport::runFrame(*scene_, clock_); }

    /// Runs frames until the condition holds (at most ten seconds of wall time).
    template <class Pred> bool runUntil(Pred done) {
        return testsupport::runFramesUntil(*scene_, clock_, done);
    }

    /// Runs frames until the remote configuration fetch has ended.
    bool runUntilConfigured() {
        return runUntil(
            [&] { return log_.contains("CheckConfig Suc!") || log_.contains("CheckConfig Fail!"); });
    }

    std::unique_ptr<testsupport::TempFolder> scratch_; ///< its own folder: parallel runs never share one
    fs::path folder_;
    fs::path previousFolder_;
    std::unique_ptr<engine::Scene> scene_;
    engine::FrameClock clock_;
    engine::LogCapture log_;
};

} // namespace managertest
