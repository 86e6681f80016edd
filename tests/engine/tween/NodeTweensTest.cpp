/*
 * Checks tweens that change a node's transform and the alpha of its components. A maker function
 * builds each tween, play() hands it to the runner, and every update moves it on by 0.01 seconds.
 * The tests follow tweens to their ends, stop them by target and destroy a node under a running
 * one.
 */
#include "engine/tween/NodeTweens.h"

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

class NodeTweensTest : public ::testing::Test {
protected:
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            runner.update(0.01f, 0.01f);
        }
    }

    engine::Scene scene;
    engine::Node& node = scene.createRoot("node");
    engine::TweenRunner runner;
};

TEST_F(NodeTweensTest, NodePropertiesReachTheirEnds) {
    node.add<engine::Image>().setColor({1, 1, 1, 1});
    node.add<engine::Group>();
    runner.play(engine::scaleTo(node, {2, 3}, 0.1f));
    runner.play(engine::moveLocalTo(node, {10, 20, 0}, 0.1f));
    runner.play(engine::rotateTo(node, -15, 0.1f));
    runner.play(engine::fadeTo(*node.get<engine::Image>(), 0.25f, 0.1f));
    runner.play(engine::fadeTo(*node.get<engine::Group>(), 0.5f, 0.1f));
    // Five steps are half of 0.1 seconds, so the x scale is midway from 1 to 2.
    frames(5);
    EXPECT_NEAR(node.localScale().x, 1.5f, 1e-4f);
    // Eleven steps in all, one more than needed, so float rounding cannot leave a tween just
    // short.
    frames(6);
    EXPECT_FLOAT_EQ(node.localScale().y, 3.0f);
    EXPECT_FLOAT_EQ(node.localPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(node.localRotation(), -15.0f);
    EXPECT_FLOAT_EQ(node.get<engine::Image>()->color().a, 0.25f);
    EXPECT_FLOAT_EQ(node.get<engine::Group>()->alpha(), 0.5f);
}

TEST_F(NodeTweensTest, KillingTheNodeTargetStopsItsTweens) {
    runner.play(engine::moveLocalXTo(node, 100, 1.0f));
    frames(10);
    EXPECT_EQ(runner.killTarget(&node), 1);
    // Read after the kill, which leaves the node where it had got to.
    float x = node.localPosition().x;
    frames(10);
    EXPECT_FLOAT_EQ(node.localPosition().x, x);
}

TEST_F(NodeTweensTest, ATweenOutlivingItsNodeEndsQuietly) {
    engine::Node& child = node.addChild("child");
    runner.play(engine::moveWorldTo(child, {50, 50, 0}, 1.0f));
    frames(2);
    child.destroyImmediate();
    // Far fewer frames than the tween's full second, so it must have ended because its node is
    // gone.
    frames(5);
    EXPECT_EQ(runner.size(), 0u);
}

} // namespace
