#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/platform/Log.h"
#include "engine/time/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    engine::AppOptions headless(long frames) {
        engine::AppOptions options;
        options.headless = true;
        options.frames = frames;
        options.dataDir = dir.string();
        options.realm = "http://127.0.0.1:9/content";
        options.culture = "ru-RU";
        return options;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("app_test_" + std::to_string(::getpid()));
};

TEST_F(ApplicationTest, RunsTheFramesAskedWithTheFixedFrameTime) {
    engine::Application app(headless(3));
    ASSERT_TRUE(app.start());
    EXPECT_TRUE(app.audio().silent());
    EXPECT_TRUE(app.renderer().offscreen());
    EXPECT_EQ(engine::settings::get("realm"), "http://127.0.0.1:9/content");
    EXPECT_EQ(engine::settings::get("culture"), "ru-RU");
    double before = app.clock().realTime();
    int ran = 0;
    engine::MainThreadQueue::instance().post([&] { ++ran; });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.frames(), 3u);
    EXPECT_EQ(ran, 1) << "the main-thread queue is drained in the frame";
    EXPECT_NEAR(app.clock().realTime() - before, 3.0 / 60.0, 1e-9);
}

TEST_F(ApplicationTest, LifecycleHooksFireOncePerChangeAndSurviveExceptions) {
    engine::Application app(headless(1));
    ASSERT_TRUE(app.start());
    std::vector<std::string> calls;
    app.onBackground([&] { throw std::runtime_error("save failed"); });
    app.onBackground([&] { calls.push_back("background"); });
    app.onForeground([&] { calls.push_back("foreground"); });
    int quitHook = app.onQuit([&] { calls.push_back("quit"); });
    app.onQuit([&] { calls.push_back("quit 2"); });
    app.removeHook(quitHook);

    engine::LogCapture capture;
    app.enterBackground();
    app.enterBackground();
    app.enterForeground();
    app.enterForeground();
    EXPECT_TRUE(capture.contains("save failed", engine::LogLevel::Error));
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground", "quit 2"}));
}

TEST_F(ApplicationTest, FirstQuitRequestDecidesTheExitCode) {
    engine::Application app(headless(0));
    ASSERT_TRUE(app.start());
    app.requestQuit(4);
    app.requestQuit(0);
    EXPECT_FALSE(app.frame());
    EXPECT_EQ(app.run(), 4);
}

TEST_F(ApplicationTest, UnreadableScriptStopsTheStart) {
    auto options = headless(0);
    options.script = (dir / "missing.script").string();
    engine::LogCapture capture;
    engine::Application app(options);
    EXPECT_FALSE(app.start());
    EXPECT_EQ(app.exitCode(), 2);
    EXPECT_TRUE(capture.contains("missing.script", engine::LogLevel::Error));
}

} // namespace
