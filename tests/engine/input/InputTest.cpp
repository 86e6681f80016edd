/*
 * Drives engine::Input with scripted presses, moves and releases and checks its two outputs: the
 * queue of pointer events drained by takeEvents, and the touch list of the current frame read
 * through touch, touchCount and fingersDown. Each test builds its own Input, so no state passes
 * between them. beginFrame marks the boundary that phases and deltas are measured against, so its
 * place in a test matters. The mouse uses the same calls with kMousePointerId and a false touch
 * flag, and several tests check when it is turned into one or two fingers.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::Input;
using engine::PointerInput;
using engine::TouchPhase;
using Kind = engine::PointerInput::Kind;

struct Expected {
    Kind kind;
    int pointerId;
    int touchCount;
};

// The size check returns from this helper on a mismatch, so the loop never indexes past the
// shorter list. It does not end the calling test, which carries on after the failure.
void expectEvents(const std::vector<PointerInput>& actual, const std::vector<Expected>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].kind, expected[i].kind) << "event " << i;
        EXPECT_EQ(actual[i].event.pointerId, expected[i].pointerId) << "event " << i;
        EXPECT_EQ(actual[i].event.touchCount, expected[i].touchCount) << "event " << i;
    }
}

TEST(InputTest, TouchCountCountsTheLiftedFingerInItsOwnRelease) {
    Input input;
    input.pointerDown(0, {10, 10}, true);
    input.pointerDown(1, {50, 50}, true);
    input.pointerMove(1, {60, 50});
    input.pointerUp(0, {10, 10});
    input.pointerUp(1, {60, 50});
    expectEvents(
        input.takeEvents(),
        {{Kind::Down, 0, 1}, {Kind::Down, 1, 2}, {Kind::Move, 1, 2}, {Kind::Up, 0, 2}, {Kind::Up, 1, 1}});
}

// A finger that shared the screen with others, even for a moment, says so in every later event.
TEST(InputTest, EveryEventCarriesTheMostFingersDownSinceItsPointersPress) {
    Input input;
    input.pointerDown(0, {10, 10}, true);
    input.pointerDown(1, {50, 50}, true);
    input.pointerDown(2, {90, 50}, true);
    // Pointer 1 went down as the second finger, yet its release reports 3, because pointer 2
    // joined while it was held.
    input.pointerUp(1, {50, 50});
    input.pointerUp(2, {90, 50});
    input.pointerMove(0, {12, 10});
    input.pointerUp(0, {12, 10});
    input.pointerDown(3, {30, 30}, true);
    input.pointerUp(3, {30, 30});
    std::vector<int> most;
    for (const PointerInput& happening : input.takeEvents()) {
        most.push_back(happening.event.mostTouches);
    }
    // The three presses report 1, 2 and 3. Pointer 0's move and release still report 3 with no
    // other finger left. Pointer 3 goes down after all have lifted, so its count starts again at
    // 1.
    EXPECT_EQ(most, (std::vector<int>{1, 2, 3, 3, 3, 3, 3, 1, 1}));
}

// A plain left press stays the mouse for listeners; past the tap slop an emulated finger that
// sends no events of its own follows it from the press point, so a zoomed picture pans.
TEST(InputTest, ALeftMouseDragPastTheTapSlopAddsATouchOnlyFinger) {
    Input input;
    input.pointerDown(engine::kMousePointerId, {500, 500}, false);
    input.beginFrame();
    input.pointerMove(engine::kMousePointerId, {510, 500});
    EXPECT_EQ(input.touchCount(), 0) << "within the slop it may still be a click";
    input.beginFrame();
    input.pointerMove(engine::kMousePointerId, {530, 500});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, Input::kPanFinger);
    EXPECT_EQ(input.touch(0).position, (engine::Vec2{530, 500}));
    // The first delta runs from the press point, (530, 500) - (500, 500) = (30, 0), not from the
    // last move at (510, 500), so the distance covered inside the slop is not lost.
    EXPECT_EQ(input.touch(0).deltaPosition, (engine::Vec2{30, 0}));
    input.beginFrame();
    input.pointerMove(engine::kMousePointerId, {540, 490});
    // From here on the delta is the frame's own: (540, 490) - (530, 500) = (10, -10).
    EXPECT_EQ(input.touch(0).deltaPosition, (engine::Vec2{10, -10}));
    input.pointerUp(engine::kMousePointerId, {540, 490});
    EXPECT_EQ(input.fingersDown(), 0);
    expectEvents(input.takeEvents(), {{Kind::Down, -1, 0},
                                      {Kind::Move, -1, 0},
                                      {Kind::Move, -1, 0},
                                      {Kind::Move, -1, 0},
                                      {Kind::Up, -1, 0}});
}

// The pointer travels only from (5, 5) to (9, 8), which stays inside the tap slop, so no emulated
// finger joins the list.
TEST(InputTest, MousePointerCountsZero) {
    Input input;
    input.pointerDown(engine::kMousePointerId, {5, 5}, false);
    input.pointerMove(engine::kMousePointerId, {9, 8});
    input.pointerUp(engine::kMousePointerId, {9, 8});
    auto events = input.takeEvents();
    expectEvents(events, {{Kind::Down, -1, 0}, {Kind::Move, -1, 0}, {Kind::Up, -1, 0}});
    EXPECT_EQ(events[1].event.delta, (engine::Vec2{4, 3}));
    // The release still carries the point where the press began, not the point where the button
    // was lifted.
    EXPECT_EQ(events[2].event.pressPosition, (engine::Vec2{5, 5}));
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(InputTest, FrameTouchListKeepsEndedTouchesUntilTheNextFrame) {
    Input input;
    input.pointerDown(3, {0, 0}, true);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    input.beginFrame();
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
    input.pointerMove(3, {4, 0});
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.touch(0).deltaPosition, (engine::Vec2{4, 0}));
    input.beginFrame();
    input.pointerUp(3, {4, 0});
    // The ended touch stays listed until the next beginFrame, so code that reads the list once a
    // frame still sees the release. fingersDown drops at once.
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.fingersDown(), 0);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

// One way to start an emulated gesture: a modifier held with the left button, or another button
// alone. Both emulation suites use it, and the one-finger suite passes ctrl to setPanModifier.
struct PinchCase {
    const char* label;
    bool ctrl;
    engine::PointerButton button;
};

void PrintTo(const PinchCase& c, std::ostream* os) {
    *os << c.label;
}

class PinchEmulationTest : public ::testing::TestWithParam<PinchCase> {};

TEST_P(PinchEmulationTest, MouseBecomesTwoFingersMirroredAboutThePressPoint) {
    Input input;
    input.setPinchModifier(GetParam().ctrl);
    input.pointerDown(engine::kMousePointerId, {500, 500}, false, GetParam().button);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_TRUE(input.pinchEmulated());
    input.beginFrame();
    input.pointerMove(engine::kMousePointerId, {560, 520});
    EXPECT_EQ(input.touch(0).position, (engine::Vec2{560, 520}));
    // The second finger is the first mirrored through the press point: 2 * (500, 500) - (560, 520)
    // = (440, 480).
    EXPECT_EQ(input.touch(1).position, (engine::Vec2{440, 480}));
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Moved);
    input.pointerUp(engine::kMousePointerId, {560, 520}, GetParam().button);
    EXPECT_FALSE(input.pinchEmulated());
    EXPECT_EQ(input.fingersDown(), 0);
    auto events = input.takeEvents();
    // The press, the move and the release each give one event per finger. On release the first
    // finger lifts while both still count, 2, and the second lifts alone, 1.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[1].event.touchCount, 2);
    EXPECT_EQ(events[4].event.touchCount, 2);
    EXPECT_EQ(events[5].event.touchCount, 1);
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Gestures, PinchEmulationTest,
                         ::testing::Values(PinchCase{"CtrlLeft", true, engine::PointerButton::Left},
                                           PinchCase{"RightButton", false, engine::PointerButton::Right}),
                         [](const auto& param) { return std::string(param.param.label); });

class OneFingerEmulationTest : public ::testing::TestWithParam<PinchCase> {};

// A one-finger drag from the mouse releases with a touch count of 1, so a drag past the tap
// distance is no tap; a plain left press stays the mouse.
TEST_P(OneFingerEmulationTest, MouseBecomesOneFingerThatFollowsIt) {
    Input input;
    input.setPanModifier(GetParam().ctrl);
    input.pointerDown(engine::kMousePointerId, {500, 500}, false, GetParam().button);
    // The finger is there from the press itself, without waiting for the drag to pass the tap
    // slop.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).fingerId, Input::kPanFinger);
    EXPECT_FALSE(input.pinchEmulated());
    input.beginFrame();
    input.pointerMove(engine::kMousePointerId, {530, 480});
    EXPECT_EQ(input.touch(0).deltaPosition, (engine::Vec2{30, -20}));
    input.pointerUp(engine::kMousePointerId, {530, 480}, GetParam().button);
    EXPECT_EQ(input.fingersDown(), 0);
    auto events = input.takeEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].kind, engine::PointerInput::Kind::Up);
    EXPECT_EQ(events[2].event.touchCount, 1);

    input.setPanModifier(false);
    input.pointerDown(engine::kMousePointerId, {500, 500}, false, engine::PointerButton::Left);
    // Drops the ended touch of the first gesture, which would otherwise still be listed and
    // counted below.
    input.beginFrame();
    EXPECT_EQ(input.touchCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Gestures, OneFingerEmulationTest,
                         ::testing::Values(PinchCase{"ShiftLeft", true, engine::PointerButton::Left},
                                           PinchCase{"MiddleButton", false, engine::PointerButton::Middle}),
                         [](const auto& param) { return std::string(param.param.label); });

} // namespace
