/*
 * Drives a scrolling list through synthetic drags and direct calls, and checks that its offset
 * stays between zero and the content height minus the view height. The fixture builds the view and
 * its content child, each drag case sets a content height and makes one drag, and two plain tests
 * cover content that shrinks and a view that has no content child.
 */
#include "game/ui/GameScrollView.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using VantyrGame::GameScrollView;

// A 600 px tall list window at the canvas' top-left with its "content" child.
struct ScrollFixture {
    // Members initialise in declaration order, so the scene has to come before the nodes it
    // creates.
    engine::Scene scene;
    engine::Node& view = scene.createRoot("list");
    engine::Node& content = view.addChild("content");
    GameScrollView& list = view.add<GameScrollView>();

    ScrollFixture() {
        view.setAnchors({0, 0}, {0, 0});
        view.setPivot({0, 0});
        view.setSize({1000, 600});
        content.setAnchors({0, 0}, {1, 0});
        content.setPivot({0.5f, 0});
    }

    // Takes both heights in the view's own space and makes a single move with no end event, so the
    // offset read afterwards is what that one move left.
    void Drag(float fromY, float toY) {
        engine::PointerEvent at;
        at.position = view.localToWorld({500, fromY});
        list.pointerBeginDrag(at);
        at.position = view.localToWorld({500, toY});
        list.pointerDragMove(at);
    }
};

struct DragCase {
    const char* name;
    float contentHeight;
    float fromY;
    float toY;
    float offset;
};

class GameScrollViewDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(GameScrollViewDrag, TheContentFollowsWithinItsEnds) {
    const DragCase& c = GetParam();
    ScrollFixture f;
    f.list.SetContentHeight(c.contentHeight);
    f.Drag(c.fromY, c.toY);
    EXPECT_FLOAT_EQ(f.list.Offset(), c.offset);
    // Scrolling forward lifts the content, hence the negated offset.
    EXPECT_FLOAT_EQ(f.content.anchoredPosition().y, -c.offset);
}

// With 2000 of content in a 600 view the offset ends at 1400; content of 400 is shorter than the
// view, so its range is just zero.
INSTANTIATE_TEST_SUITE_P(Lists, GameScrollViewDrag,
                         ::testing::Values(DragCase{"up_within", 2000, 500, 200, 300},
                                           DragCase{"up_past_the_end", 2000, 500, -5000, 1400},
                                           DragCase{"down_past_the_top", 2000, 100, 400, 0},
                                           DragCase{"a_short_list_stays", 400, 500, 100, 0}),
                         [](const ::testing::TestParamInfo<DragCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(GameScrollView, ShrinkingTheContentPullsTheOffsetBackIn) {
    ScrollFixture f;
    f.list.SetContentHeight(2000);
    f.list.ScrollTo(1400);
    // The new limit is 800 - 600 = 200, applied without another scroll call.
    f.list.SetContentHeight(800);
    EXPECT_FLOAT_EQ(f.list.Offset(), 200);
}

TEST(GameScrollView, WithoutContentNothingMoves) {
    engine::Scene scene;
    engine::Node& view = scene.createRoot("bare");
    view.setSize({1000, 600});
    GameScrollView& list = view.add<GameScrollView>();
    list.SetContentHeight(5000);
    list.ScrollTo(300);
    EXPECT_FLOAT_EQ(list.Offset(), 0);
    EXPECT_EQ(view.childCount(), 0u);
}

} // namespace
