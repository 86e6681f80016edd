/*
 * Tests two kinds of singleton: a plain one built on first use, and scene components that register
 * themselves when added to a node. For the second kind, Instance only reads the registration,
 * while the creator looks for a live object first and otherwise builds a node, named after the
 * type or following the type's path. Which of these happens depends on two pieces of shared state,
 * the active scene and the editor-mode flag. Each test that needs a scene therefore makes its own,
 * and the flag is cleared afterwards.
 */
#include "game/core/Singleton.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/ISingleton.h"
#include "game/core/MonoSingleton.h"
#include "game/core/SingeltonCreater.h"
#include "game/core/SingletonPath.h"

#include <gtest/gtest.h>

namespace VantyrGame::testing_singletons {

// Counts its initialisations, so a test can tell one call from none or from a repeat.
class Service : public MonoSingleton<Service>, public ISingleton {
public:
    int inits = 0;
    void OnSingletonInit() override { ++inits; }
};

class PathService : public MonoSingleton<PathService>, public ISingleton {
public:
    static SingletonPath singletonPath() { return SingletonPath("Managers/Core"); }
    void OnSingletonInit() override {}
};

// Inherits its base's path, as an inherited attribute would be.
class DerivedPathService : public PathService {};

class Counter : public Singleton<Counter> {
public:
    int value = 0;
};

} // namespace VantyrGame::testing_singletons

namespace {

using namespace VantyrGame::testing_singletons;
using VantyrGame::SingeltonCreater;

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { engine::log::setStderrMuted(true); }
    void TearDown() override {
        // The flag is static and would carry over into the next test, where built objects would
        // then no longer survive an unload.
        SingeltonCreater::isEditorMode = false;
        engine::log::setStderrMuted(false);
    }
};

// Follows the registration through its whole life: the first object takes it, a duplicate neither
// replaces nor clears it, and the end of the registered object frees it for a third.
TEST_F(SingletonTest, FirstObjectRegistersSecondOnlyLogsWithItsFullTypeName) {
    engine::Scene scene;
    EXPECT_EQ(Service::Instance(), nullptr) << "reading never creates";
    auto& first = scene.createRoot("a").add<Service>();
    EXPECT_EQ(Service::Instance(), &first);

    engine::LogCapture capture;
    auto& second = scene.createRoot("b").add<Service>();
    // The expected text has no space before the type name; the message and the qualified name are
    // joined directly.
    EXPECT_TRUE(capture.contains("Get a second instance of this classVantyrGame::testing_singletons::Service",
                                 engine::LogLevel::Error));
    EXPECT_EQ(Service::Instance(), &first);
    EXPECT_TRUE(second.alive()) << "the duplicate stays alive, unregistered";

    second.node().destroyImmediate();
    EXPECT_EQ(Service::Instance(), &first) << "a destroyed duplicate leaves the registration";
    first.node().destroy();
    scene.endFrame();
    EXPECT_EQ(Service::Instance(), nullptr);
    auto& third = scene.createRoot("c").add<Service>();
    EXPECT_EQ(Service::Instance(), &third);
}

TEST_F(SingletonTest, PlainSingletonIsMadeOnceOnFirstUse) {
    Counter& a = Counter::Instance();
    a.value = 5;
    EXPECT_EQ(&Counter::Instance(), &a);
    EXPECT_EQ(Counter::Instance().value, 5);
}

// Without an active scene there is nowhere to put an object, so the creator gives null in either
// mode.
TEST_F(SingletonTest, CreatorReturnsNoneWhenTheGameIsNotPlaying) {
    EXPECT_EQ(engine::Scene::active(), nullptr);
    EXPECT_EQ(SingeltonCreater::CreateMonoSingleton<Service>(), nullptr);
    SingeltonCreater::isEditorMode = true;
    EXPECT_EQ(SingeltonCreater::CreateMonoSingleton<Service>(), nullptr);
}

// The root count of 1 proves that the existing holder was used and no second object was built.
TEST_F(SingletonTest, CreatorFindsTheLiveObjectAndInitsIt) {
    engine::Scene scene;
    auto& existing = scene.createRoot("holder").add<Service>();
    EXPECT_EQ(SingeltonCreater::CreateMonoSingleton<Service>(), &existing);
    EXPECT_EQ(existing.inits, 1);
    EXPECT_EQ(scene.rootCount(), 1u);
}

// The node takes the bare type name, without the namespace that the duplicate message includes.
TEST_F(SingletonTest, CreatorBuildsARootNamedAfterTheType) {
    engine::Scene scene;
    Service* made = SingeltonCreater::CreateMonoSingleton<Service>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->node().name(), "Service");
    EXPECT_EQ(made->inits, 1);
    EXPECT_EQ(Service::Instance(), made);
}

// The path "Managers/Core" makes two nodes, with the component on the lower one. It is the top
// node that has to outlive the unload, since a child lives and dies with its root.
TEST_F(SingletonTest, CreatorBuildsTheSingletonPathAndItsTopSurvivesLoads) {
    engine::Scene scene;
    DerivedPathService* made = SingeltonCreater::CreateMonoSingleton<DerivedPathService>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->node().path(), "Managers/Core");
    scene.unload();
    EXPECT_NE(scene.find("Managers"), nullptr);
}

// The same path is built as in play mode, but its top is not kept across loads, so the unload
// leaves no roots.
TEST_F(SingletonTest, EditorModeBuildsNothingThatSurvivesLoads) {
    engine::Scene scene;
    SingeltonCreater::isEditorMode = true;
    ASSERT_NE(SingeltonCreater::CreateMonoSingleton<PathService>(), nullptr);
    scene.unload();
    EXPECT_EQ(scene.rootCount(), 0u);
}

// The second argument asks for missing nodes to be built, the third for the top node to survive
// loads. The first piece of a path is searched for at any depth, the later ones among direct
// children.
TEST_F(SingletonTest, FindPathObjectWalksActiveRootsThenDirectChildren) {
    engine::Scene scene;
    engine::Node& top = scene.createRoot("UI");
    engine::Node& windows = top.addChild("Windows");
    // An empty path gives null even though building is allowed.
    EXPECT_EQ(SingeltonCreater::FindPathObject("", true, false), nullptr);
    EXPECT_EQ(SingeltonCreater::FindPathObject("UI/Windows", false, false), &windows);
    EXPECT_EQ(SingeltonCreater::FindPathObject("UI/Missing", false, false), nullptr);
    EXPECT_EQ(SingeltonCreater::FindPathObject("Windows", false, false), &windows)
        << "the first piece is found anywhere";
    // With UI switched off the lookup cannot see it, so the building call makes a second
    // UI/Windows beside the old one instead of reusing it.
    top.setActive(false);
    EXPECT_EQ(SingeltonCreater::FindPathObject("UI/Windows", false, false), nullptr)
        << "inactive objects are not found by name";
    engine::Node* built = SingeltonCreater::FindPathObject("UI/Windows", true, true);
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built, &windows);
    EXPECT_TRUE(built->parent()->dontDestroyOnLoad());
}

} // namespace
