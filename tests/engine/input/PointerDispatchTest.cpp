/*
 * Drives pointer input through the dispatcher into a small node tree and checks which listener
 * hears what, and in which order. Tests queue presses, moves and releases on the Input, then run()
 * hands the whole queue to the dispatcher, and the listeners append to a shared list that the
 * tests compare. The cases cover bubbling, capture by the pressed node, overlays and groups, and
 * listeners that vanish or throw between or during events.
 */
#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/input/PointerListener.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::PointerEvent;

struct Heard {
    std::string what;
    std::string node;
    int touchCount;
};

// A picture with a spot on it: the spot has its own listener, the picture has one, and a
// decoration child of the spot has an image but no listener (presses on it bubble to the spot).
class PointerDispatchTest : public ::testing::Test {
protected:
    // The scene is declared before the nodes because members are initialised in declaration order
    // and the references below are made from it.
    engine::Scene scene;
    engine::Input input;
    engine::PointerDispatcher dispatcher;
    std::vector<Heard> heard;

    Node& picture = scene.createRoot("picture");
    Node& spot = picture.addChild("spot");
    Node& decoration = spot.addChild("decoration");

    void SetUp() override {
        // Muting is global state, so TearDown has to undo it for the tests that follow.
        engine::log::setStderrMuted(true);
        picture.setSizeDelta({1000, 700});
        picture.add<engine::Image>();
        listen(picture);
        spot.setSizeDelta({100, 100});
        spot.add<engine::Image>();
        listen(spot);
        decoration.setSizeDelta({20, 20});
        decoration.add<engine::Image>();
    }
    void TearDown() override { engine::log::setStderrMuted(false); }

    // Gives a node one listener that records press, drag, release and click. The node's name is
    // copied into each callback, so recording doesn't depend on the node after this call, while
    // the fixture is captured by pointer and has to outlive the callbacks.
    void listen(Node& node) {
        auto& listener = node.add<engine::PointerCallbacks>();
        auto record = [this, name = node.name()](const char* what) {
            return [this, what, name](const PointerEvent& e) { heard.push_back({what, name, e.touchCount}); };
        };
        listener.onPress = record("press");
        listener.onDrag = record("drag");
        listener.onRelease = record("release");
        listener.onClick = record("click");
    }

    void run() { dispatcher.dispatch(input, scene); }
    std::vector<std::string> summary() const {
        std::vector<std::string> out;
        for (const auto& h : heard) {
            out.push_back(h.what + " " + h.node + " " + std::to_string(h.touchCount));
        }
        return out;
    }
};

const engine::Vec2 kSpot{540, 960};
// This point is 240 px left of the spot's and differs by 160 px in y, far outside the 100 px spot
// but still on the picture.
const engine::Vec2 kBackground{300, 800};

TEST_F(PointerDispatchTest, TapOnSpotReachesOnlyTheSpot) {
    input.pointerDown(0, kSpot, true);
    input.pointerUp(0, kSpot);
    run();
    EXPECT_EQ(summary(), (std::vector<std::string>{"press spot 1", "release spot 1", "click spot 1"}));
}

// The decoration lies over the spot's centre and has no listener, so the press climbs to its
// parent. The touch count of 0 marks these events as the mouse's.
TEST_F(PointerDispatchTest, PressOnChildWithoutListenerBubblesToTheSpot) {
    input.pointerDown(engine::kMousePointerId, kSpot, false);
    input.pointerUp(engine::kMousePointerId, kSpot);
    run();
    EXPECT_EQ(summary(), (std::vector<std::string>{"press spot 0", "release spot 0", "click spot 0"}));
}

// The press fixes the target: the drag and release over the picture still go to the spot. The
// click is left out because the pointer no longer lies over the spot when it is lifted.
TEST_F(PointerDispatchTest, DragAndReleaseFollowThePressedNodeClickOnlyOverIt) {
    input.pointerDown(0, kSpot, true);
    input.pointerMove(0, kBackground);
    input.pointerUp(0, kBackground);
    run();
    EXPECT_EQ(summary(), (std::vector<std::string>{"press spot 1", "drag spot 1", "release spot 1"}));
}

// Both presses are held at once on different nodes, and each finger keeps its own target. The
// count runs 1, 2, 2, 2, 2 and falls to 1 with the last release, because a lifted finger still
// counts in its own release and click.
TEST_F(PointerDispatchTest, SecondFingerEventsCarryTheTouchCount) {
    input.pointerDown(0, kBackground, true);
    input.pointerDown(1, kSpot, true);
    input.pointerMove(0, {kBackground.x + 30, kBackground.y});
    input.pointerUp(1, kSpot);
    input.pointerUp(0, {kBackground.x + 30, kBackground.y});
    run();
    EXPECT_EQ(summary(),
              (std::vector<std::string>{"press picture 1", "press spot 2", "drag picture 2", "release spot 2",
                                        "click spot 2", "release picture 1", "click picture 1"}));
}

TEST_F(PointerDispatchTest, HiddenOrNonBlockingOverlayLetsTouchesThrough) {
    Node& overlay = scene.createRoot("overlay");
    // Anchors from {0, 0} to {1, 1} stretch the overlay over the whole area, so it covers the spot
    // until it is hidden or stops blocking.
    overlay.setAnchors({0, 0}, {1, 1});
    overlay.add<engine::Image>();
    listen(overlay);

    input.pointerDown(0, kSpot, true);
    input.pointerUp(0, kSpot);
    run();
    EXPECT_EQ(heard.front().node, "overlay");

    heard.clear();
    overlay.setActive(false);
    input.pointerDown(0, kSpot, true);
    input.pointerUp(0, kSpot);
    run();
    EXPECT_EQ(heard.front().node, "spot");

    heard.clear();
    overlay.setActive(true);
    overlay.add<engine::Group>().setBlocksRaycasts(false);
    input.pointerDown(0, kSpot, true);
    input.pointerUp(0, kSpot);
    run();
    EXPECT_EQ(heard.front().node, "spot");
}

// The group on the picture also silences the spot below it, so a press that lands on the spot is
// heard by neither.
TEST_F(PointerDispatchTest, NonInteractableGroupSilencesListenersButStillCatches) {
    picture.add<engine::Group>().setInteractable(false);
    input.pointerDown(0, kSpot, true);
    input.pointerUp(0, kSpot);
    run();
    EXPECT_TRUE(heard.empty());
}

TEST_F(PointerDispatchTest, DestroyedTargetGetsNothingMore) {
    input.pointerDown(0, kSpot, true);
    // This first dispatch makes the spot the target of finger 0. Destroying it afterwards tests a
    // press whose target is gone by the time of the release. The spot reference must not be used
    // after that.
    run();
    spot.destroyImmediate();
    input.pointerUp(0, kSpot);
    run();
    EXPECT_EQ(summary(), (std::vector<std::string>{"press spot 1"}));
}

TEST_F(PointerDispatchTest, ThrowingListenerIsLoggedAndOthersStillHear) {
    engine::LogCapture capture;
    // A second listener on the spot, beside the recording one. It throws on the click of the first
    // tap, and the later click on the picture shows that the dispatcher carried on with the rest
    // of the queue.
    auto& thrower = spot.add<engine::PointerCallbacks>();
    thrower.onClick = [](const PointerEvent&) { throw std::runtime_error("listener broke"); };
    input.pointerDown(0, kSpot, true);
    input.pointerUp(0, kSpot);
    input.pointerDown(0, kBackground, true);
    input.pointerUp(0, kBackground);
    run();
    EXPECT_TRUE(capture.contains("listener broke", engine::LogLevel::Error));
    EXPECT_EQ(heard.back().what + heard.back().node, "clickpicture");
}

} // namespace
