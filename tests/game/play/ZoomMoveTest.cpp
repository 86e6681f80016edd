/*
 * Drives a DifferencesZoomMoveHelper with simulated fingers and mouse wheel and checks the scale
 * and position of the two pictures it keeps alike. The fixture builds a small scene from a JSON
 * template, and its gesture helpers feed the shared Input and step whole frames, so gestures,
 * animations and callbacks run as they do in the game loop. Tests then read the nodes directly.
 * Input and the tweens are global, so they are reset around the tests.
 */
#include "game/play/DifferencesZoomMoveHelper.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/time/FrameClock.h"
#include "engine/tween/Tweens.h"
#include "game/core/CoreBehaviours.h"
#include "game/play/GameWindow.h"

#include "FrameLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::Input;
using engine::Vec2;
using engine::Vec3;
using VantyrGame::Games::DifferencesZoomMoveHelper;

// Two 1040 x 740 pictures in masked frames, the upper one centred at (540, 470), the lower one
// at (540, 1270), with the read-outs, the dimming, the hint layer and the highlights.
std::string Picture(const std::string& side, int top) {
    // The side is spliced into the node names, so "Up" yields obj_UpFrame, border_Up, obj_UpPart,
    // obj_UpScaler and txt_UpScaler. The picture is exactly as large as its frame, so at scale 1
    // it has no room to move. No comma follows the object; the caller joins the pieces.
    return R"({"name": "obj_)" + side +
           R"(Frame", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
       "pos": [0, )" +
           std::to_string(top) + R"(], "size": [1040, 740],
       "children": [
         {"name": "border_)" +
           side + R"(", "size": [1040, 740], "components": [{"type": "RectMask"}],
          "children": [{"name": "obj_)" +
           side + R"(Part", "tag": "Pic", "size": [1040, 740],
                        "components": [{"type": "Image"}],
                        "children": [{"name": "spot", "tag": "Pic", "anchorMin": [0, 0], "pivot": [0, 0],
                                      "pos": [100, 100], "size": [100, 100], "components": [{"type": "Image"}]}]}]},
         {"name": "obj_)" +
           side + R"(Scaler", "size": [100, 50],
          "children": [{"name": "txt_)" +
           side + R"(Scaler", "components": [{"type": "Text"}]}]}]})";
}

// img_Quan is a child of img_Light, so switching img_Light off hides both, while img_Guang is a
// sibling that stays independent.
std::string Light(const std::string& side) {
    return R"({"name": "obj_WhiteLight_)" + side + R"(", "components": [{"type": "DifferenceWhiteLight"}],
       "children": [{"name": "img_Guang", "size": [30, 30], "components": [{"type": "Image"}]},
                    {"name": "img_Light", "size": [20, 20], "components": [{"type": "Image"}],
                     "children": [{"name": "img_Quan", "size": [10, 10], "components": [{"type": "Image"}]}]}]})";
}

std::string ZoomTemplate() {
    return R"({"template": "Zoom", "root": {"name": "obj_Game", "anchorMin": [0, 0], "anchorMax": [1, 1],
      "components": [{"type": "DifferencesZoomMoveHelper"}],
      "children": [)" +
           Picture("Up", 100) + "," + Picture("Down", 900) + R"(,
        {"name": "obj_TipsDim", "anchorMin": [0, 0], "anchorMax": [1, 1],
         "components": [{"type": "Image", "color": "#0B1A2A00", "raycastTarget": false}]},
        {"name": "trans_GreenCircleParent", "anchorMin": [0, 0], "anchorMax": [1, 1],
         "children": [{"name": "trans_GreenCircleUp"}, {"name": "trans_GreenCircleDown"}]},
        )" +
           Light("Up") + "," + Light("Down") + R"(,
        {"name": "obj_GreenCircle", "size": [120, 120], "components": [{"type": "Image", "raycastTarget": false}]}]}})";
}

// Both centres follow from the template: top 100 plus half of 740 is 470, and top 900 plus 370 is
// 1270. Change them together with the values passed to Picture.
constexpr Vec2 kUpperCentre{540, 470};
constexpr Vec2 kLowerCentre{540, 1270};
// The animation tests count in frames of this length: 6 frames are 0.1 s and 13 are about 0.22 s.
// A shorter step would need more frames there.
constexpr float kDt = 1.0f / 60.0f;

class ZoomMoveTest : public ::testing::Test {
protected:
    // The template names its components by type, so the types have to be registered before SetUp
    // instantiates it. The parameterized fixtures below inherit this function and run it again for
    // their own suites, so registering has to bear repetition.
    static void SetUpTestSuite() {
        VantyrGame::RegisterCoreBehaviours();
        VantyrGame::Games::RegisterPlayBehaviours();
    }

    // Parse errors are reported one by one before the fatal check, so a broken template shows all
    // of its messages. If an assertion fails here, GoogleTest skips the test body, which is why
    // the tests use zoom without a null check. Init has to run before pic1 and pic2 are read.
    void SetUp() override {
        engine::log::setStderrMuted(true);
        Input::current() = Input{};
        auto parsed = engine::Template::parse(ZoomTemplate(), "Zoom.json");
        for (const auto& error : parsed.errors) {
            ADD_FAILURE() << error;
        }
        ASSERT_TRUE(parsed.result);
        zoom = parsed.result->instantiate(scene).get<DifferencesZoomMoveHelper>();
        ASSERT_NE(zoom, nullptr);
        zoom->Init();
        upper = zoom->pic1.get();
        lower = zoom->pic2.get();
    }

    // This runs before the scene member is destroyed, so running tweens are dropped while their
    // nodes still exist. Resetting the input keeps fingers left down, as in the BackToNormalSize
    // test, out of the next test.
    void TearDown() override {
        engine::Tweens::killAll();
        Input::current() = Input{};
        engine::log::setStderrMuted(false);
    }

    // One frame: the input of the frame, then the game's frame step.
    void Frame(const std::function<void(Input&)>& feed = {}) {
        // beginFrame comes before the feed so that the events belong to the new frame, and
        // stepFrame then acts on them. Fingers that were not lifted stay down in later frames.
        // Calling an empty std::function would throw, hence the check on feed.
        Input& input = Input::current();
        input.beginFrame();
        if (feed) {
            feed(input);
        }
        engine::stepFrame(kDt, engine::FrameClock::current(), scene, input, testsupport::framePointers());
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // Two fingers about `centre`, `from` apart, spread (or pinched) to `to` apart, then lifted.
    void Pinch(Vec2 centre, float from, float to) {
        // The fingers share one y, so their distance is purely horizontal. From 200 to 400 about x
        // = 540 they go from 440 and 640 to 340 and 740. The tests expect the scale to change by
        // (to - from) / 200, here 1.
        Frame([&](Input& in) {
            in.pointerDown(0, {centre.x - from / 2, centre.y}, true);
            in.pointerDown(1, {centre.x + from / 2, centre.y}, true);
        });
        Frame([&](Input& in) {
            in.pointerMove(0, {centre.x - to / 2, centre.y});
            in.pointerMove(1, {centre.x + to / 2, centre.y});
        });
        Frame([&](Input& in) {
            in.pointerUp(1, {centre.x + to / 2, centre.y});
            in.pointerUp(0, {centre.x - to / 2, centre.y});
        });
        Frame();
    }

    // One finger down at `from`, moved by `delta` in the next frame, lifted in the one after.
    void Drag(Vec2 from, Vec2 delta) {
        // Press and move are in separate frames, so the helper sees a starting point before the
        // finger travels.
        Frame([&](Input& in) { in.pointerDown(0, from, true); });
        Frame([&](Input& in) { in.pointerMove(0, from + delta); });
        Frame([&](Input& in) { in.pointerUp(0, from + delta); });
        Frame();
    }

    // Writes the transforms directly, past the helper, so no gesture runs and the read-outs are
    // not updated. Both pictures get the same values, since the helper's copying is not involved
    // here. Tests that need the read-outs shown zoom with Pinch instead.
    void ZoomTo(float scale, Vec3 position = {}) {
        upper->setLocalScale({scale, scale});
        upper->setLocalPosition(position);
        lower->setLocalScale({scale, scale});
        lower->setLocalPosition(position);
    }

    void ExpectLowerCopiesUpper() const {
        EXPECT_FLOAT_EQ(lower->localScale().x, upper->localScale().x);
        EXPECT_FLOAT_EQ(lower->localScale().y, upper->localScale().y);
        EXPECT_NEAR(lower->localPosition().x, upper->localPosition().x, 1e-3f);
        EXPECT_NEAR(lower->localPosition().y, upper->localPosition().y, 1e-3f);
    }

    bool ReadOutsShown() const {
        return zoom->obj_UpScaler->activeSelf() && zoom->obj_DownScaler->activeSelf();
    }

    // The scene holds the nodes; the pointers below do not own them. They are set in SetUp and are
    // valid as long as the scene keeps those nodes.
    engine::Scene scene;
    DifferencesZoomMoveHelper* zoom = nullptr;
    engine::Node* upper = nullptr;
    engine::Node* lower = nullptr;
};

// One pinch: the scale before it, the finger distances in pixels at its start and end, and the
// scale expected after it.
struct PinchCase {
    const char* label;
    float startScale;
    float from;
    float to;
    float expected;
};

void PrintTo(const PinchCase& c, std::ostream* os) {
    *os << c.label;
}

// ZoomMoveTest already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class PinchTest : public ZoomMoveTest, public ::testing::WithParamInterface<PinchCase> {};

// The expected scale is startScale + (to - from) / 200, held between 1 and 3. From 1 with 200 to
// 1000 that is 5, cut to 3; from 2 with 400 to 100 it is 0.5, raised to 1.
TEST_P(PinchTest, ScaleFollowsTheFingersWithinOneToThree) {
    const PinchCase& c = GetParam();
    ZoomTo(c.startScale);
    Pinch(kUpperCentre, c.from, c.to);
    EXPECT_NEAR(upper->localScale().x, c.expected, 1e-4f);
    EXPECT_TRUE(zoom->IsInEdge());
    ExpectLowerCopiesUpper();
    // The exact comparison works because expected is the literal 1.0f from the table. At that
    // scale the picture is as large as its frame, so zero is the one position that covers it.
    if (c.expected == 1.0f) {
        EXPECT_NEAR(upper->localPosition().x, 0.0f, 1e-4f);
        EXPECT_NEAR(upper->localPosition().y, 0.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zoom, PinchTest,
    ::testing::Values(PinchCase{"SpreadingTwoHundredPixelsAddsOne", 1.0f, 200, 400, 2.0f},
                      PinchCase{"SpreadingFarStopsAtThree", 1.0f, 200, 1000, 3.0f},
                      PinchCase{"PinchingInHalfWay", 2.0f, 400, 300, 1.5f},
                      PinchCase{"PinchingInPastOneSnapsToNormal", 2.0f, 400, 100, 1.0f},
                      PinchCase{"PinchingInAtNormalSizeStaysThere", 1.0f, 400, 200, 1.0f}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(ZoomMoveTest, APinchOnASpotOrOnTheLowerPictureZoomsToo) {
    // The spot of the upper picture is tagged like the picture.
    const engine::Node& spot = *upper->findChild("spot");
    const Vec2 onSpot = spot.localToWorld(spot.rect().center());
    // The fingers start 20 px to either side of the spot's centre, so they go down on the spot and
    // not on bare picture. 100 px of spread adds 0.5, and the pinch on the lower picture continues
    // from there: 1.5 + 0.5 = 2.
    Pinch(onSpot, 40, 140);
    EXPECT_NEAR(upper->localScale().x, 1.5f, 1e-4f);
    Pinch(kLowerCentre, 200, 300);
    EXPECT_NEAR(upper->localScale().x, 2.0f, 1e-4f);
    ExpectLowerCopiesUpper();
}

TEST_F(ZoomMoveTest, FingersOutsideThePicturesChangeNothing) {
    // The upper frame starts at y = 100, so fingers at y = 40 are above it. The second pinch is on
    // the picture, and there it is SetScaleState(false) that stops it.
    Pinch({540, 40}, 200, 400);
    EXPECT_FLOAT_EQ(upper->localScale().x, 1.0f);
    zoom->SetScaleState(false);
    Pinch(kUpperCentre, 200, 400);
    EXPECT_FLOAT_EQ(upper->localScale().x, 1.0f);
}

TEST_F(ZoomMoveTest, PinchCallbacksRunWhilePinchingAndWhenTheSecondFingerLifts) {
    int triggers = 0, ends = 0;
    zoom->SetOnScaleTrigger([&] { ++triggers; });
    zoom->SetOnScaleEndAction([&] { ++ends; });
    Pinch(kUpperCentre, 200, 300);
    EXPECT_EQ(triggers, 3); // the frames with two fingers on the screen
    // Just a lower bound: the number of end calls is left open, unlike the trigger count.
    EXPECT_GE(ends, 1);
    EXPECT_FALSE(zoom->isTwoTouch);
}

TEST_F(ZoomMoveTest, OneFingerPansOnlyWhileThePictureStillCoversItsFrame) {
    Drag(kUpperCentre, {40, 30});
    EXPECT_NEAR(upper->localPosition().x, 0.0f, 1e-4f) << "at normal size nothing moves";

    ZoomTo(2.0f);
    // At 2x there are 520 px of room sideways and 370 px up and down, so a move of (40, 30) is
    // taken in full. The drag below starts from this offset: 40 + 500 = 540 is past 520, and the
    // picture stays at 40 instead of stopping at the limit.
    Drag(kUpperCentre, {40, 30});
    EXPECT_NEAR(upper->localPosition().x, 40.0f, 1e-3f);
    EXPECT_NEAR(upper->localPosition().y, 30.0f, 1e-3f);
    ExpectLowerCopiesUpper();

    // At 2x the picture reaches 520 px past each side; 500 more to the right would uncover
    // its frame, so the picture does not move at all.
    Drag(kUpperCentre, {500, 0});
    EXPECT_NEAR(upper->localPosition().x, 40.0f, 1e-3f);
    EXPECT_TRUE(zoom->IsInEdge());
}

// The start offset is given to both pictures at 2x; expected is where AdjustPosition should leave
// the upper one, in x and y.
struct EdgeCase {
    const char* label;
    Vec3 start;
    Vec2 expected;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.label;
}

class AdjustPositionTest : public ZoomMoveTest, public ::testing::WithParamInterface<EdgeCase> {};

// At 2x the picture may sit up to 520 px (x) and 370 px (y) off centre and still cover.
TEST_P(AdjustPositionTest, AnEdgeInsideTheFrameGoesBackOntoIt) {
    // The axes are corrected separately. At x = -600 the right edge is at -600 + 1040 = 440 from
    // the frame's centre, short of the frame's 520, so x returns to -520. y grows downwards, so y
    // = 400 pulls the top edge inside and goes back to 370. An axis at 0 that already covers ends
    // half a pixel off, at -0.5 in x or 0.5 in y, which is why the expected values are not plain
    // zeros.
    ZoomTo(2.0f, GetParam().start);
    zoom->AdjustPosition();
    EXPECT_NEAR(upper->localPosition().x, GetParam().expected.x, 1e-3f);
    EXPECT_NEAR(upper->localPosition().y, GetParam().expected.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Zoom, AdjustPositionTest,
                         ::testing::Values(EdgeCase{"RightEdgeInside", {-600, 0, 0}, {-520, 0.5f}},
                                           EdgeCase{"LeftEdgeInside", {600, 0, 0}, {520, 0.5f}},
                                           EdgeCase{"TopEdgeInside", {0, 400, 0}, {-0.5f, 370}},
                                           EdgeCase{"BottomEdgeInside", {0, -450, 0}, {-0.5f, -370}},
                                           EdgeCase{"CornerInside", {560, 380, 0}, {520, 370}},
                                           EdgeCase{"CoveringNudgesHalfAPixel", {0, 0, 0}, {-0.5f, 0.5f}}),
                         [](const auto& param) { return std::string(param.param.label); });

TEST_F(ZoomMoveTest, ReadOutsShowThePercentOnlyAboveNormalSize) {
    Pinch(kUpperCentre, 200, 300);
    EXPECT_EQ(zoom->txt_UpScaler->text(), "150%");
    EXPECT_EQ(zoom->txt_DownScaler->text(), "150%");
    EXPECT_TRUE(ReadOutsShown());
    // 1.5 - 200 / 200 would be 0.5, so the scale stops at 1, where the read-outs are hidden.
    Pinch(kUpperCentre, 300, 100);
    EXPECT_FALSE(ReadOutsShown());
}

TEST_F(ZoomMoveTest, WheelZoomsAboutTheCursorOnEitherPicture) {
    const Vec2 cursor{700, 600};
    // Taken before the zoom: the picture point under the cursor now must still be under it
    // afterwards. Five wheel units add 0.5 to the scale. The cursor is 160 px right of the centre,
    // so the picture has to shift 80 px left, well within the 260 px of room at 1.5x.
    const Vec2 underCursor = upper->worldToLocal(cursor);
    Frame([&](Input& in) {
        in.pointerMove(engine::kMousePointerId, cursor);
        in.wheel(5);
    });
    EXPECT_NEAR(upper->localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(upper->localToWorld(underCursor).x, cursor.x, 0.01f);
    EXPECT_NEAR(upper->localToWorld(underCursor).y, cursor.y, 0.01f);
    ExpectLowerCopiesUpper();
    EXPECT_TRUE(ReadOutsShown());

    const Vec2 lowerCursor{300, 1100};
    // The lower picture already carries the first zoom, so its point has to be read again here.
    // The wheel over it changes the upper picture too, from 1.5 to 2.
    const Vec2 underLower = lower->worldToLocal(lowerCursor);
    Frame([&](Input& in) {
        in.pointerMove(engine::kMousePointerId, lowerCursor);
        in.wheel(5);
    });
    EXPECT_NEAR(upper->localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(lower->localToWorld(underLower).x, lowerCursor.x, 0.01f);
    EXPECT_NEAR(lower->localToWorld(underLower).y, lowerCursor.y, 0.01f);
    EXPECT_TRUE(zoom->IsInEdge());

    // No pointer move is fed here, so the cursor stays over the lower picture. 50 units would add
    // 5, and the scale stops at 3; turning back just as far ends at 1 with the offset gone.
    Frame([&](Input& in) { in.wheel(50); });
    EXPECT_NEAR(upper->localScale().x, 3.0f, 1e-4f);
    Frame([&](Input& in) { in.wheel(-50); });
    EXPECT_FLOAT_EQ(upper->localScale().x, 1.0f);
    EXPECT_NEAR(upper->localPosition().x, 0.0f, 1e-4f);
    EXPECT_FALSE(ReadOutsShown());
}

TEST_F(ZoomMoveTest, BackToNormalSizeAnimatesBothPicturesAndIgnoresGesturesMeanwhile) {
    ZoomTo(2.5f, {100, -50, 0});
    int done = 0;
    zoom->BackToNormalSize([&] { ++done; });
    // The fingers spread from 200 to 600 px while the animation runs. If that counted, it would
    // add 2 and push the scale up to its limit of 3 instead of letting it fall.
    Frame([&](Input& in) {
        in.pointerDown(0, {440, 470}, true);
        in.pointerDown(1, {640, 470}, true);
    });
    Frame([&](Input& in) {
        in.pointerMove(0, {240, 470});
        in.pointerMove(1, {840, 470});
    });
    EXPECT_LT(upper->localScale().x, 2.5f);
    EXPECT_GT(upper->localScale().x, 1.0f);
    // The fingers are still down during these frames but no longer move, and the missed spread is
    // not made up once the animation ends.
    Frames(6);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(zoom->isZomming);
    for (engine::Node* picture : {upper, lower}) {
        EXPECT_FLOAT_EQ(picture->localScale().x, 1.0f);
        EXPECT_NEAR(picture->localPosition().x, 0.0f, 1e-4f);
        EXPECT_NEAR(picture->localPosition().y, 0.0f, 1e-4f);
    }
}

TEST_F(ZoomMoveTest, AHintDimsTheScreenShowsTheFoundMarksAndTheHighlight) {
    // The first entry of both lists is for the upper picture and the second for the lower one, and
    // so are indices 0 and 1 of trans_GreenCircleTrans and whiteGos.
    zoom->AddGreenCircle({{300, 300, 0}, {300, 1100, 0}}, {{80, 80}, {80, 80}});
    ZoomTo(2.0f, {50, 0, 0});
    bool shown = false;
    // The callback runs later, inside the stepped frames, and captures shown by reference, so the
    // frames have to run within this scope. It places the highlight itself through InitTipsPos.
    zoom->ShowTipsCircle([&] {
        shown = true;
        zoom->InitTipsPos({Vec3{700, 500, 0}, Vec3{700, 1300, 0}});
    });
    EXPECT_TRUE(zoom->isInTips);
    // The found marks are hidden as soon as the hint starts and are back once its animation is
    // over, when the pictures are at normal size again.
    EXPECT_FALSE(zoom->trans_GreenCircleParent->activeSelf());
    Frames(13);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(zoom->isZomming);
    EXPECT_NEAR(zoom->zhezhao->color().a, 0.5f, 1e-4f);
    EXPECT_TRUE(zoom->trans_GreenCircleParent->activeSelf());
    EXPECT_FLOAT_EQ(upper->localScale().x, 1.0f);
    EXPECT_FALSE(ReadOutsShown());
    engine::Node& mark = zoom->trans_GreenCircleTrans[1]->child(0);
    EXPECT_NEAR(mark.worldPosition().y, 1100.0f, 1e-3f);
    EXPECT_NEAR(mark.size().x, 80.0f, 1e-3f);
    EXPECT_TRUE(zoom->whiteGos[0]->img_Light->activeSelf());
    EXPECT_NEAR(zoom->whiteGos[1]->img_Quan->worldPosition().y, 1300.0f, 1e-3f);

    zoom->HideTips();
    EXPECT_FALSE(zoom->zhezhao->node().activeSelf());
    EXPECT_FALSE(zoom->trans_GreenCircleParent->activeSelf());
    EXPECT_FALSE(zoom->whiteGos[0]->img_Light->activeSelf());
    // HideTips leaves img_Quan enlarged at 1.4, not at 1.
    EXPECT_FLOAT_EQ(zoom->whiteGos[0]->img_Quan->localScale().x, 1.4f);
}

TEST_F(ZoomMoveTest, AHintWithoutScalingKeepsTheZoomAndTheReadOuts) {
    // A real pinch is needed here, since ZoomTo would not bring up the read-outs. The hint below
    // gets an empty callback, which it has to accept.
    Pinch(kUpperCentre, 200, 400);
    ASSERT_TRUE(ReadOutsShown());
    zoom->ShowTipsCircleNoScale({});
    Frames(13);
    EXPECT_NEAR(upper->localScale().x, 2.0f, 1e-4f);
    EXPECT_TRUE(ReadOutsShown());
    EXPECT_TRUE(zoom->isInTips);
}

TEST_F(ZoomMoveTest, PinchingDuringAHintRemovesTheDimmingAndTheHighlight) {
    zoom->ShowTipsCircle([&] { zoom->InitTipsPos({Vec3{700, 500, 0}, Vec3{700, 1300, 0}}); });
    Frames(13);
    ASSERT_TRUE(zoom->zhezhao->node().activeSelf());
    // The hint has already brought the scale to 1, so 100 px of spread ends at 1.5. The same pinch
    // both closes the hint and zooms; no extra gesture is needed in between.
    Pinch(kUpperCentre, 200, 300);
    EXPECT_FALSE(zoom->isInTips);
    EXPECT_FALSE(zoom->zhezhao->node().activeSelf());
    EXPECT_FALSE(zoom->whiteGos[0]->img_Light->activeSelf());
    EXPECT_NEAR(upper->localScale().x, 1.5f, 1e-4f);
}

TEST_F(ZoomMoveTest, ClearingRemovesEveryFoundMarkOfBothLayers) {
    zoom->AddGreenCircle({{300, 300, 0}, {300, 1100, 0}});
    zoom->AddGreenCircle({{400, 300, 0}, {400, 1100, 0}});
    ASSERT_EQ(zoom->trans_GreenCircleTrans[0]->childCount(), 2u);
    // No sizes were passed, so the mark keeps the 120 px of obj_GreenCircle in the template.
    EXPECT_NEAR(zoom->trans_GreenCircleTrans[0]->child(1).size().x, 120.0f, 1e-3f);
    zoom->ClearGreenCircle();
    // No frame is stepped in this test, so endFrame is called directly, and the child counts are
    // read after it.
    scene.endFrame();
    EXPECT_EQ(zoom->trans_GreenCircleTrans[0]->childCount(), 0u);
    EXPECT_EQ(zoom->trans_GreenCircleTrans[1]->childCount(), 0u);
}

} // namespace
