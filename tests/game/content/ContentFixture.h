#pragma once
// A game frame loop over a loopback content server: the process-wide asset system points at
// a pack the test publishes, frames drain the main-thread queue and run tasks and behaviours.

#include "FrameLoop.h"
#include "engine/assets/AssetSystem.h"
#include "engine/net/Reachability.h"
#include "engine/platform/Log.h"
#include "engine/scene/BehaviourRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameClock.h"
#include "engine/time/Tasks.h"

#include "PackServer.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

namespace contenttest {

namespace fs = std::filesystem;

/// Stands in for the game's level behaviour so level templates parse.
class DifferenceClickArea : public engine::Component {
public:
    void deserialize(const nlohmann::json&) override {}
};

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::BehaviourRegistry::add<DifferenceClickArea>("DifferenceClickArea");
        engine::log::setStderrMuted(true);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch_ = std::make_unique<testsupport::TempFolder>(std::string("diff-content-") +
                                                             info->test_suite_name() + "-" + info->name());
        folder_ = scratch_->path();
        pack_.addLevel(1);
        pack_.addLevel(2);
        pack_.addLevel(3);
        server_.publish(pack_);
        resetAssets();
        scene_ = std::make_unique<engine::Scene>();
        scene_->makeActive();
    }
    void TearDown() override {
        scene_.reset();
        engine::Tasks::cancelAll();
        engine::AssetSystem::replaceInstance(nullptr);
        engine::net::setForcedOffline(false);
        engine::log::setStderrMuted(false);
        scratch_.reset();
    }

    /// A fresh process-wide asset system on the same cache (as after a restart of the game).
    void resetAssets() {
        auto system = std::make_unique<engine::AssetSystem>(folder_ / "AssetCache");
        system->setContentAddress(server_.url());
        engine::AssetSystem::replaceInstance(std::move(system));
    }

    void frame() { testsupport::runFrame(*scene_, clock_); }

    /// Runs frames until the condition holds (at most ten seconds of wall time).
    template <class Pred> bool runUntil(Pred done) {
        return testsupport::runFramesUntil(*scene_, clock_, done);
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    /// Downloads everything of the label "Source" into the cache.
    void warmCache() {
        auto& assets = engine::AssetSystem::instance();
        auto init = assets.initialize();
        ASSERT_TRUE(runUntil([&] { return init.isDone(); }));
        auto download = assets.downloadDependencies({"Source"});
        ASSERT_TRUE(runUntil([&] { return download.isDone(); }));
        ASSERT_TRUE(download.succeeded()) << download.error();
        server_.resetCounts();
    }

    std::uint64_t frameNumber() const { return clock_.frameCount(); }

    std::unique_ptr<testsupport::TempFolder> scratch_; ///< its own folder: parallel runs never share one
    fs::path folder_;
    testsupport::TestPack pack_;
    testsupport::PackServer server_;
    std::unique_ptr<engine::Scene> scene_;
    engine::FrameClock clock_;
    engine::LogCapture log_;
};

} // namespace contenttest
