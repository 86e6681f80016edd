/*
 * Checks how a drag starts, who receives it and how it ends when a pager holds a page with a
 * button on it. The tests queue pointer calls, dispatch them in one go or in steps, and compare
 * the recorded strings, whose order is part of the contract. A press goes to the nearest listener,
 * while the nearest ancestor that takes drags is told of a potential drag at once and gets the
 * drag when the pointer has moved 10 px. If that ancestor isn't the pressed listener, the pressed
 * one is released without a click.
 */
#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/input/PointerListener.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::PointerEvent;
using engine::Vec2;
using Events = std::vector<std::string>;

// A paged view: the pager takes drags, one of its pages holds a button with a plain listener
// (press, release, click and raw drag only). Presses on the page background reach the pager.
class PointerDragTest : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::Input input;
    engine::PointerDispatcher dispatcher;
    Events heard;

    Node& pager = scene.createRoot("pager");
    Node& page = pager.addChild("page");
    Node& button = page.addChild("button");

    void SetUp() override {
        engine::log::setStderrMuted(true);
        pager.setSizeDelta({1080, 1000});
        pager.add<engine::Image>();
        page.setSizeDelta({1000, 900});
        page.add<engine::Image>();
        button.setSizeDelta({200, 200});
        button.add<engine::Image>();
        listenPlain(button);
        listenDrags(pager);
    }
    void TearDown() override { engine::log::setStderrMuted(false); }

    // Makes a callback that stores the event, the node name and the x position cut to a whole
    // number, such as "begin pager 525". The y position isn't recorded, so vertical movement
    // doesn't show in the strings.
    auto record(std::string what, std::string name) {
        return [this, what = std::move(what), name = std::move(name)](const PointerEvent& e) {
            heard.push_back(what + " " + name + " " + std::to_string(static_cast<int>(e.position.x)));
        };
    }
    void listenPlain(Node& node) {
        auto& listener = node.add<engine::PointerCallbacks>();
        listener.onPress = record("press", node.name());
        listener.onDrag = record("drag", node.name());
        listener.onRelease = record("release", node.name());
        listener.onClick = record("click", node.name());
    }
    // Extends the listener that listenPlain has just added instead of adding another. With two
    // listeners the plain events and the drag events would belong to separate components.
    void listenDrags(Node& node) {
        listenPlain(node);
        auto& listener = *node.get<engine::PointerCallbacks>();
        listener.onPotentialDrag = record("potential", node.name());
        listener.onBeginDrag = record("begin", node.name());
        listener.onDragMove = record("move", node.name());
        listener.onEndDrag = record("end", node.name());
    }

    void run() { dispatcher.dispatch(input, scene); }
};

// The pager's centre lies on the background (outside the button); the button sits at its middle.
const Vec2 kBackground{540, 600};
// The button is 200 px wide and centred here, so x from 440 to 640 is over it. The tests choose
// their release points by that range.
const Vec2 kButton{540, 960};

// Raw drag events come with every move, but the begin waits for the threshold and then comes ahead
// of the raw drag of the same move. On release the order is release, click, end. The click still
// comes after a real drag because the pager is both the pressed node and the one under the
// pointer.
TEST_F(PointerDragTest, DragOnTheListenerItselfRunsTheWholeLifeCycleAfterTheThreshold) {
    input.pointerDown(0, kBackground, true);
    input.pointerMove(0, {535, 600}); // 5 px: still a tap
    input.pointerMove(0, {525, 600}); // 15 px: the drag begins
    input.pointerMove(0, {400, 600});
    input.pointerUp(0, {400, 600});
    run();
    EXPECT_EQ(heard, (Events{"press pager 540", "potential pager 540", "drag pager 535", "begin pager 525",
                             "drag pager 525", "move pager 525", "drag pager 400", "move pager 400",
                             "release pager 400", "click pager 400", "end pager 400"}));
}

TEST_F(PointerDragTest, MouseDragsLikeATouch) {
    input.pointerDown(engine::kMousePointerId, kBackground, false);
    input.pointerMove(engine::kMousePointerId, {600, 600});
    input.pointerUp(engine::kMousePointerId, {600, 600});
    run();
    EXPECT_EQ(heard, (Events{"press pager 540", "potential pager 540", "begin pager 600", "drag pager 600",
                             "move pager 600", "release pager 600", "click pager 600", "end pager 600"}));
}

// The potential drag is announced with the press itself, so a listener can hear it without a begin
// or an end ever following.
TEST_F(PointerDragTest, TapWithoutMovementGetsNoDragBeginOrEnd) {
    input.pointerDown(0, kBackground, true);
    input.pointerUp(0, kBackground);
    run();
    EXPECT_EQ(heard,
              (Events{"press pager 540", "potential pager 540", "release pager 540", "click pager 540"}));
}

// One move away from the press point and whether it is long enough to start a drag.
struct ThresholdCase {
    const char* name;
    Vec2 offset;
    bool begins;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) {
    *os << c.name << " (moved " << c.offset.x << ", " << c.offset.y << ")";
}

// Takes the parameter interface separately because the fixture it extends is already a full test
// class.
class DragThresholdTest : public PointerDragTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(DragThresholdTest, DragBeginsAtTheThresholdDistanceFromThePressPoint) {
    // The recorder cuts x to a whole number, so the expected strings cut it the same way: 540 -
    // 9.9 = 530.1 is looked up as 530.
    const Vec2 to = kBackground + GetParam().offset;
    input.pointerDown(0, kBackground, true);
    input.pointerMove(0, to);
    input.pointerUp(0, to);
    run();
    const bool began =
        std::find(heard.begin(), heard.end(), "begin pager " + std::to_string(int(to.x))) != heard.end();
    const bool ended =
        std::find(heard.begin(), heard.end(), "end pager " + std::to_string(int(to.x))) != heard.end();
    // An end has to come exactly when a begin did, so both are checked against the same
    // expectation.
    EXPECT_EQ(began, GetParam().begins);
    EXPECT_EQ(ended, GetParam().begins);
}

// The distance is the straight-line one and the limit is inclusive: {6, 8} gives sqrt(36 + 64) =
// 10 and begins, while {6, 7.9} gives about 9.92 and doesn't.
INSTANTIATE_TEST_SUITE_P(Distances, DragThresholdTest,
                         ::testing::Values(ThresholdCase{"JustShortLeft", {-9.9f, 0}, false},
                                           ThresholdCase{"ExactlyTheThresholdRight", {10, 0}, true},
                                           ThresholdCase{"DiagonalOfTen", {6, 8}, true},
                                           ThresholdCase{"DiagonalJustShort", {6, 7.9f}, false},
                                           ThresholdCase{"Vertical", {0, -12}, true}),
                         testsupport::CaseName{});

// At the takeover the button hears a release so that it can drop its pressed look, but no click.
// From then on it hears nothing, even with the pointer back over it, and the pager gets moves
// without raw drags because it was never the pressed node.
TEST_F(PointerDragTest, DragFromAButtonIsTakenOverByThePagerAndClicksNothing) {
    input.pointerDown(0, kButton, true);
    input.pointerMove(0, {545, 960}); // a wobble: the button still holds the press
    input.pointerMove(0, {560, 960}); // 20 px: the pager takes the pointer over
    input.pointerMove(0, {700, 960});
    input.pointerMove(0, kButton); // back over the button: still the pager's drag
    input.pointerUp(0, kButton);
    run();
    EXPECT_EQ(heard, (Events{"press button 540", "potential pager 540", "drag button 545",
                             "release button 560", "begin pager 560", "move pager 560", "move pager 700",
                             "move pager 540", "end pager 540"}));
}

// A wobble of 6 px stays under the threshold. The pager hears of a potential drag and nothing
// more, and the button keeps its click.
TEST_F(PointerDragTest, TapOnAButtonInsideThePagerStaysTheButtons) {
    input.pointerDown(0, kButton, true);
    input.pointerMove(0, {546, 960});
    input.pointerUp(0, {546, 960});
    run();
    EXPECT_EQ(heard, (Events{"press button 540", "potential pager 540", "drag button 546",
                             "release button 546", "click button 546"}));
}

// With its four drag callbacks cleared the pager is no drag target, so the button keeps the
// pointer for the whole movement. The release at x = 700 lies beyond the button's edge at 640,
// hence no click.
TEST_F(PointerDragTest, ListenerWithoutDragCallbacksDoesNotTakeThePointer) {
    auto& pagerListener = *pager.get<engine::PointerCallbacks>();
    pagerListener.onPotentialDrag = nullptr;
    pagerListener.onBeginDrag = nullptr;
    pagerListener.onDragMove = nullptr;
    pagerListener.onEndDrag = nullptr;
    input.pointerDown(0, kButton, true);
    input.pointerMove(0, {700, 960});
    input.pointerUp(0, {700, 960});
    run();
    EXPECT_EQ(heard, (Events{"press button 540", "drag button 700", "release button 700"}));
}

TEST_F(PointerDragTest, DisabledOrNonInteractablePagerTakesNoDrags) {
    pager.get<engine::PointerCallbacks>()->setEnabled(false);
    input.pointerDown(0, kButton, true);
    input.pointerMove(0, {700, 960});
    input.pointerUp(0, {700, 960});
    run();
    EXPECT_EQ(heard, (Events{"press button 540", "drag button 700", "release button 700"}));

    // A group that isn't interactable covers everything below the pager, so this time the button
    // falls silent as well. The listener is enabled again first, so the group alone is the cause.
    heard.clear();
    pager.get<engine::PointerCallbacks>()->setEnabled(true);
    pager.add<engine::Group>().setInteractable(false);
    input.pointerDown(0, kButton, true);
    input.pointerMove(0, {700, 960});
    input.pointerUp(0, {700, 960});
    run();
    EXPECT_TRUE(heard.empty());
}

TEST_F(PointerDragTest, PagerDestroyedDuringTheDragHearsNoMore) {
    input.pointerDown(0, kBackground, true);
    input.pointerMove(0, {600, 600});
    // The drag has to begin in a dispatch of its own, so that the pager is destroyed with a drag
    // in progress. The list is cleared afterwards to leave just what follows the destruction.
    run();
    pager.destroyImmediate();
    heard.clear();
    input.pointerMove(0, {700, 600});
    input.pointerUp(0, {700, 600});
    run();
    EXPECT_TRUE(heard.empty());
}

// Both fingers announce a potential drag to the same pager, but only finger 0 moves far enough to
// begin one. Finger 1 still ends as a click on the button, so one finger's drag doesn't take over
// the other's press.
TEST_F(PointerDragTest, EachFingerHasItsOwnDrag) {
    input.pointerDown(0, kBackground, true);
    input.pointerDown(1, kButton, true);
    input.pointerMove(0, {600, 600});
    input.pointerUp(0, {600, 600});
    input.pointerUp(1, kButton);
    run();
    EXPECT_EQ(heard,
              (Events{"press pager 540", "potential pager 540", "press button 540", "potential pager 540",
                      "begin pager 600", "drag pager 600", "move pager 600", "release pager 600",
                      "click pager 600", "end pager 600", "release button 540", "click button 540"}));
}

TEST_F(PointerDragTest, ThrowingDragHandlerIsLoggedAndTheDragGoesOn) {
    engine::LogCapture capture;
    // This replaces the recording callback, so no "begin" entry appears in the list. The final
    // "end pager 600" shows that the drag counts as begun although its handler threw.
    pager.get<engine::PointerCallbacks>()->onBeginDrag = [](const PointerEvent&) {
        throw std::runtime_error("begin broke");
    };
    input.pointerDown(0, kBackground, true);
    input.pointerMove(0, {600, 600});
    input.pointerUp(0, {600, 600});
    run();
    EXPECT_TRUE(capture.contains("begin broke", engine::LogLevel::Error));
    EXPECT_EQ(heard.back(), "end pager 600");
}

} // namespace
