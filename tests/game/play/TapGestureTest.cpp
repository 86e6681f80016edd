/*
 * Feeds a gesture one press, its drags and a release, and checks whether the release answers that
 * it was a tap. The table gives each case a fresh gesture, and At turns its steps into pointer
 * events. The last test keeps one gesture for two rounds, since a press has to clear what the
 * round before left.
 */
#include "game/play/TapGesture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

using VantyrGame::Games::TapGesture;

struct Step {
    engine::Vec2 at;
    int touches;
    // On release this can exceed touches: a finger lifted last reports 1 and 2, and just the 2
    // tells that it had company.
    int mostTouches;
};

engine::PointerEvent At(const Step& step) {
    engine::PointerEvent e;
    e.position = step.at;
    e.touchCount = step.touches;
    e.mostTouches = step.mostTouches;
    return e;
}

struct TapCase {
    const char* name;
    Step press;
    std::vector<Step> drags;
    Step release;
    bool taps;
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class TapGestureTest : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapGestureTest, OnlyALoneFingerThatStaysNearItsPressTaps) {
    const TapCase& c = GetParam();
    TapGesture gesture;
    gesture.Press(At(c.press));
    for (const Step& drag : c.drags) {
        gesture.Drag(At(drag));
    }
    EXPECT_EQ(gesture.Release(At(c.release)), c.taps) << c.name;
}

constexpr engine::Vec2 kAt{100.0f, 100.0f};

// The limit lies between 15 and 16 px: a move from 100 to 115 still taps, one to 116 does not. A
// mouse reports 0 touches and may tap too.
INSTANTIATE_TEST_SUITE_P(
    Table, TapGestureTest,
    ::testing::Values(
        TapCase{"still finger", {kAt, 1, 1}, {}, {kAt, 1, 1}, true},
        TapCase{"drag of 15 px", {kAt, 1, 1}, {{{115.0f, 100.0f}, 1, 1}}, {{115.0f, 100.0f}, 1, 1}, true},
        TapCase{"drag of 16 px", {kAt, 1, 1}, {{{116.0f, 100.0f}, 1, 1}}, {{116.0f, 100.0f}, 1, 1}, false},
        TapCase{"out and back counts the farthest",
                {kAt, 1, 1},
                {{{130.0f, 100.0f}, 1, 1}, {kAt, 1, 1}},
                {kAt, 1, 1},
                false},
        TapCase{"released far without a drag event", {kAt, 1, 1}, {}, {{140.0f, 100.0f}, 1, 1}, false},
        TapCase{"first of two still fingers", {kAt, 1, 1}, {}, {kAt, 2, 2}, false},
        TapCase{"last of two still fingers", {kAt, 2, 2}, {}, {kAt, 1, 2}, false},
        TapCase{"a finger that was down while another came and went", {kAt, 1, 1}, {}, {kAt, 1, 2}, false},
        TapCase{"last of four fingers", {kAt, 4, 4}, {}, {kAt, 1, 4}, false},
        TapCase{"pinch that hardly moved",
                {kAt, 1, 1},
                {{{101.0f, 100.0f}, 2, 2}},
                {{101.0f, 100.0f}, 1, 2},
                false},
        TapCase{"mouse, still", {kAt, 0, 0}, {}, {kAt, 0, 0}, true},
        TapCase{
            "mouse dragged far", {kAt, 0, 0}, {{{300.0f, 100.0f}, 0, 0}}, {{300.0f, 100.0f}, 0, 0}, false}),
    [](const ::testing::TestParamInfo<TapCase>& tapCase) {
        // GoogleTest takes just letters, digits and underscores here, so "drag of 15 px" becomes
        // "drag_of_15_px". Names must still differ after that.
        std::string name = tapCase.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST(TapGesture, APressStartsAFreshGestureAfterOneThatWasNoTap) {
    TapGesture gesture;
    gesture.Press(At({kAt, 1, 1}));
    // Spoils the round in both ways, 50 px away and with a second touch.
    gesture.Drag(At({{150.0f, 100.0f}, 2, 2}));
    EXPECT_FALSE(gesture.Release(At({{150.0f, 100.0f}, 1, 2})));
    gesture.Press(At({{10.0f, 10.0f}, 1, 1}));
    EXPECT_TRUE(gesture.Release(At({{10.0f, 10.0f}, 1, 1})));
}

} // namespace
