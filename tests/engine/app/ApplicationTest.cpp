/*
 * Tests the application loop without a window, at a fixed frame time: clocks, lifecycle hooks,
 * scripted input, exit codes, and when a frame is drawn. ApplicationTest supplies the options and
 * a scratch folder, and most of its tests start an application of their own. RedrawTest adds a
 * started one with a red panel and a caption, then compares the renderer's drawing count before
 * and after frames. Frames run and frames drawn are separate counts, and the redraw tests rest on
 * that difference.
 */
#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/input/PointerListener.h"
#include "engine/platform/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/VisualRevision.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include "TempFolder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <imgui.h>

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

    // Declared before dir, which is initialized from it.
    testsupport::TempFolder scratch{"app_test"};
    std::filesystem::path dir = scratch.path();
};

// A full-canvas panel of one colour on a started headless application, with a text on it.
class RedrawTest : public ApplicationTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.start());
        panel.setAnchors({0, 0}, {1, 1});
        image.setColor({1, 0, 0, 1});
        caption.setAnchoredPosition({0, -800}); // near the top, away from the centre
        label.setText("Level 1");
    }
    // Tweens are kept globally and not in the application, so one left running would carry over
    // into the next test.
    void TearDown() override { engine::Tweens::killAll(); }

    // Frames the canvas drew so far.
    std::uint64_t drawn() { return app.renderer().frame(); }

    // The colour of the canvas centre as the last drawing left it, 0xAARRGGBB.
    std::uint32_t centre() {
        engine::SurfacePtr canvas = app.renderer().capture();
        // The pitch is in bytes, so dividing by 4 gives pixels per row; row 960, column 540 is the
        // middle of a 1080 by 1920 canvas.
        return static_cast<const std::uint32_t*>(canvas->pixels)[960 * (canvas->pitch / 4) + 540];
    }

    // Members are built in this order: the nodes below live in this application's scene, so it has
    // to come first. They are created before SetUp starts it.
    engine::Application app{headless(0)};
    engine::Node& panel = app.scene().createRoot("Panel");
    engine::Image& image = panel.add<engine::Image>();
    engine::Node& caption = panel.addChild("txt_Caption");
    engine::Text& label = caption.add<engine::Text>();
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
    // Three frames of 1/60 s make 0.05 s, however long the run really took.
    EXPECT_NEAR(app.clock().realTime() - before, 3.0 / 60.0, 1e-9);
}

TEST_F(ApplicationTest, LifecycleHooksFireOncePerChangeAndSurviveExceptions) {
    engine::Application app(headless(1));
    ASSERT_TRUE(app.start());
    std::vector<std::string> calls;
    // Registered ahead of the recording hook, to show that a hook that throws does not keep the
    // next one from running.
    app.onBackground([&] { throw std::runtime_error("save failed"); });
    app.onBackground([&] { calls.push_back("background"); });
    app.onForeground([&] { calls.push_back("foreground"); });
    int quitHook = app.onQuit([&] { calls.push_back("quit"); });
    app.onQuit([&] { calls.push_back("quit 2"); });
    app.removeHook(quitHook);

    engine::LogCapture capture;
    app.enterBackground();
    // The second call changes no state, so it must not add a second "background" to the list; the
    // same goes for the foreground below.
    app.enterBackground();
    app.enterForeground();
    app.enterForeground();
    EXPECT_TRUE(capture.contains("save failed", engine::LogLevel::Error));
    EXPECT_EQ(app.run(), 0);
    // The removed quit hook is absent, while the other one has run by the time run() returns.
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground", "quit 2"}));
}

// A desktop window that lost focus keeps running frames: no game time passes in them.
TEST_F(ApplicationTest, NoGameTimePassesInTheBackground) {
    engine::Application app(headless(0));
    ASSERT_TRUE(app.start());
    // One frame passes first, so the clocks are read from a running application.
    app.frame();
    const double scaled = app.clock().scaledTime();
    const double real = app.clock().realTime();
    app.enterBackground();
    for (int i = 0; i < 30; ++i) {
        app.frame();
    }
    EXPECT_DOUBLE_EQ(app.clock().scaledTime(), scaled);
    // Real time goes on in the background: 30 frames add 0.5 s, while scaled time stands still.
    EXPECT_NEAR(app.clock().realTime() - real, 30.0 / 60.0, 1e-9);
    app.enterForeground();
    app.frame();
    // Only this one frame counts; the 0.5 s spent in the background is not caught up.
    EXPECT_NEAR(app.clock().scaledTime() - scaled, 1.0 / 60.0, 1e-9);
}

TEST_F(ApplicationTest, ScriptedTapReachesTheNodesListenerAsOneTouch) {
    auto script = dir / "tap.script";
    std::filesystem::create_directories(dir);
    { std::ofstream(script) << "frames 1\ntap-node W/btn_Go\nframes 1\n"; }
    // The stream above is a temporary, closed at the end of its statement, so the script is
    // complete on disk before start() needs it.
    auto options = headless(0);
    options.script = script.string();
    engine::Application app(options);
    ASSERT_TRUE(app.start());
    auto parsed = engine::Template::parse(
        R"({"template": "T", "root": {"name": "W", "anchorMin": [0,0], "anchorMax": [1,1],
        "children": [{"name": "btn_Go", "size": [200, 120], "components": [{"type": "Image"}]}]}})",
        "t");
    ASSERT_TRUE(parsed.ok());
    // The window is made after the start but before run(), where the script's tap looks for it by
    // path.
    engine::Node& window = parsed.result->instantiate(app.scene());
    auto& button = window.find("btn_Go")->add<engine::PointerCallbacks>();
    std::vector<int> pressCounts, clickCounts;
    button.onPress = [&](const engine::PointerEvent& e) { pressCounts.push_back(e.touchCount); };
    button.onClick = [&](const engine::PointerEvent& e) {
        clickCounts.push_back(e.touchCount);
        // The window fills the canvas and the button sits in its middle, so a tap on the button's
        // centre lands at 540, 960.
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
    // The later request with 0 must not replace the 4.
    app.requestQuit(0);
    EXPECT_FALSE(app.frame());
    EXPECT_EQ(app.run(), 4);
}

TEST_F(RedrawTest, AFrameInWhichNothingChangedDrawsNothingAndTheCanvasKeepsThePicture) {
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(drawn(), 1u) << "the first frame draws";
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(app.frame());
    }
    EXPECT_EQ(drawn(), 1u) << "frames without a change draw nothing";
    EXPECT_EQ(app.frames(), 6u);
    // Read as 0xAARRGGBB this is opaque red, the panel's colour; the blue below is 0xFF0000FF.
    EXPECT_EQ(centre(), 0xFFFF0000u) << "the canvas keeps the last picture";
    image.setColor({0, 0, 1, 1});
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(drawn(), 2u) << "a change draws";
    EXPECT_EQ(centre(), 0xFF0000FFu);
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(drawn(), 2u) << "and only once";
}

TEST_F(RedrawTest, EachKindOfChangeDrawsTheNextFrame) {
    // The order matters: "shown" undoes "hidden", and "destroyed" looks for the node that "new
    // node" added.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"text", [&] { label.setText("Level 2"); }},
        {"hidden", [&] { caption.setActive(false); }},
        {"shown", [&] { caption.setActive(true); }},
        {"moved",
         [&] {
             caption.setAnchoredPosition({0, 40});
         }},
        {"new node", [&] { panel.addChild("img_New").add<engine::Image>(); }},
        {"destroyed", [&] { panel.find("img_New")->destroy(); }},
        {"sprite pixels", [&] { engine::Sprite::blank(2, 2, "drawn")->markChanged(); }},
        {"canvas colour",
         [&] {
             app.setBackgroundColor({0, 0, 0, 255});
         }},
    };
    // Draws the starting picture, so that building it does not count towards the first change.
    ASSERT_TRUE(app.frame());
    for (const auto& [name, change] : changes) {
        const std::uint64_t before = drawn();
        change();
        ASSERT_TRUE(app.frame());
        EXPECT_EQ(drawn(), before + 1) << name;
        // A second frame without a change shows that the first one used the change up.
        ASSERT_TRUE(app.frame());
        EXPECT_EQ(drawn(), before + 1) << name << ": nothing more changed";
    }
}

TEST_F(RedrawTest, ARunningTweenDrawsEveryFrameUntilItEnds) {
    ASSERT_TRUE(app.frame());
    engine::fadeTo(image, 0.0f, 0.1f).play();
    const std::uint64_t before = drawn();
    // At 60 frames a second, 0.1 s takes 6 frames, each with a new alpha and so a new drawing.
    for (int i = 0; i < 6; ++i) { // 0.1 s at 1/60 s
        ASSERT_TRUE(app.frame());
    }
    EXPECT_EQ(drawn(), before + 6);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(app.frame());
    }
    // One extra drawing is allowed, since rounding of the frame times may put the tween's end in a
    // seventh frame.
    EXPECT_LE(drawn(), before + 7) << "a finished tween draws no more";
}

TEST_F(RedrawTest, TheOverlayDrawsEveryFrameWhileItShowsAndOnceMoreWhenItGoes) {
    bool show = false;
    // The panel's return value says whether it has anything to show in this frame.
    app.debugGui().addPanel([&] {
        if (!show) {
            return false;
        }
        ImGui::Begin("Tools");
        ImGui::TextUnformatted("cheats");
        ImGui::End();
        return true;
    });
    // Two frames settle the picture, so that only the overlay's own drawings are counted.
    ASSERT_TRUE(app.frame());
    ASSERT_TRUE(app.frame());
    const std::uint64_t before = drawn();
    show = true;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(app.frame());
    }
    EXPECT_EQ(drawn(), before + 3);
    show = false;
    // Nothing in the scene changed, yet a drawing is needed to wipe the overlay off the canvas.
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(drawn(), before + 4) << "the frame that takes the overlay away";
    EXPECT_EQ(centre(), 0xFFFF0000u);
    ASSERT_TRUE(app.frame());
    EXPECT_EQ(drawn(), before + 4);
}

TEST_F(ApplicationTest, AScreenshotAfterFramesWithoutChangeShowsThePicture) {
    auto script = dir / "shot.script";
    auto shot = dir / "still.png";
    std::filesystem::create_directories(dir);
    { std::ofstream(script) << "frames 3\nscreenshot " << shot.string() << "\nframes 2\n"; }
    auto options = headless(0);
    options.script = script.string();
    // A second picture is taken at the exit, after further frames that draw nothing.
    options.screenshot = (dir / "exit.png").string();
    engine::Application app(options);
    ASSERT_TRUE(app.start());
    engine::Node& panel = app.scene().createRoot("Panel");
    panel.setAnchors({0, 0}, {1, 1});
    panel.add<engine::Image>().setColor({0, 1, 0, 1});
    EXPECT_EQ(app.run(), 0);
    // One drawing serves all the frames, so both pictures must come from the kept canvas.
    EXPECT_EQ(app.renderer().frame(), 1u);
    for (const auto& file : {shot, dir / "exit.png"}) {
        SDL_Surface* png = IMG_Load(file.c_str());
        ASSERT_NE(png, nullptr) << file;
        // The loader picks the pixel format by the file, so the image is converted before its
        // pixels are read as 0xAARRGGBB.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
        EXPECT_EQ(static_cast<const std::uint32_t*>(argb->pixels)[960 * (argb->pitch / 4) + 540], 0xFF00FF00u)
            << file;
        SDL_FreeSurface(argb);
        SDL_FreeSurface(png);
    }
}

TEST_F(ApplicationTest, PlayRunsAScriptToItsEndAndNamesWhatFailed) {
    engine::Application app(headless(0));
    ASSERT_TRUE(app.start());
    app.scene().createRoot("Window").addChild("btn_Go");
    EXPECT_EQ(app.play("frames 3\nexpect-node Window/btn_Go\n", "walk"), "");
    EXPECT_EQ(app.frames(), 4u) << "three frames, and the one the expectation starts";
    // The message names the script, the line, the command and the reason, and play() gives an
    // empty string on success.
    EXPECT_EQ(app.play("expect-node Window/btn_Stop\n", "walk"),
              "script walk: line 1: expect-node Window/btn_Stop: no active node matches 'Window/btn_Stop'");
    EXPECT_NE(app.play("fly 3\n", "walk").find("does not parse"), std::string::npos);
    EXPECT_FALSE(app.quitting()) << "a played script that ends does not end the run";
}

TEST_F(ApplicationTest, UnreadableScriptStopsTheStart) {
    auto options = headless(0);
    // This file is not created, so reading it has to fail at the start.
    options.script = (dir / "missing.script").string();
    engine::LogCapture capture;
    engine::Application app(options);
    EXPECT_FALSE(app.start());
    EXPECT_EQ(app.exitCode(), 2);
    EXPECT_TRUE(capture.contains("missing.script", engine::LogLevel::Error));
}

} // namespace
