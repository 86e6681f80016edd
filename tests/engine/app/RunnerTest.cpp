/*
 * Steps an engine::ScriptRunner frame by frame, with the fixture itself as its host. Pointer
 * commands go through a real Input, whose events are collected in seen with their frame number;
 * requests to the host are noted as text in calls. A test loads a script, plays it and compares
 * both records. Game time advances by kDt per frame and real time only when a test moves realNow,
 * so timing is exact.
 */
#include "engine/app/ScriptRunner.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kind = engine::PointerInput::Kind;

// One pointer event as the game would get it. The frame counts from 0 within a single call of
// play.
struct Seen {
    int frame;
    Kind kind;
    int id;
    engine::Vec2 position;
    int touchCount;
};

// Runs a script against a real Input and Scene, recording what reaches them per frame.
class RunnerTest : public ::testing::Test, protected engine::ScriptHost {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    double realNow = 1000.0; ///< the runner's real clock, in seconds; moved by hand

    void load(const std::string& text) {
        auto parse = engine::parseScript(text, "t.script");
        ASSERT_TRUE(parse.ok()) << parse.errors.front();
        // The clock reads realNow at each call, so a test can move it while the script is waiting.
        // Loading again replaces the runner but keeps what seen and calls already hold.
        runner =
            std::make_unique<engine::ScriptRunner>(std::move(parse.commands), [this] { return realNow; });
    }

    // Runs frames until the script is finished (at most `limit`); gives the frames run.
    int play(int limit = 200) {
        // The result is the index of the frame in which the script finished, not a count: a script
        // done in the first frame gives 0. An unfinished script gives the limit.
        int frame = 0;
        for (; frame < limit; ++frame) {
            // The order matters: Input opens the frame, the runner adds its events, and only then
            // are they taken, so an event is recorded in the frame that caused it.
            input.beginFrame();
            // The first frame of each play call passes no time, so n frames advance the game clock
            // by n - 1 steps.
            runner->beginFrame(frame == 0 ? 0.0 : kDt, *this);
            for (const auto& e : input.takeEvents()) {
                seen.push_back({frame, e.kind, e.event.pointerId, e.event.position, e.event.touchCount});
            }
            if (runner->finished()) {
                break;
            }
        }
        return frame;
    }

    engine::Input& scriptInput() override { return input; }
    engine::Scene& scriptScene() override { return scene; }
    void scriptBackground() override { calls.push_back("background"); }
    void scriptForeground() override { calls.push_back("foreground"); }
    bool scriptScreenshot(const std::filesystem::path& file) override {
        calls.push_back("screenshot " + file.string());
        // One agreed file name fails, which lets a test choose the failing command from within its
        // script.
        return file != "fail.png";
    }
    bool scriptDump(const std::filesystem::path& file) override {
        calls.push_back("dump " + file.string());
        return true;
    }
    std::optional<engine::Rect> scriptGuiItem(const std::string& label) override {
        if (auto it = guiItems.find(label); it != guiItems.end()) {
            return it->second;
        }
        // No rect means that the overlay drew no item with this label, which the runner reports as
        // a failure.
        return std::nullopt;
    }
    void scriptGuiPointer(engine::Vec2 at, bool down) override {
        calls.push_back(std::string(down ? "gui down " : "gui up ") + std::to_string(static_cast<int>(at.x)) +
                        " " + std::to_string(static_cast<int>(at.y)));
    }
    bool scriptGuiType(const std::string& text) override {
        calls.push_back("gui type " + text);
        // Set to false, it plays the case without an overlay to type into.
        return typing;
    }

    std::map<std::string, engine::Rect> guiItems;
    bool typing = true;

    engine::Scene scene;
    engine::Input input;
    std::unique_ptr<engine::ScriptRunner> runner;
    std::vector<Seen> seen;
    std::vector<std::string> calls;
};

TEST_F(RunnerTest, TapPressesAndReleasesAFrameLaterAsOneTouch) {
    load("tap 10 20\n");
    // Down in frame 0, up in frame 1, and the script is found finished in frame 2.
    EXPECT_EQ(play(), 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].frame, 0);
    EXPECT_EQ(seen[0].kind, Kind::Down);
    EXPECT_EQ(seen[1].frame, 1);
    EXPECT_EQ(seen[1].kind, Kind::Up);
    for (const auto& s : seen) {
        EXPECT_EQ(s.touchCount, 1);
        EXPECT_EQ(s.position, (engine::Vec2{10, 20}));
    }
}

TEST_F(RunnerTest, DragMovesInEvenStepsThenReleasesAtTheEnd) {
    load("drag 0 0 300 600 0.05\n");
    play();
    // 0.05 s at 60 frames a second: 3 moves.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].kind, Kind::Down);
    EXPECT_EQ(seen[1].kind, Kind::Move);
    // A third of the way from 0,0 to 300,600.
    EXPECT_EQ(seen[1].position, (engine::Vec2{100, 200}));
    EXPECT_EQ(seen[3].position, (engine::Vec2{300, 600}));
    EXPECT_EQ(seen[4].kind, Kind::Up);
    // Down in frame 0, moves in frames 1 to 3, and the release in a frame of its own.
    EXPECT_EQ(seen[4].frame, 4);
}

TEST_F(RunnerTest, PinchPutsTwoFingersAboutTheCentre) {
    load("pinch 540 960 200 400 0.02\n");
    play();
    ASSERT_GE(seen.size(), 4u);
    // The fingers start 200 apart around x = 540, so at 440 and 640. They end 400 apart, which
    // puts the second finger at 740.
    EXPECT_EQ(seen[0].position, (engine::Vec2{440, 960}));
    EXPECT_EQ(seen[1].position, (engine::Vec2{640, 960}));
    EXPECT_EQ(seen[1].touchCount, 2);
    // The last two events are the two releases, so the final move is third from the end.
    const Seen& lastMove = seen[seen.size() - 3];
    EXPECT_EQ(lastMove.kind, Kind::Move);
    EXPECT_EQ(seen.back().kind, Kind::Up);
    EXPECT_EQ(seen.back().position, (engine::Vec2{740, 960}));
}

TEST_F(RunnerTest, FramesAndWaitHoldTheNextCommand) {
    load("frames 3\npress 1 1\nwait 0.1\nrelease 1 1\n");
    play();
    ASSERT_EQ(seen.size(), 2u);
    // The pause takes up frames 0, 1 and 2.
    EXPECT_EQ(seen[0].frame, 3);
    // 0.1 s is six frames of 1/60 s after the press' frame.
    EXPECT_EQ(seen[1].frame, 3 + 1 + 6);
}

TEST_F(RunnerTest, TapNodeTapsTheCentreOfTheNodesWorldRect) {
    auto parsed = engine::Template::parse(
        R"({"template": "T", "root": {"name": "W", "anchorMin": [0,0], "anchorMax": [1,1],
        "children": [{"name": "btn_A", "anchorMin": [0,0], "pivot": [0,0], "pos": [100,200], "size": [300,100]},
                     {"name": "btn_A", "anchorMin": [0,0], "pivot": [0,0], "pos": [500,600], "size": [100,100]}]}})",
        "t");
    ASSERT_TRUE(parsed.ok());
    parsed.result->instantiate(scene);
    // Two nodes share this path, and the suffix counts from zero, so #1 is the second. Its centre
    // is 500 + 50, 600 + 50; the first would give 250, 250.
    load("tap-node W/btn_A#1\n");
    play();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].position, (engine::Vec2{550, 650}));
}

TEST_F(RunnerTest, FailedScreenshotStopsTheScriptWithItsLine) {
    load("screenshot ok.png\n\nscreenshot fail.png\nquit\n");
    play();
    EXPECT_TRUE(runner->failed());
    EXPECT_FALSE(runner->quitRequested());
    EXPECT_EQ(runner->failure(), "line 3: screenshot fail.png: the screenshot could not be written");
    // Both screenshots reached the host, the failing one included; the quit after them was not
    // carried out.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(RunnerTest, InstantCommandsRunInOneFrameAndQuitStopsAtOnce) {
    load("background\nforeground\ndump a.json\nquit\ndump b.json\n");
    // All the commands fit in the first frame, and the second dump is missing below because quit
    // ends the script at once.
    EXPECT_EQ(play(), 0);
    EXPECT_TRUE(runner->quitRequested());
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground", "dump a.json"}));
}

TEST_F(RunnerTest, WaitNodeHoldsTheScriptUntilTheNodeAppears) {
    load("wait-node Late/btn_Go\npress 1 1\n");
    int pressedAt = -1;
    // Steps by hand instead of using play, because the node has to appear in the middle of the
    // wait.
    for (int frame = 0; frame < 20 && pressedAt < 0; ++frame) {
        if (frame == 5) {
            scene.createRoot("Late").addChild("btn_Go");
        }
        input.beginFrame();
        runner->beginFrame(frame == 0 ? 0.0 : kDt, *this);
        if (!input.takeEvents().empty()) {
            pressedAt = frame;
        }
    }
    // The press follows in the very frame in which the node appears, without a frame of delay.
    EXPECT_EQ(pressedAt, 5);
    EXPECT_FALSE(runner->failed());
}

// A headless run whose frames draw nothing passes game time far faster than a download comes
// back, and a sanitizer build far slower: the wait ends only when both clocks have run 30 s.
TEST_F(RunnerTest, WaitNodeGivesUpOnlyAfterThirtySecondsOfGameAndOfRealTimeNamingItsLine) {
    load("frames 1\nwait-node Never\n");
    // 1860 frames, the first without time, make just under 31 s of game time while realNow stands
    // still.
    play(60 * 31);
    EXPECT_FALSE(runner->failed()) << "31 s of game time in no real time";
    realNow += 29.0;
    // Goes on with the same runner and the same wait. Two frames are enough for it to look at its
    // clocks again.
    play(2);
    EXPECT_FALSE(runner->failed()) << "29 s of real time";
    // Now 31 s of real time in all, so both limits are passed.
    realNow += 2.0;
    play(2);
    ASSERT_TRUE(runner->failed());
    EXPECT_EQ(runner->failure(), "line 2: wait-node Never: no active node matches 'Never' within 30 s");
}

TEST_F(RunnerTest, TapGuiPressesTheOverlayItemsCentreAndLiftsAFrameLaterWithoutTouchingTheGame) {
    guiItems["开启关卡"] = engine::Rect{100, 200, 60, 80};
    load("expect-gui 开启关卡\ntap-gui 开启关卡\ntype 12\n");
    EXPECT_EQ(play(), 2);
    EXPECT_FALSE(runner->failed()) << runner->failure();
    // The item's centre is 100 + 60 / 2, 200 + 80 / 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"gui down 130 240", "gui up 130 240", "gui type 12"}));
    EXPECT_TRUE(seen.empty()) << "the overlay's pointer is not the game's";
}

TEST_F(RunnerTest, GuiCommandsFailNamingTheMissingItemOrOverlay) {
    struct Case {
        const char* script;
        bool typing;
        const char* failure;
    };
    // No overlay items are set up in this test, so any label is missing. Each case loads a fresh
    // runner, so an earlier failure does not carry over.
    for (const Case& c :
         {Case{"tap-gui Cheat\n", true, "line 1: tap-gui Cheat: the debug overlay drew no item 'Cheat'"},
          Case{"expect-gui Cheat\n", true,
               "line 1: expect-gui Cheat: the debug overlay drew no item 'Cheat'"},
          Case{"type 12\n", false, "line 1: type 12: there is no debug overlay to type into"}}) {
        typing = c.typing;
        load(c.script);
        play();
        EXPECT_TRUE(runner->failed()) << c.script;
        EXPECT_EQ(runner->failure(), c.failure);
    }
}

} // namespace
