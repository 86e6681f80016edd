#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/input/PointerListener.h"
#include "engine/platform/Log.h"
#include "engine/scene/Template.h"
#include "engine/time/MainThreadQueue.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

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

    testsupport::TempFolder scratch{"app_test"};
    std::filesystem::path dir = scratch.path();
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

TEST_F(ApplicationTest, ScriptedTapReachesTheNodesListenerAsOneTouch) {
    auto script = dir / "tap.script";
    std::filesystem::create_directories(dir);
    { std::ofstream(script) << "frames 1\ntap-node W/btn_Go\nframes 1\n"; }
    auto options = headless(0);
    options.script = script.string();
    engine::Application app(options);
    ASSERT_TRUE(app.start());
    auto parsed = engine::Template::parse(
        R"({"template": "T", "root": {"name": "W", "anchorMin": [0,0], "anchorMax": [1,1],
        "children": [{"name": "btn_Go", "size": [200, 120], "components": [{"type": "Image"}]}]}})",
        "t");
    ASSERT_TRUE(parsed.ok());
    engine::Node& window = parsed.result->instantiate(app.scene());
    auto& button = window.find("btn_Go")->add<engine::PointerCallbacks>();
    std::vector<int> pressCounts, clickCounts;
    button.onPress = [&](const engine::PointerEvent& e) { pressCounts.push_back(e.touchCount); };
    button.onClick = [&](const engine::PointerEvent& e) {
        clickCounts.push_back(e.touchCount);
        EXPECT_EQ(e.position, (engine::Vec2{540, 960}));
    };
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(pressCounts, (std::vector<int>{1}));
    EXPECT_EQ(clickCounts, (std::vector<int>{1}));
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
