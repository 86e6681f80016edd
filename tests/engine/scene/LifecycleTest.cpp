/*
 * Follows behaviours through their life in a scene, from waking to destruction, and checks the
 * order of the calls they get. Recorder behaviours append their label and the stage to the shared
 * list g_calls, which the fixture clears before each test, and the tests compare that list after
 * driving the scene by hand with update and endFrame. Other cases cover handles that read none
 * after a destroy, exceptions thrown from a stage, cloning with its references, and unloading.
 * Expected errors go to a LogCapture while stderr stays muted.
 */
#include "engine/platform/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Behaviour;
using engine::ComponentRef;
using engine::LogCapture;
using engine::LogLevel;
using engine::Node;
using engine::NodeRef;
using engine::Scene;

std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    std::string label = "r";
    // The stage to throw at, spelled as note gets it, such as "update".
    std::string throwIn;

protected:
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update(float) override { note("update"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const std::string& what) {
        g_calls.push_back(label + ":" + what);
        if (what == throwIn) {
            throw std::runtime_error("boom in " + what);
        }
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        engine::log::setStderrMuted(true);
    }
    void TearDown() override { engine::log::setStderrMuted(false); }

    Scene scene;
};

TEST_F(LifecycleTest, AddToActiveNodeWakesAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
    Node& node = scene.createRoot("n");
    node.add<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:awake", "r:enable"}));
    // The first update runs start and then update, the second only update, so start appears once
    // in the list.
    scene.update(0.016f);
    scene.update(0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:update", "r:update"}));
}

TEST_F(LifecycleTest, InactiveNodeWaitsForActivation) {
    Node& parent = scene.createRoot("p");
    parent.setActive(false);
    Node& child = parent.addChild("c");
    child.add<Recorder>();
    // Nothing may run yet, not even awake: the inactive parent holds back the child, whose own
    // flag was never cleared.
    scene.update(0.016f);
    EXPECT_TRUE(g_calls.empty());
    parent.setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:awake", "r:enable"}));
    parent.setActive(false);
    EXPECT_EQ(g_calls.back(), "r:disable");
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdates) {
    Node& node = scene.createRoot("n");
    auto& recorder = node.add<Recorder>();
    // Turned off before the first update, so start is held back along with update.
    recorder.setEnabled(false);
    scene.update(0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:awake", "r:enable", "r:disable"}));
}

TEST_F(LifecycleTest, DeferredDestroyWaitsForEndOfFrameThenHandlesReadNone) {
    Node& node = scene.createRoot("n");
    auto& recorder = node.add<Recorder>();
    NodeRef ref(node);
    ComponentRef<Recorder> componentRef(&recorder);
    auto token = node.lifetimeToken();

    // Only asks for the destruction: the node, its handles and its place among the roots last
    // until endFrame.
    node.destroy();
    EXPECT_TRUE(ref);
    EXPECT_FALSE(token.expired());
    EXPECT_EQ(scene.rootCount(), 1u);

    scene.endFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(componentRef);
    EXPECT_TRUE(token.expired());
    EXPECT_EQ(scene.rootCount(), 0u);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:awake", "r:enable", "r:disable", "r:destroy"}));
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenAndTheirHandles) {
    Node& parent = scene.createRoot("p");
    Node& child = parent.addChild("c");
    child.add<Recorder>().label = "child";
    NodeRef childRef(child);
    parent.destroyImmediate();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(g_calls.back(), "child:destroy");
}

// Destroys its own node in the middle of update and then reads the node's name, so the node's
// memory has to last until update returns.
class SelfDestroyer : public Behaviour {
protected:
    void update(float) override {
        node().destroyImmediate();
        g_calls.push_back("still running on " + node().name());
    }
};

TEST_F(LifecycleTest, ImmediateSelfDestroyInsideUpdateIsSafe) {
    Node& node = scene.createRoot("self");
    node.add<SelfDestroyer>();
    NodeRef ref(node);
    scene.update(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"still running on self"}));
    // No check follows: this update only has to get through with the node gone.
    scene.update(0.016f);
}

struct ThrowCase {
    const char* stage;
};

// GoogleTest finds this by argument lookup and prints the stage name in place of the struct's raw
// bytes.
void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << c.stage;
}

class LifecycleThrowTest : public LifecycleTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(LifecycleThrowTest, AnEscapingExceptionIsLoggedAndTheFrameGoesOn) {
    LogCapture capture;
    Node& a = scene.createRoot("a");
    auto& thrower = a.add<Recorder>();
    thrower.label = "a";
    thrower.throwIn = GetParam().stage;
    // Re-run from a fresh node so awake/enable also see the throwing setting.
    a.destroyImmediate();
    g_calls.clear();
    Node& b = scene.createRoot("b");
    {
        // Without the scope, add would run awake and onEnable before label and throwIn are set.
        // Within it they wait for the closing brace, when both nodes are ready.
        Scene::ConstructionScope scope(scene);
        auto& r = b.add<Recorder>();
        r.label = "b";
        r.throwIn = GetParam().stage;
        b.addChild("next").add<Recorder>().label = "next";
    }
    // This update and the destroy below take b through start, update, disable and destroy. With
    // awake and enable at the end of the scope, that covers the six stages a case can name.
    scene.update(0.016f);
    b.destroyImmediate();
    EXPECT_TRUE(capture.contains(std::string("boom in ") + GetParam().stage, LogLevel::Error));
    EXPECT_TRUE(capture.contains("Recorder", LogLevel::Error));
    // The sibling behaviour still got its whole life.
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "next:update"), g_calls.end());
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "next:destroy"), g_calls.end());
}

// The stage names must match the strings Recorder passes to note, or nothing would throw. They
// also become part of the test names, so they keep to letters.
INSTANTIATE_TEST_SUITE_P(Stages, LifecycleThrowTest,
                         ::testing::Values(ThrowCase{"awake"}, ThrowCase{"enable"}, ThrowCase{"start"},
                                           ThrowCase{"update"}, ThrowCase{"disable"}, ThrowCase{"destroy"}),
                         [](const auto& param) { return std::string(param.param.stage); });

TEST_F(LifecycleTest, ConstructionScopeWakesParentsBeforeChildrenAfterTheWholeTree) {
    Node& root = scene.createRoot("root");
    {
        Scene::ConstructionScope scope(scene);
        root.add<Recorder>().label = "root";
        root.addChild("child").add<Recorder>().label = "child";
        EXPECT_TRUE(g_calls.empty());
    }
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"root:awake", "root:enable", "child:awake", "child:enable"}));
}

class Holder : public Behaviour {
public:
    int value = 0;
    NodeRef target;

protected:
    // The map gives the copy of a node inside the cloned subtree, so the copied holder points at
    // its own inner node and not at the original's.
    void onCloned(const engine::CloneMap& map) override { target = map.map(target.get()); }
};

TEST_F(LifecycleTest, CloneCopiesSubtreeComponentsAndRemapsReferences) {
    Node& original = scene.createRoot("original");
    Node& inner = original.addChild("inner");
    inner.setActive(false);
    auto& holder = original.add<Holder>();
    holder.value = 7;
    holder.target = &inner;
    original.add<Recorder>().label = "copy";
    // Drops the calls made while building the original, leaving only the copy's to compare.
    g_calls.clear();

    Node& copy = original.clone(nullptr);
    ASSERT_NE(&copy, &original);
    EXPECT_EQ(copy.name(), "original");
    ASSERT_NE(copy.get<Holder>(), nullptr);
    EXPECT_EQ(copy.get<Holder>()->value, 7);
    Node* copiedInner = copy.findChild("inner");
    ASSERT_NE(copiedInner, nullptr);
    EXPECT_FALSE(copiedInner->activeSelf());
    EXPECT_EQ(copy.get<Holder>()->target.get(), copiedInner);
    EXPECT_EQ(holder.target.get(), &inner);
    // The label was set on the original after it woke and is copied before the copy wakes, hence
    // "copy:awake".
    EXPECT_EQ(g_calls, (std::vector<std::string>{"copy:awake", "copy:enable"}));
}

class Unique : public Behaviour {
public:
    Unique() = default;
    // The deleted copy constructor is what makes clone leave this component out; the rest of the
    // node is still copied.
    Unique(const Unique&) = delete;
};

TEST_F(LifecycleTest, CloneSkipsAComponentThatCannotBeCopiedAndSaysSo) {
    LogCapture capture;
    Node& original = scene.createRoot("original");
    original.add<Unique>();
    original.add<Holder>();
    Node& copy = original.clone(nullptr);
    EXPECT_EQ(copy.get<Unique>(), nullptr);
    EXPECT_NE(copy.get<Holder>(), nullptr);
    EXPECT_TRUE(capture.contains("cannot copy component Unique of node 'original'", LogLevel::Error));
}

TEST_F(LifecycleTest, FindsComponentsByTypeAndTypeName) {
    Node& node = scene.createRoot("n");
    auto& holder = node.add<Holder>();
    EXPECT_EQ(node.get<Holder>(), &holder);
    EXPECT_EQ(node.getByTypeName("Holder"), &holder);
    EXPECT_EQ(node.getByTypeName("Recorder"), nullptr);
    // The node has a Holder already, so this returns it and adds none.
    EXPECT_EQ(&node.getOrAdd<Holder>(), &holder);
    node.removeComponent(holder);
    EXPECT_EQ(node.get<Holder>(), nullptr);
}

TEST_F(LifecycleTest, UnloadKeepsOnlyNodesMarkedToSurvive) {
    Node& keep = scene.createRoot("keep");
    keep.setDontDestroyOnLoad();
    Node& child = keep.addChild("child");
    child.setDontDestroyOnLoad(); // only roots can be marked; a warning, no effect
    scene.createRoot("drop");
    scene.unload();
    ASSERT_EQ(scene.rootCount(), 1u);
    EXPECT_EQ(scene.root(0).name(), "keep");
}

} // namespace
