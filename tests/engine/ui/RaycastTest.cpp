/*
 * Asks `engine::ui::raycast` which node of a small scene lies under a canvas point, and repeats
 * the question after changes to order, activity, scale, masks and groups. The fixture stacks two
 * equal boxes on one spot, so a hit on `back` shows that `front` let the touch through. Nodes that
 * a test adds to `layer` come later among the siblings and lie above both boxes.
 */
#include "engine/ui/Raycast.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using engine::Group;
using engine::Image;
using engine::Node;
using engine::Scene;

// Two overlapping 200 x 200 images at the canvas centre: "back" drawn first, "front" on top.
class RaycastTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: `box` needs `layer`, which needs
    // `scene`, and making `back` before `front` sets the drawing order.
    Scene scene;
    Node& layer = scene.createRoot("layer");
    Node& back = box("back");
    Node& front = box("front");
    const engine::Vec2 centre{540, 960};

    Node& box(const char* name) {
        Node& node = layer.addChild(name);
        node.setSizeDelta({200, 200});
        node.add<Image>();
        return node;
    }
};

TEST_F(RaycastTest, TopmostDrawnNodeWins) {
    EXPECT_EQ(engine::ui::raycast(scene, centre), &front);
    // Moves `front` below `back` in the drawing order without changing its place.
    front.setAsFirstSibling();
    EXPECT_EQ(engine::ui::raycast(scene, centre), &back);
    EXPECT_EQ(engine::ui::raycast(scene, {10, 10}), nullptr);
}

TEST_F(RaycastTest, ChildIsAboveItsParent) {
    Node& child = front.addChild("child");
    child.setSizeDelta({50, 50});
    child.add<Image>();
    EXPECT_EQ(engine::ui::raycast(scene, centre), &child);
    // The child reaches 25 from the centre and `front` reaches 100, so 60 misses the one and hits
    // the other.
    EXPECT_EQ(engine::ui::raycast(scene, {centre.x + 60, centre.y}), &front);
}

TEST_F(RaycastTest, InactiveAndNonTargetNodesLetTouchesThrough) {
    front.setActive(false);
    EXPECT_EQ(engine::ui::raycast(scene, centre), &back);
    // Each switch is set back before the next is tried, so that one alone explains the result.
    front.setActive(true);
    front.get<Image>()->setRaycastTarget(false);
    EXPECT_EQ(engine::ui::raycast(scene, centre), &back);
    front.get<Image>()->setRaycastTarget(true);
    front.get<Image>()->setEnabled(false);
    EXPECT_EQ(engine::ui::raycast(scene, centre), &back);
}

TEST_F(RaycastTest, TextCatchesOnlyWhenAsked) {
    Node& label = layer.addChild("label");
    label.setSizeDelta({300, 300});
    auto& text = label.add<engine::Text>();
    // Text isn't a raycast target by default, unlike Image, so the label on top is passed over.
    EXPECT_EQ(engine::ui::raycast(scene, centre), &front);
    text.setRaycastTarget(true);
    EXPECT_EQ(engine::ui::raycast(scene, centre), &label);
}

TEST_F(RaycastTest, NonBlockingGroupLetsTouchesThroughItsSubtree) {
    Node& overlay = layer.addChild("overlay");
    // Anchors from 0 to 1 stretch the overlay with its parent.
    overlay.setAnchors({0, 0}, {1, 1});
    overlay.add<Image>();
    Node& button = overlay.addChild("button");
    button.setSizeDelta({100, 100});
    button.add<Image>();
    EXPECT_EQ(engine::ui::raycast(scene, centre), &button);
    auto& group = overlay.add<Group>();
    // Takes out the overlay's image and the button below it in the tree, although neither was
    // changed itself.
    group.setBlocksRaycasts(false);
    EXPECT_EQ(engine::ui::raycast(scene, centre), &front);
    group.setAlpha(0.0f);
    group.setBlocksRaycasts(true);
    EXPECT_EQ(engine::ui::raycast(scene, centre), &button) << "an invisible group still catches";
}

TEST_F(RaycastTest, ScaledNodeHitsItsScaledRect) {
    // 200 × 0.25 = 50 wide, so it reaches 25 from the centre: 40 misses it, 20 hits.
    front.setLocalScale({0.25f, 0.25f});
    EXPECT_EQ(engine::ui::raycast(scene, {centre.x + 40, centre.y}), &back);
    EXPECT_EQ(engine::ui::raycast(scene, {centre.x + 20, centre.y}), &front);
}

TEST_F(RaycastTest, MaskedChildIsHitOnlyInsideTheMask) {
    // The front box grows past its parent mask: its overflow lets touches reach what is below.
    Node& masked = layer.addChild("masked");
    masked.setSizeDelta({100, 100});
    masked.add<engine::RectMask>();
    Node& picture = masked.addChild("picture");
    picture.setSizeDelta({100, 100});
    picture.setLocalScale({3, 3});
    picture.add<Image>();
    // The picture reaches 150 from the centre after scaling, but the mask only 50. So 45 hits it,
    // while 60 falls through to `front` until the mask is disabled.
    EXPECT_EQ(engine::ui::raycast(scene, {centre.x + 45, centre.y}), &picture);
    EXPECT_EQ(engine::ui::raycast(scene, {centre.x + 60, centre.y}), &front);
    masked.get<engine::RectMask>()->setEnabled(false);
    EXPECT_EQ(engine::ui::raycast(scene, {centre.x + 60, centre.y}), &picture);
}

TEST_F(RaycastTest, GroupAlphasMultiplyIntoImageAlpha) {
    layer.add<Group>().setAlpha(0.5f);
    front.add<Group>().setAlpha(0.5f);
    front.get<Image>()->setColor({1, 1, 1, 0.5f});
    // 0.5 from the layer times 0.5 from `front` gives 0.25; the image's own colour alpha halves
    // that to 0.125. `back` has only the layer's 0.5.
    EXPECT_FLOAT_EQ(engine::ui::groupAlpha(front), 0.25f);
    EXPECT_FLOAT_EQ(front.get<Image>()->effectiveAlpha(), 0.125f);
    EXPECT_FLOAT_EQ(back.get<Image>()->effectiveAlpha(), 0.5f);
}

} // namespace
