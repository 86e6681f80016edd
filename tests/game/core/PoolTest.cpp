/*
 * Drives an object pool through taking, returning and delayed returning of elements, inside a real
 * scene. The pool copies a parsed template, finds the component named by componetName on the copy
 * and hands it out; InPool on the element sends it back to the pool it remembers, where it waits
 * inactive until a later Get. The fixture limits the pool to two idle elements, which several
 * tests rely on. Behaviour types must be registered by name before a template using them is
 * instantiated. Further tests load the template from a folder on disk and bind a manager's pools
 * from its child nodes.
 */
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/BehaviourRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/time/FrameClock.h"
#include "game/core/CoreBehaviours.h"
#include "game/core/PoolCaCheObj.h"
#include "game/core/PoolManager.h"

#include "FrameLoop.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace VantyrGame::testing_pools {

// Two empty element types, so that a typed Get for one can meet a copy that carries the other.
class Marker : public PoolCaCheElement {};
class OtherElement : public PoolCaCheElement {};

} // namespace VantyrGame::testing_pools

namespace {

using VantyrGame::PoolCaCheObj;
using VantyrGame::testing_pools::Marker;
using VantyrGame::testing_pools::OtherElement;

// The scale of 0.5 is there to be checked after an element has moved to another parent; a default
// scale could not show that the local values were kept.
const char* kMarkerTemplate = R"({"template": "Marker", "root": {"name": "marker", "scale": [0.5, 0.5],
    "components": [{"type": "Image"}, {"type": "Marker"}]}})";

class PoolTest : public ::testing::Test {
protected:
    // PoolResourceTest inherits this function and is a suite of its own, so the registrations run
    // again for it in the same process and must tolerate a repeat.
    static void SetUpTestSuite() {
        engine::BehaviourRegistry::add<Marker>("Marker");
        VantyrGame::RegisterCoreBehaviours();
    }
    void SetUp() override {
        engine::log::setStderrMuted(true);
        pool.template_ = engine::Template::parse(kMarkerTemplate, "Marker.json").result;
        pool.componetName = "Marker";
        pool.poolMaxCount = 2;
    }
    void TearDown() override { engine::log::setStderrMuted(false); }

    // Steps whole frames on the process-wide clock, so delayed returns get both the new time and a
    // scene update.
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            testsupport::stepFrame(scene, engine::FrameClock::current(), dt);
        }
    }

    // The scene has to stay first: the two references below are initialised from it, and members
    // are built in order of declaration.
    engine::Scene scene;
    engine::Node& parent = scene.createRoot("markers");
    PoolCaCheObj& pool = scene.createRoot("pool").add<PoolCaCheObj>();
};

// poolMaxCount is 2 here, yet five elements in a row are handed out: the limit concerns idle
// elements, not the copies in use.
TEST_F(PoolTest, EmptyPoolMakesAFreshCopyEveryTimeWithoutUpperBound) {
    std::vector<Marker*> out;
    for (int i = 0; i < 5; ++i) {
        Marker* marker = pool.Get<Marker>(&parent);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->poolCache.get(), &pool);
        EXPECT_EQ(marker->node().parent(), &parent);
        EXPECT_TRUE(marker->node().activeSelf());
        out.push_back(marker);
    }
    EXPECT_EQ(parent.childCount(), 5u);
}

// Idle elements leave in the order they came back: a returns before b, so the next Get yields a
// and one idle element, b, remains.
TEST_F(PoolTest, ReturnedElementIsReusedFirstIdleFirst) {
    Marker* a = pool.Get<Marker>(&parent);
    Marker* b = pool.Get<Marker>(&parent);
    a->InPool(0);
    b->InPool(0);
    EXPECT_FALSE(a->node().activeSelf());
    ASSERT_EQ(pool.Pool().size(), 2u);
    engine::Node& other = scene.createRoot("other");
    EXPECT_EQ(pool.Get<Marker>(&other), a);
    EXPECT_EQ(a->node().parent(), &other);
    EXPECT_TRUE(a->node().activeSelf());
    EXPECT_EQ(a->node().localScale(), (engine::Vec2{0.5f, 0.5f})) << "local values stay under the new parent";
    EXPECT_EQ(pool.Pool().size(), 1u);
}

// With the parent at (100, 100), a local (10, 20) lies at world (110, 120). Placing at world (10,
// 20) instead needs a local position of (-90, -80).
TEST_F(PoolTest, PlacesAtLocalOrWorldPosition) {
    parent.setLocalPosition({100, 100, 0});
    Marker* local = pool.Get<Marker>({10, 20, 0}, &parent, true);
    EXPECT_EQ(local->node().localPosition(), (engine::Vec3{10, 20, 0}));
    Marker* world = pool.Get<Marker>({10, 20, 0}, &parent, false);
    EXPECT_EQ(world->node().worldPosition(), (engine::Vec3{10, 20, 0}));
}

// The element is switched on by hand, without a Get, so the pool still holds it as idle. The
// second return must not list it twice, or two later callers would receive the same object.
TEST_F(PoolTest, ReturningAnIdleElementOnlyDeactivatesItAgain) {
    Marker* a = pool.Get<Marker>(&parent);
    a->InPool(0);
    a->node().setActive(true);
    a->InPool(0);
    EXPECT_FALSE(a->node().activeSelf());
    EXPECT_EQ(pool.Pool().size(), 1u);
}

// Two idle elements fill the pool, so the third return destroys c. The node is checked after
// endFrame, and through a NodeRef, which reads as empty once its node is gone, where a plain
// pointer would dangle.
TEST_F(PoolTest, ReturningToAFullPoolDestroysTheElement) {
    Marker* a = pool.Get<Marker>(&parent);
    Marker* b = pool.Get<Marker>(&parent);
    Marker* c = pool.Get<Marker>(&parent);
    engine::NodeRef cNode(c->node());
    a->InPool(0);
    b->InPool(0);
    c->InPool(0);
    EXPECT_EQ(pool.Pool().size(), 2u);
    scene.endFrame();
    EXPECT_FALSE(cNode);
}

// Half a second is 30 frames of 1/60 s. The checks sit at 29 frames (about 0.483 s) and 31 frames
// (about 0.517 s), so float rounding around frame 30 cannot decide the result.
TEST_F(PoolTest, DelayedReturnWaitsForScaledGameTime) {
    Marker* a = pool.Get<Marker>(&parent);
    a->InPool(0.5f);
    frames(29, 1.0f / 60.0f);
    EXPECT_TRUE(a->node().activeSelf());
    EXPECT_TRUE(pool.Pool().empty());
    frames(2, 1.0f / 60.0f);
    EXPECT_FALSE(a->node().activeSelf());
    EXPECT_EQ(pool.Pool().size(), 1u);
}

// The ten frames add up to 0.5 s, well past the 0.1 s delay, so the due moment comes after the
// element has gone and must add nothing to the pool.
TEST_F(PoolTest, DelayedReturnOfADestroyedElementIsHarmless) {
    Marker* a = pool.Get<Marker>(&parent);
    a->InPool(0.1f);
    a->node().destroyImmediate();
    frames(10, 0.05f);
    EXPECT_TRUE(pool.Pool().empty());
}

// This element was added straight to a node and never came from a Get, so it has no pool to go to;
// both the immediate and the delayed return are ignored.
TEST_F(PoolTest, InPoolWithoutAPoolLeavesTheElementAsItIs) {
    Marker& stray = scene.createRoot("stray").add<Marker>();
    stray.InPool(0);
    stray.InPool(1);
    frames(3, 1.0f);
    EXPECT_TRUE(stray.node().activeSelf());
    EXPECT_TRUE(pool.Pool().empty());
}

// The template carries a Marker, so asking for OtherElement gives null. The caller still ends up
// with a new child under the parent, unlike the case of a wrong componetName, where none is left
// behind.
TEST_F(PoolTest, ElementOfAnotherTypeReadsAsNone) {
    engine::BehaviourRegistry::add<OtherElement>("OtherElement");
    EXPECT_EQ(pool.Get<OtherElement>(&parent), nullptr);
    EXPECT_EQ(parent.childCount(), 1u) << "the copy is still made and handed out";
}

// Destroying the temporary parent takes the idle element with it while the pool may still list it.
// The next Get has to pass over such an entry and supply a live element.
TEST_F(PoolTest, IdleElementDestroyedWithItsParentIsSkipped) {
    engine::Node& temporary = scene.createRoot("temporary");
    Marker* a = pool.Get<Marker>(&temporary);
    a->InPool(0);
    temporary.destroyImmediate();
    Marker* fresh = pool.Get<Marker>(&parent);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->node().parent(), &parent);
}

TEST_F(PoolTest, WrongComponentNameIsLoggedAndGivesNone) {
    engine::LogCapture capture;
    pool.componetName = "Nope";
    EXPECT_EQ(pool.Get<Marker>(&parent), nullptr);
    EXPECT_TRUE(capture.contains("no pooled element 'Nope'", engine::LogLevel::Error));
    EXPECT_EQ(parent.childCount(), 0u);
}

// Repeats the pool set-up with a template that must be read from disk. The field order matters:
// folder is taken from scratch, and previous records the built-in folder before SetUp replaces it.
class PoolResourceTest : public PoolTest {
protected:
    testsupport::TempFolder scratch{"pool-res"};
    std::filesystem::path folder = scratch.path();
    std::filesystem::path previous = engine::paths::builtinFolder();

    // The base set-up has already given the pool a parsed template. It is dropped here, since
    // otherwise prefPath would not be needed to obtain one.
    void SetUp() override {
        PoolTest::SetUp();
        std::filesystem::create_directories(folder / "Prefabs");
        engine::paths::setBuiltinFolder(folder);
        pool.template_.reset();
        pool.prefPath = "Prefabs/Marker";
    }
    // The built-in folder is a process-wide setting, so it is put back before scratch, a member,
    // is destroyed; later tests would otherwise look in this test's folder.
    void TearDown() override {
        engine::paths::setBuiltinFolder(previous);
        PoolTest::TearDown();
    }
};

// The file does not exist for the first two calls, and their failure must not be remembered. After
// a successful load the same template object is returned again.
TEST_F(PoolResourceTest, TemplateComesFromPrefPathAndAFailedLoadIsRetried) {
    EXPECT_EQ(pool.GetTemplate(), nullptr);
    EXPECT_EQ(pool.Get<Marker>(&parent), nullptr);
    // The temporary stream closes at the end of this statement, so the text is fully written
    // before the next load.
    std::ofstream(folder / "Prefabs" / "Marker.json") << kMarkerTemplate;
    auto loaded = pool.GetTemplate();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(pool.GetTemplate(), loaded);
    EXPECT_NE(pool.Get<Marker>(&parent), nullptr);
}

// One child sets its own component name and limit, which shows that the manager's field points at
// that child's pool and not merely at some pool. The last child is checked too, so binding must
// get through to the end.
TEST_F(PoolTest, PoolManagerBindsItsFivePoolsByChildName) {
    auto tmpl = engine::Template::parse(R"({"template": "PoolManager", "root": {"name": "PoolManager",
        "components": [{"type": "PoolManager"}],
        "children": [
          {"name": "greenCircleModel", "components": [{"type": "PoolCaCheObj", "componetName": "Marker", "poolMaxCount": 8}]},
          {"name": "redCircleModel", "components": [{"type": "PoolCaCheObj"}]},
          {"name": "tipCircleModel", "components": [{"type": "PoolCaCheObj"}]},
          {"name": "pointEffect", "components": [{"type": "PoolCaCheObj"}]},
          {"name": "orangePointEffect", "components": [{"type": "PoolCaCheObj"}]}]}})",
                                        "PoolManager.json");
    ASSERT_TRUE(tmpl.ok()) << tmpl.errors.front();
    tmpl.result->instantiate(scene);
    auto* manager = VantyrGame::PoolManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->greenCircleModel);
    EXPECT_EQ(manager->greenCircleModel->poolMaxCount, 8);
    EXPECT_EQ(manager->greenCircleModel->componetName, "Marker");
    EXPECT_TRUE(manager->orangePointEffect);
}

} // namespace
