#include "game/ui/GameDragHelper.h"

#include "CaseNames.h"

#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/input/PointerListener.h"
#include "engine/platform/Log.h"
#include "engine/scene/BehaviourRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/ui/UIBehaviours.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using engine::Node;
using engine::Vec2;
using VantyrGame::GameDragHelper;

constexpr float kPageWidth = 1080.0f;
constexpr float kRowY = 40.0f;

// A paged window of three pages side by side under a full-canvas swipe area; `current` is the
// page on screen. The owner's test and actions are the ones a paged window gives: a page
// exists on the left unless the first is shown, on the right unless the last is. The last
// page starts lower than the others to show that the pages share the first page's y.
class GameDragHelperTest : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::Input input;
    engine::PointerDispatcher dispatcher;
    Node& window = scene.createRoot("window");
    Node& area = window.addChild("dragArea");
    std::array<Node*, 3> pages{};
    std::array<float, 3> startX{};
    GameDragHelper* helper = nullptr;
    int current = 1;
    int leftTurns = 0;
    int rightTurns = 0;

    void SetUp() override {
        engine::log::setStderrMuted(true);
        window.setAnchors({0, 0}, {1, 1});
        area.setAnchors({0, 0}, {1, 1});
        area.add<engine::Image>();
        helper = &area.add<GameDragHelper>();
    }
    void TearDown() override { engine::log::setStderrMuted(false); }

    // Lays the pages out around the shown one and hands them to the helper.
    void Show(int shown) {
        current = shown;
        std::vector<engine::NodeRef> refs;
        for (int i = 0; i < 3; ++i) {
            if (pages[i] == nullptr) {
                pages[i] = &area.addChild("page" + std::to_string(i));
                pages[i]->setSizeDelta({kPageWidth, 1400});
                pages[i]->add<engine::Image>();
            }
            startX[i] = static_cast<float>(i - shown) * kPageWidth;
            pages[i]->setLocalPosition({startX[i], i == 2 ? kRowY + 50 : kRowY, 0});
            refs.emplace_back(pages[i]);
        }
        helper->Init(
            refs, [this] { ++leftTurns; }, [this] { ++rightTurns; },
            [this](bool left) { return left ? current > 0 : current < 2; });
    }

    void Run() { dispatcher.dispatch(input, scene); }
    void Press(Vec2 at) {
        input.pointerDown(0, at, true);
        Run();
    }
    void MoveTo(Vec2 at) {
        input.pointerMove(0, at);
        Run();
    }
    void Release(Vec2 at) {
        input.pointerUp(0, at);
        Run();
    }

    // Presses at `from`, begins the drag with a first move of the engine's drag threshold in the
    // swipe's direction, then drags `dx` further in a few steps and releases. The helper counts
    // from where the drag began, so the swipe it sees is `dx` (negative: to the left).
    void Swipe(Vec2 from, float dx) {
        const float way = dx < 0 ? -1.0f : 1.0f;
        const Vec2 begin{from.x + way * engine::PointerDispatcher::kDragThreshold, from.y};
        Press(from);
        MoveTo(begin);
        for (int step = 1; step <= 4; ++step) {
            MoveTo({begin.x + dx * static_cast<float>(step) / 4.0f, begin.y + static_cast<float>(step)});
        }
        Release({begin.x + dx, begin.y + 4});
    }

    // Every page sits `shift` from its start x, on the first page's y.
    void ExpectPagesShiftedBy(float shift) const {
        for (int i = 0; i < 3; ++i) {
            const auto p = pages[i]->localPosition();
            EXPECT_FLOAT_EQ(p.x, startX[i] + shift) << "page " << i;
            EXPECT_FLOAT_EQ(p.y, kRowY) << "page " << i;
            EXPECT_FLOAT_EQ(p.z, 0.0f) << "page " << i;
        }
    }
};

const Vec2 kOnPage{540, 960};

struct SwipeCase {
    const char* name;
    int shown;
    float dx;
    int rightTurns;
    int leftTurns;
    /// Where the pages are left at the release, from their start x (a turn leaves them to the
    /// owner's animation, so they stay where the drag took them).
    float shiftAfter;
};

void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.name;
}

class GameDragHelperSwipeTest : public GameDragHelperTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(GameDragHelperSwipeTest, ReleaseTurnsOnlyFromAFifthOfTheCanvasWidthTowardsAnExistingPage) {
    const SwipeCase& c = GetParam();
    Show(c.shown);
    Swipe(kOnPage, c.dx);
    EXPECT_EQ(rightTurns, c.rightTurns);
    EXPECT_EQ(leftTurns, c.leftTurns);
    ExpectPagesShiftedBy(c.shiftAfter);
}

INSTANTIATE_TEST_SUITE_P(Swipes, GameDragHelperSwipeTest,
                         ::testing::Values(SwipeCase{"Left216TurnsToTheRightPage", 1, -216, 1, 0, -216},
                                           SwipeCase{"Left215SnapsBack", 1, -215, 0, 0, 0},
                                           SwipeCase{"Right216TurnsToTheLeftPage", 1, 216, 0, 1, 216},
                                           SwipeCase{"Right215SnapsBack", 1, 215, 0, 0, 0},
                                           SwipeCase{"LeftOnTheFirstPageTurnsRight", 0, -300, 1, 0, -300},
                                           SwipeCase{"RightOnTheFirstPageStays", 0, 400, 0, 0, 0},
                                           SwipeCase{"LeftOnTheLastPageStays", 2, -400, 0, 0, 0},
                                           SwipeCase{"RightOnTheLastPageTurnsLeft", 2, 500, 0, 1, 500}),
                         testsupport::CaseName{});

TEST_F(GameDragHelperTest, TurnDistanceIsAFifthOfTheCanvasWidth) {
    EXPECT_EQ(GameDragHelper::TurnDistance(), 216);
}

TEST_F(GameDragHelperTest, PagesFollowThePointerDuringTheDrag) {
    Show(1);
    Press(kOnPage);
    MoveTo({520, 960}); // the drag begins here
    ExpectPagesShiftedBy(0);
    MoveTo({420, 1000});
    ExpectPagesShiftedBy(-100);
    EXPECT_FLOAT_EQ(helper->moveValue, 100);
    MoveTo({700, 900});
    ExpectPagesShiftedBy(180);
    EXPECT_FLOAT_EQ(helper->moveValue, -180);
    Release({700, 900});
    ExpectPagesShiftedBy(0);
    EXPECT_EQ(leftTurns + rightTurns, 0);
}

TEST_F(GameDragHelperTest, TowardsAMissingPageThePagesDoNotMove) {
    Show(0);
    Press(kOnPage);
    MoveTo({560, 960});
    for (const float x : {700.0f, 900.0f, 1070.0f}) {
        MoveTo({x, 960});
        ExpectPagesShiftedBy(0);
        EXPECT_FLOAT_EQ(helper->moveValue, 0);
    }
    MoveTo({460, 960}); // back past the start: towards the page that exists
    ExpectPagesShiftedBy(-100);
    Release({460, 960});
    EXPECT_EQ(leftTurns + rightTurns, 0);
}

TEST_F(GameDragHelperTest, SidesAreAskedAtEachPressSoATurnChangesThem) {
    Show(1);
    Swipe(kOnPage, -300);
    ASSERT_EQ(rightTurns, 1);
    Show(2); // the owner's turn lands on the last page
    Swipe(kOnPage, -300);
    EXPECT_EQ(rightTurns, 1);
    EXPECT_FALSE(helper->isHaveRight);
    EXPECT_TRUE(helper->isHaveLeft);
    ExpectPagesShiftedBy(0);
}

TEST_F(GameDragHelperTest, JudgeDragPosClampsOnlyTowardsAMissingSide) {
    struct Case {
        bool left;
        bool right;
        float value;
        float expected;
    };
    for (const Case& c : {Case{true, true, -50, -50}, Case{true, true, 50, 50}, Case{false, true, -50, 0},
                          Case{false, true, 50, 50}, Case{true, false, 50, 0}, Case{true, false, -50, -50},
                          Case{false, false, 0, 0}}) {
        helper->isHaveLeft = c.left;
        helper->isHaveRight = c.right;
        EXPECT_FLOAT_EQ(helper->JudgeDragPos(c.value), c.expected)
            << "left " << c.left << " right " << c.right << " value " << c.value;
    }
}

TEST_F(GameDragHelperTest, ASwipeAcrossAButtonTurnsThePageAndATapStillClicks) {
    Show(1);
    Node& button = pages[1]->addChild("btn_Day");
    button.setSizeDelta({200, 200});
    button.add<engine::Image>();
    int clicks = 0;
    button.add<engine::PointerCallbacks>().onClick = [&clicks](const engine::PointerEvent&) { ++clicks; };

    Press(kOnPage);
    Release(kOnPage);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(pages[1]->localPosition().x, startX[1]);

    // The button travels with its page, so the release lands on it again: only the drag's
    // taking the pointer over keeps it from clicking.
    Swipe(kOnPage, -250);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rightTurns, 1);
}

TEST_F(GameDragHelperTest, WithoutInitASwipeSeesNoPagesAndCallsNothing) {
    engine::LogCapture capture;
    Swipe(kOnPage, -400);
    Swipe(kOnPage, 400);
    EXPECT_FALSE(helper->isHaveLeft);
    EXPECT_FALSE(helper->isHaveRight);
    EXPECT_FLOAT_EQ(helper->moveValue, 0);
    EXPECT_FALSE(capture.contains("threw", engine::LogLevel::Error));
}

TEST_F(GameDragHelperTest, PagesDestroyedDuringADragAreSkipped) {
    Show(1);
    Press(kOnPage);
    MoveTo({520, 960});
    pages[0]->destroyImmediate();
    pages[0] = nullptr;
    MoveTo({420, 960});
    EXPECT_FLOAT_EQ(pages[1]->localPosition().x, startX[1] - 100);
    EXPECT_FLOAT_EQ(pages[2]->localPosition().x, startX[2] - 100);
    Release({420, 960});
    EXPECT_FLOAT_EQ(pages[1]->localPosition().x, startX[1]);
}

TEST_F(GameDragHelperTest, TemplatesFindTheHelperByItsTypeName) {
    VantyrGame::RegisterUIBehaviours();
    Node& node = window.addChild("pager");
    engine::Component* made = engine::BehaviourRegistry::create("GameDragHelper", node);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<GameDragHelper*>(made), nullptr);
}

} // namespace
