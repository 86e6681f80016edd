/*
 * Runs press, drag and release sequences through a TapGesture and checks whether they end as a
 * tap. A table feeds the same drags to both kinds of release, and two further tests look at the
 * state left behind. A gesture carries its longest drag and its zooming flag from Press to
 * release, so the calls have to come in that order.
 */
#include "game/play/TapGesture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <string>
#include <vector>

namespace {

using VantyrGame::Games::TapGesture;

struct Drag {
    engine::Vec2 to;
    int touches;
};

// One row of the table: the same drags and release touch count, with the expected answer for
// either release. The answers differ when a mouse is dragged far with 0 touches, or when 3 fingers
// are down: the background still reports a tap.
struct TapCase {
    const char* name;
    std::vector<Drag> drags;
    int releaseTouches;
    bool spotTaps;
    bool backgroundTaps;
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class TapGestureTest : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapGestureTest, ReleaseOnSpotAndBackground) {
    const TapCase& c = GetParam();
    for (bool onSpot : {true, false}) {
        // A release can change the stored state, so both kinds of release start from a new
        // gesture.
        TapGesture gesture;
        gesture.Press({100.0f, 100.0f});
        for (const Drag& drag : c.drags) {
            gesture.Drag(drag.to, drag.touches);
        }
        const bool tapped =
            onSpot ? gesture.ReleaseOnSpot(c.releaseTouches) : gesture.ReleaseOnBackground(c.releaseTouches);
        EXPECT_EQ(tapped, onSpot ? c.spotTaps : c.backgroundTaps)
            << c.name << (onSpot ? " on a spot" : " on the background");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TapGestureTest,
    ::testing::Values(TapCase{"still finger", {}, 1, true, true},
                      TapCase{"drag of 15 px", {{{115.0f, 100.0f}, 1}}, 1, true, true},
                      TapCase{"drag of 16 px", {{{116.0f, 100.0f}, 1}}, 1, false, false},
                      TapCase{"out and back counts the farthest",
                              {{{130.0f, 100.0f}, 1}, {{100.0f, 100.0f}, 1}},
                              1,
                              false,
                              false},
                      TapCase{"two fingers at release", {}, 2, false, false},
                      TapCase{"pinch then one finger left", {{{101.0f, 100.0f}, 2}}, 1, false, false},
                      TapCase{"mouse without touches, dragged far", {{{300.0f, 100.0f}, 0}}, 0, false, true},
                      TapCase{"mouse without touches, still", {}, 0, true, true},
                      TapCase{"three fingers", {}, 3, false, true}),
    [](const ::testing::TestParamInfo<TapCase>& tapCase) {
        // GoogleTest takes only letters, digits and underscores here, so "drag of 15 px" becomes
        // "drag_of_15_px". Two rows must not end up with the same name.
        std::string name = tapCase.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST(TapGesture, AGestureThatWasNoTapIsClearedForTheNext) {
    TapGesture gesture;
    gesture.Press({0.0f, 0.0f});
    gesture.Drag({50.0f, 0.0f}, 2);
    EXPECT_FALSE(gesture.ReleaseOnSpot(1));
    EXPECT_FALSE(gesture.isZooming);
    EXPECT_EQ(gesture.maxDragLength, 0.0f);
    // A zooming flag left over from the first gesture would spoil this tap.
    gesture.Press({10.0f, 10.0f});
    EXPECT_TRUE(gesture.ReleaseOnSpot(1));
}

TEST(TapGesture, TwoFingersOnTheBackgroundLeaveTheGestureAlone) {
    TapGesture gesture;
    gesture.Press({0.0f, 0.0f});
    gesture.Drag({40.0f, 0.0f}, 2);
    EXPECT_FALSE(gesture.ReleaseOnBackground(2));
    EXPECT_TRUE(gesture.isZooming);
    EXPECT_EQ(gesture.maxDragLength, 40.0f);
}

} // namespace
