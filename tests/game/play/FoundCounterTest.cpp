// The found-counter of the play window lays out every count of differences the tables can give
// inside its pill, one dot apart from the next.

#include "../ui/ShellFixture.h"

#include "engine/ui/RectMask.h"
#include "game/core/CoreBehaviours.h"
#include "game/play/GameWindow.h"

#include <gtest/gtest.h>

namespace {

using VantyrGame::Games::GameWindow;

// The int parameter is the number of differences in the level. The test asks the window for that
// many dots and measures them.
class FoundCounterTest : public shelltest::ShellFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        VantyrGame::RegisterCoreBehaviours();
        VantyrGame::Games::RegisterPlayBehaviours();
        ShellFixture::SetUp();
        // The manager is switched off so that it doesn't run its own start. The row is laid out by
        // a direct call.
        manager->setEnabled(false);
    }
};

TEST_P(FoundCounterTest, DotsStayInsideThePillWithoutTouching) {
    const int count = GetParam();
    GameWindow* window = GameWindow::Get();
    ASSERT_NE(window, nullptr);
    window->InitCompletedState(count);
    engine::Node* pill = window->node().findDescendant("obj_CompletedState");
    ASSERT_NE(pill, nullptr);
    const engine::Rect inside = engine::ui::canvasBounds(*pill);
    std::vector<engine::Rect> dots;
    for (const auto& child : pill->children()) {
        // rfind with position 0 is a "starts with" test. Inactive dots are skipped, because the
        // row can hold more dots than this count shows.
        if (child->activeSelf() && child->name().rfind("obj_Completed_", 0) == 0) {
            dots.push_back(engine::ui::canvasBounds(*child));
        }
    }
    // Without this stop, an empty list would pass the loop below unchecked.
    ASSERT_EQ(static_cast<int>(dots.size()), count);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const engine::Rect& dot = dots[i];
        EXPECT_GE(dot.x, inside.x) << "dot " << i << " of " << count;
        EXPECT_LE(dot.x + dot.width, inside.x + inside.width) << "dot " << i << " of " << count;
        EXPECT_GE(dot.y, inside.y);
        EXPECT_LE(dot.y + dot.height, inside.y + inside.height);
        EXPECT_GE(dot.width, 28.0f) << "a dot stays big enough to read";
        // The first dot has no left neighbour. The comparison is strict, so dots that share an
        // edge fail too, and it relies on the children being in left-to-right order.
        if (i > 0) {
            EXPECT_GT(dot.x, dots[i - 1].x + dots[i - 1].width) << "dots " << i - 1 << " and " << i;
        }
    }
}

// Range leaves out its end, so the counts run from 5 to 12.
INSTANTIATE_TEST_SUITE_P(Counts, FoundCounterTest, ::testing::Range(5, 13));

} // namespace
