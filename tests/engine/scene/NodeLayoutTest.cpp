/*
 * Checks where nodes end up in world space. Nodes hang under a canvas root of 1080 x 1920, get
 * anchors, pivot, position, size, scale or rotation, and their world rect or position is compared
 * with sums done by hand. The last cases cover the tree itself: moving a node to another parent,
 * order among siblings, and lookup by name or path.
 */
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Rect;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class NodeLayoutTest : public ::testing::Test {
protected:
    // Must stay above canvas: members are built in the order they are declared, and canvas creates
    // its root in this scene.
    Scene scene;
    // A full-canvas root, so children lay out against a 1080 x 1920 parent rect.
    Node& canvas = [this]() -> Node& {
        Node& root = scene.createRoot("Canvas");
        root.setAnchors({0, 0}, {1, 1});
        return root;
    }();
};

TEST_F(NodeLayoutTest, StretchedRootCoversTheCanvas) {
    expectRect(canvas.worldRect(), {0, 0, 1080, 1920});
}

TEST_F(NodeLayoutTest, FixedAnchorPlacesPivotAtAnchorPlusPos) {
    Node& child = canvas.addChild("box");
    child.setAnchors({0, 0}, {0, 0});
    child.setPivot({0, 0});
    child.setAnchoredPosition({100, 50});
    child.setSizeDelta({200, 120});
    expectRect(child.worldRect(), {100, 50, 200, 120});

    // The anchor is now the middle of the canvas, (540, 960), and the pivot the middle of the box,
    // so its corner is at 540 - 100 = 440 and 960 - 60 = 900.
    child.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    child.setPivot({0.5f, 0.5f});
    child.setAnchoredPosition({0, 0});
    expectRect(child.worldRect(), {440, 900, 200, 120});
}

TEST_F(NodeLayoutTest, StretchedAnchorsUseInsets) {
    Node& child = canvas.addChild("panel");
    child.setAnchors({0, 0}, {1, 1});
    // Insets for left and top, then right and bottom, all positive inwards: 10 + 30 leaves 1040 of
    // the width and 20 + 40 leaves 1860 of the height.
    child.setOffsets({10, 20}, {30, 40});
    expectRect(child.worldRect(), {10, 20, 1080 - 40, 1920 - 60});
    EXPECT_NEAR(child.offsetMin().x, 10, 1e-3f);
    EXPECT_NEAR(child.offsetMax().y, 40, 1e-3f);
}

TEST_F(NodeLayoutTest, ParentScaleAndPositionCarryIntoWorld) {
    Node& parent = canvas.addChild("parent");
    parent.setAnchors({0, 0}, {0, 0});
    parent.setPivot({0, 0});
    parent.setAnchoredPosition({100, 100});
    parent.setSizeDelta({400, 400});
    parent.setLocalScale({2, 2});
    Node& child = parent.addChild("child");
    child.setAnchors({0, 0}, {0, 0});
    child.setPivot({0, 0});
    child.setAnchoredPosition({10, 10});
    child.setSizeDelta({20, 20});
    // The parent's scale of 2 doubles the child's offset and size: 100 + 2 * 10 = 120, and 2 * 20
    // = 40.
    expectRect(child.worldRect(), {120, 120, 40, 40});
    EXPECT_EQ(child.worldScale(), (Vec2{2, 2}));

    // A change up the tree reaches the cached child.
    parent.setAnchoredPosition({0, 0});
    expectRect(child.worldRect(), {20, 20, 40, 40});
}

TEST_F(NodeLayoutTest, WorldPositionRoundTripsThroughParents) {
    Node& parent = canvas.addChild("parent");
    parent.setLocalScale({0.5f, 2.0f});
    parent.setLocalRotation(30);
    Node& child = parent.addChild("child");
    // The setter has to undo the parent's uneven scale and its rotation to find the local position
    // that gives this point.
    child.setWorldPosition({300, 400, 5});
    const Vec3 world = child.worldPosition();
    EXPECT_NEAR(world.x, 300, 1e-2f);
    EXPECT_NEAR(world.y, 400, 1e-2f);
    EXPECT_NEAR(world.z, 5, 1e-4f);
}

TEST_F(NodeLayoutTest, RotationTurnsCounterClockwiseOnScreen) {
    Node& parent = canvas.addChild("parent");
    parent.setLocalRotation(90);
    Node& child = parent.addChild("child");
    child.setLocalPosition({100, 0, 0});
    const Vec3 parentWorld = parent.worldPosition();
    const Vec3 world = child.worldPosition();
    EXPECT_NEAR(world.x - parentWorld.x, 0, 1e-3f);
    EXPECT_NEAR(world.y - parentWorld.y, -100, 1e-3f); // up on screen
}

TEST_F(NodeLayoutTest, RotatedRectHitsInItsOwnFrame) {
    Node& bar = canvas.addChild("bar");
    bar.setSizeDelta({400, 20});
    bar.setLocalRotation(90);
    const Vec3 center = bar.worldPosition();
    // Turned by 90 degrees, the bar reaches 200 px up and down from its centre but only 10
    // sideways, so 150 px is inside one way and outside the other.
    EXPECT_TRUE(bar.containsWorldPoint({center.x, center.y - 150}));
    EXPECT_FALSE(bar.containsWorldPoint({center.x + 150, center.y}));
}

TEST_F(NodeLayoutTest, SetParentKeepsWorldOrLocal) {
    Node& a = canvas.addChild("a");
    a.setAnchoredPosition({100, 0});
    Node& b = canvas.addChild("b");
    b.setAnchoredPosition({-200, 50});
    const Vec3 before = b.worldPosition();
    // True keeps the place on screen and works out a new local position; false, below, keeps the
    // local position and lets the node move.
    b.setParent(&a, true);
    EXPECT_NEAR(b.worldPosition().x, before.x, 1e-3f);
    EXPECT_NEAR(b.worldPosition().y, before.y, 1e-3f);
    const Vec3 local = b.localPosition();
    b.setParent(&canvas, false);
    EXPECT_NEAR(b.localPosition().x, local.x, 1e-3f);
}

TEST_F(NodeLayoutTest, SetParentRefusesCycles) {
    Node& a = canvas.addChild("a");
    Node& b = a.addChild("b");
    a.setParent(&b);
    EXPECT_EQ(a.parent(), &canvas);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(NodeLayoutTest, SiblingOrderMoves) {
    Node& a = canvas.addChild("a");
    Node& b = canvas.addChild("b");
    Node& c = canvas.addChild("c");
    // The order goes from a, b, c to c, a, b, then c, b, a, and at last c, a, b, as the index 99
    // stops at the last place.
    c.setAsFirstSibling();
    EXPECT_EQ(c.siblingIndex(), 0);
    EXPECT_EQ(a.siblingIndex(), 1);
    a.setAsLastSibling();
    EXPECT_EQ(&canvas.child(2), &a);
    b.setSiblingIndex(99);
    EXPECT_EQ(b.siblingIndex(), 2);
}

TEST_F(NodeLayoutTest, FindsByNameAndPath) {
    Node& a = canvas.addChild("a");
    Node& b = a.addChild("b");
    Node& deep = b.addChild("target");
    EXPECT_EQ(canvas.find("a/b/target"), &deep);
    EXPECT_EQ(canvas.find("a/x"), nullptr);
    EXPECT_EQ(canvas.findDescendant("target"), &deep);
    EXPECT_EQ(deep.path(), "Canvas/a/b/target");
    b.setActive(false);
    EXPECT_EQ(scene.find("target"), nullptr) << "scene-wide find sees active nodes only";
    EXPECT_EQ(canvas.findDescendant("target"), &deep) << "binding sees inactive ones too";
    EXPECT_FALSE(deep.activeInHierarchy());
    EXPECT_TRUE(deep.activeSelf());
}

} // namespace
