/*
 * Drives the play window's markers, hearts, flights and frame animations frame by frame and checks
 * what they show at given times. Most tests build a marker from its authored template in a bare
 * scene, start an effect, and step the frames with RunTo, which keeps `now` in line with the
 * frames run. Pooled markers are also checked for going back to their pool and for carrying
 * nothing over into the next use. The last fixture repeats the heart and counter checks on the
 * real play window, where the window's own calls start the effects.
 */
#include "../ui/ShellFixture.h"
#include "FrameLoop.h"

#include "TestPaths.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "game/core/CoreBehaviours.h"
#include "game/core/PoolCaCheObj.h"
#include "game/core/PoolManager.h"
#include "game/data/PlayerDataAsset.h"
#include "game/play/DifferenceCompletedObj.h"
#include "game/play/DifferenceLifeObj.h"
#include "game/play/FireworksEffect.h"
#include "game/play/GameWindow.h"
#include "game/play/Markers.h"
#include "game/play/TesselUvPlay_Image.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace VantyrGame::Games;

// The tests step in sixtieths of a second, and the slack adds a millisecond for the rounding that
// builds up when frame times are summed.
constexpr float kFrame = 1.0f / 60.0f;
// A step at time t shows in the first frame at or after t.
constexpr float kSlack = kFrame + 1e-3f;

std::string TemplatesFolder() {
    return testsupport::sourceDir().string() + "/content/templates/";
}

// Parse errors become test failures here, but the test goes on with whatever result came back.
// Tests that use it directly check it for null first.
std::shared_ptr<const engine::Template> Parse(const std::string& text, const std::string& name) {
    auto parsed = engine::Template::parse(text, name);
    for (const auto& error : parsed.errors) {
        ADD_FAILURE() << error;
    }
    return parsed.result;
}

std::shared_ptr<const engine::Template> Authored(const std::string& name) {
    auto loaded = engine::Template::load(TemplatesFolder() + name + ".json");
    for (const auto& error : loaded.errors) {
        ADD_FAILURE() << error;
    }
    return loaded.result;
}

// One node of an authored template, cut out as a template of its own, so the play window's
// counter markers and hearts are tested as the window's file has them.
std::shared_ptr<const engine::Template> AuthoredNode(const std::string& file, const std::string& node) {
    std::ifstream in(TemplatesFolder() + file + ".json");
    const nlohmann::json whole = nlohmann::json::parse(in);
    // A depth-first search with its own stack. The pointers lead into `whole`, which stays
    // unchanged until the search ends. The children pushed last are looked at first, so node names
    // should be unique in the file.
    std::vector<const nlohmann::json*> open{&whole.at("root")};
    while (!open.empty()) {
        const nlohmann::json* n = open.back();
        open.pop_back();
        if (n->at("name") == node) {
            nlohmann::json copy = *n;
            // The window may keep this node hidden until it needs it. Left inactive, its images
            // would all count as not shown.
            copy["active"] = true;
            // The copy is wrapped like a template file and parsed from text, so it passes the same
            // checks as a whole file.
            return Parse(nlohmann::json{{"template", node}, {"root", copy}}.dump(), node);
        }
        if (n->contains("children")) {
            for (const auto& child : n->at("children")) {
                open.push_back(&child);
            }
        }
    }
    ADD_FAILURE() << file << " has no node " << node;
    return nullptr;
}

// A hidden parent hides the image too, so the whole chain of nodes counts. An unset reference
// counts as not shown.
bool Shown(const engine::ComponentRef<engine::Image>& image) {
    return image && image->node().activeInHierarchy();
}

// Holds a scene, a clock and a layer for the markers. Nothing advances on its own: time passes
// when a test calls Frame or RunTo.
class MarkersTest : public ::testing::Test {
protected:
    // GoogleTest runs this once for each suite, and so again for every fixture derived from this
    // one. The registrations must therefore bear being repeated.
    static void SetUpTestSuite() {
        VantyrGame::RegisterCoreBehaviours();
        RegisterPlayBehaviours();
    }

    void SetUp() override {
        engine::log::setStderrMuted(true);
        layer = &scene.createRoot("layer");
        layer->setSize({1080.0f, 1920.0f});
    }
    void TearDown() override {
        // Tweens are kept globally, not in the scene. They are killed before the fixture's scene
        // is destroyed, so none is left to reach into its nodes during the next test.
        engine::Tweens::killAll();
        engine::log::setStderrMuted(false);
    }

    // A pool of one marker kind with its authored template.
    VantyrGame::PoolCaCheObj& Pool(const std::string& kind, int maxCount = 4) {
        // `kind` names the template file, the pool's component and the pool's root node, so the
        // three have to match. Elements taken with Get go under the parent passed there.
        engine::Node& node = scene.createRoot("pool_" + kind);
        auto& pool = node.add<VantyrGame::PoolCaCheObj>();
        pool.poolMaxCount = maxCount;
        pool.componetName = kind;
        pool.template_ = Authored(kind);
        return pool;
    }

    // An element is idle when the pool's list holds it. Addresses are compared, so this finds the
    // very same marker and not merely one of the same kind.
    static bool Idle(VantyrGame::PoolCaCheObj& pool, const VantyrGame::PoolCaCheElement& element) {
        return std::any_of(pool.poolComponetList.begin(), pool.poolComponetList.end(),
                           [&](const auto& ref) { return ref.get() == &element; });
    }

    // `now` is the time this frame reaches, also for the callbacks it runs.
    void Frame() {
        now += kFrame;
        testsupport::runFrame(scene, clock);
    }
    // Runs frames until `seconds` have passed since the last Restart.
    void RunTo(float seconds) {
        // The small margin keeps a rounded sum from adding a frame: RunTo(0.1f) is six frames even
        // if six sixtieths add up to slightly less than 0.1. A time already reached runs no frame.
        while (now + 1e-4f < seconds) {
            Frame();
        }
    }
    // Sets back the test's own time alone. The scene, its clock and running tweens carry on, so
    // call it right after starting the effect to be timed.
    void Restart() { now = 0.0f; }

    engine::Scene scene;
    engine::FrameClock clock;
    engine::Node* layer = nullptr;
    float now = 0.0f;
};

// ---- found marks

TEST_F(MarkersTest, AFoundMarkShownASecondTimePopsAgainFromOne) {
    auto& pool = Pool("GreenCircleModel");
    auto* mark = pool.Get<GreenCircleModel>(layer);
    ASSERT_NE(mark, nullptr);
    mark->ShowModel({300.0f, 400.0f, 0.0f});
    RunTo(0.1f);
    // The pop swells the circle from 1 to 1.1 in a tenth of a second and is back at 1 by 0.25 s.
    const engine::Node& circle = mark->img_GreenCircle->node();
    EXPECT_NEAR(circle.localScale().x, 1.1f, 0.01f);

    // Shown again at the very top of the first pop. One frame later the scale should be about 1 +
    // 0.1 / 6 = 1.017, which a pop carried on from 1.1 would miss by far.
    mark->ShowModel({300.0f, 400.0f, 0.0f});
    Restart();
    Frame();
    // One frame into the new pop: just above 1, not carried on from 1.1.
    EXPECT_NEAR(circle.localScale().x, 1.0f + 0.1f * kFrame / 0.1f, 0.005f);
    RunTo(0.1f);
    EXPECT_NEAR(circle.localScale().x, 1.1f, 0.01f);
    RunTo(0.25f);
    EXPECT_FLOAT_EQ(circle.localScale().x, 1.0f);
    EXPECT_NEAR(mark->GetCirclePosX(), 300.0f, 0.01f);
}

TEST_F(MarkersTest, AFoundMarkIsTheLastChildAndShowsNoLightsWhenShown) {
    auto& pool = Pool("GreenCircleModel");
    layer->addChild("earlier");
    auto* mark = pool.Get<GreenCircleModel>(layer);
    // This child is added after the mark was taken, so the mark can be last only if ShowModel
    // moves it there.
    layer->addChild("later");
    mark->ShowModel({10.0f, 20.0f, 0.0f});
    EXPECT_EQ(mark->node().siblingIndex(), static_cast<int>(layer->childCount()) - 1);
    EXPECT_TRUE(mark->node().activeSelf());
    EXPECT_TRUE(Shown(mark->img_GreenCircle));
    EXPECT_FALSE(Shown(mark->img_GreenCircleHuang));
    EXPECT_FALSE(Shown(mark->img_GreenCircleCheng));
}

// One moment of the completion flash. `at` counts from the flash's start, and a negative value
// lies before it.
struct LightCase {
    float at;
    bool yellow;
    bool orange;
    float scaleAbove; // the mark's scale exceeds this (the swell)
};

void PrintTo(const LightCase& c, std::ostream* os) {
    *os << c.at << " s after the start";
}

class GreenLightTest : public MarkersTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(GreenLightTest, TheCompletionFlashRunsFromItsStartTime) {
    auto& pool = Pool("GreenCircleModel");
    auto* mark = pool.Get<GreenCircleModel>(layer);
    mark->ShowModel({});
    constexpr float kStart = 0.5f;
    mark->ShowLightChange(kStart);
    // ShowLightChange was called at time 0, so its delay and RunTo count from the same moment. The
    // case at -0.05 looks at 0.45 s, and the one at 0.13 looks at 0.63 s.
    RunTo(kStart + GetParam().at);
    EXPECT_EQ(Shown(mark->img_GreenCircleHuang), GetParam().yellow) << "at +" << GetParam().at;
    EXPECT_EQ(Shown(mark->img_GreenCircleCheng), GetParam().orange) << "at +" << GetParam().at;
    EXPECT_GT(mark->node().localScale().x, GetParam().scaleAbove) << "at +" << GetParam().at;
}

// The cases walk through the flash: dark during the delay, yellow first, orange joining it while
// the mark is swollen, orange gone by 0.2 s, and both lights out by 0.3 s.
INSTANTIATE_TEST_SUITE_P(Steps, GreenLightTest,
                         ::testing::Values(LightCase{-0.05f, false, false, 0.99f},
                                           LightCase{0.04f, true, false, 0.99f},
                                           LightCase{0.13f, true, true, 1.04f},
                                           LightCase{0.2f, true, false, 1.0f},
                                           LightCase{0.3f, false, false, 0.99f}));

TEST_F(MarkersTest, AHiddenFoundMarkGoesBackToItsPool) {
    auto& pool = Pool("GreenCircleModel");
    auto* mark = pool.Get<GreenCircleModel>(layer);
    mark->ShowModel({});
    Frame();
    // HideModel does both steps: it switches the node off and hands the mark back to the pool.
    mark->HideModel();
    EXPECT_FALSE(mark->node().activeSelf());
    EXPECT_TRUE(Idle(pool, *mark));
}

TEST_F(MarkersTest, AFoundMarkHandedBackMidFlashIsReusedAtItsOwnSizeWithoutLights) {
    auto& pool = Pool("GreenCircleModel");
    auto* mark = pool.Get<GreenCircleModel>(layer);
    mark->ShowModel({});
    mark->ShowLightChange(0.0f);
    // At 0.13 s the mark is swollen and both lights are on, so there is something to carry over.
    // The two ASSERTs below make sure of that.
    RunTo(0.13f);
    ASSERT_GT(mark->node().localScale().x, 1.04f);
    ASSERT_TRUE(Shown(mark->img_GreenCircleCheng));
    mark->HideModel();

    // The pool has one idle element, so it must give the same mark again. With a fresh one the
    // checks below would prove nothing.
    ASSERT_EQ(pool.Get<GreenCircleModel>(layer), mark);
    mark->ShowModel({});
    EXPECT_FLOAT_EQ(mark->node().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(mark->node().localScale().y, 1.0f);
    EXPECT_FALSE(Shown(mark->img_GreenCircleHuang));
    EXPECT_FALSE(Shown(mark->img_GreenCircleCheng));
    // Runs past the time at which the old flash would have ended, so a step still pending from it
    // would show up here.
    RunTo(0.5f);
    EXPECT_FLOAT_EQ(mark->node().localScale().x, 1.0f) << "the old flash stays stopped";
    EXPECT_FALSE(Shown(mark->img_GreenCircleHuang));
}

// ---- wrong-tap marks

TEST_F(MarkersTest, AWrongTapMarkRocksSpreadsFadesAndIsBackInItsPoolAfterOneSecond) {
    auto& pool = Pool("RedCircleModel");
    auto* mark = pool.Get<RedCircleModel>(layer);
    ASSERT_NE(mark, nullptr);
    mark->ShowModel({40.0f, 50.0f, 0.0f});
    EXPECT_FLOAT_EQ(mark->node().localPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(mark->img_Di->color().a, 0.0f);
    // The image rocks first, reaching -15 degrees at 0.1 s and resting at 0 by 0.6 s. Meanwhile
    // the ring spreads to 1.8 times its size and its alpha rises from 0 to 0.4.
    RunTo(0.1f);
    EXPECT_NEAR(mark->img_RedCircle->node().localRotation(), -15.0f, 0.5f);
    RunTo(0.5f);
    EXPECT_NEAR(mark->img_Di->node().localScale().x, 1.8f, 0.01f);
    EXPECT_NEAR(mark->img_Di->color().a, 0.4f, 0.01f);
    RunTo(0.6f);
    EXPECT_NEAR(mark->img_RedCircle->node().localRotation(), 0.0f, 0.01f);
    RunTo(0.75f);
    EXPECT_NEAR(mark->img_RedCircle->color().a, 0.5f, 0.05f);
    // Just before the end the mark is still in use. It then returns to the pool by itself, since
    // the test never calls HideModel.
    RunTo(0.95f);
    EXPECT_TRUE(mark->node().activeSelf());
    EXPECT_FALSE(Idle(pool, *mark));
    RunTo(1.0f + kSlack);
    EXPECT_FALSE(mark->node().activeSelf());
    EXPECT_TRUE(Idle(pool, *mark));
}

TEST_F(MarkersTest, AWrongTapMarkTakenAgainGrowsItsRingFromItsOwnSize) {
    auto& pool = Pool("RedCircleModel");
    auto* mark = pool.Get<RedCircleModel>(layer);
    mark->ShowModel({});
    // One full showing leaves the ring enlarged and the circle faded. ShowModel must put both back
    // before the first new frame.
    RunTo(1.1f);
    ASSERT_TRUE(Idle(pool, *mark));
    auto* again = pool.Get<RedCircleModel>(layer);
    ASSERT_EQ(again, mark);
    again->ShowModel({});
    EXPECT_FLOAT_EQ(again->img_Di->node().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(again->img_RedCircle->color().a, 1.0f);
}

// ---- hint circles

TEST_F(MarkersTest, AHintCircleHiddenAndShownAgainStartsItsPulseFromScaleTwo) {
    auto& pool = Pool("TipCircleModel");
    auto* circle = pool.Get<TipCircleModel>(layer);
    ASSERT_NE(circle, nullptr);
    circle->ShowModel({500.0f, 600.0f, 0.0f});
    // One leg of the pulse goes from 2 to 1 in two seconds, so the return leg is halfway, at 1.5,
    // after three.
    RunTo(2.0f);
    EXPECT_NEAR(circle->img_TipCircle->node().localScale().x, 1.0f, 0.01f);
    RunTo(3.0f);
    // Ping-pong: on its way back up.
    EXPECT_NEAR(circle->img_TipCircle->node().localScale().x, 1.5f, 0.02f);

    circle->HideModel();
    EXPECT_FALSE(circle->node().activeSelf());
    // Hiding sets the scale back at once, in the middle of the return leg, and not at the next
    // showing.
    EXPECT_FLOAT_EQ(circle->img_TipCircle->node().localScale().x, 2.0f);
    EXPECT_TRUE(Idle(pool, *circle));

    auto* again = pool.Get<TipCircleModel>(layer);
    ASSERT_EQ(again, circle);
    again->ShowModel({100.0f, 200.0f, 0.0f});
    Restart();
    Frame();
    // A two-second leg from 2 to 1 loses about 0.008 in one frame, which gives 1.992. The bound
    // lets one frame pass but not a pulse that was already under way.
    EXPECT_GT(again->img_TipCircle->node().localScale().x, 1.99f);
    RunTo(1.0f);
    EXPECT_NEAR(again->img_TipCircle->node().localScale().x, 1.5f, 0.02f);
    EXPECT_NEAR(again->node().worldPosition().x, 100.0f, 0.01f);
}

// ---- flights

TEST_F(MarkersTest, APlainFlightArrivesAtHalfASecondAndGoesBackToItsPoolAtPointNine) {
    auto& pool = Pool("PointEffect");
    auto* spark = pool.Get<PointEffect>(layer);
    ASSERT_NE(spark, nullptr);
    // A counter and not a flag, so that a callback run twice would be noticed.
    int arrived = 0;
    const engine::Vec3 target{900.0f, 200.0f, 0.0f};
    spark->MoveTo({100.0f, 1000.0f, 0.0f}, target, [&] { ++arrived; });
    RunTo(0.45f);
    EXPECT_EQ(arrived, 0);
    RunTo(0.5f + kSlack);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(spark->node().worldPosition().x, target.x, 0.01f);
    EXPECT_NEAR(spark->node().worldPosition().y, target.y, 0.01f);
    // The spark outlives its arrival: it fades where it landed and is still active at 0.85 s. The
    // callback therefore comes well before the spark is idle again.
    RunTo(0.85f);
    EXPECT_TRUE(spark->node().activeSelf());
    EXPECT_LT(spark->ps->color().a, 0.5f);
    RunTo(0.9f + kSlack);
    EXPECT_FALSE(spark->node().activeSelf());
    EXPECT_TRUE(Idle(pool, *spark));
    EXPECT_EQ(arrived, 1);
}

TEST_F(MarkersTest, TheLastFindsFlightArrivesAtOnePointThreeFiveAndGoesBackToItsPoolAtTwo) {
    auto& pool = Pool("OrangePointEffect");
    auto* spark = pool.Get<OrangePointEffect>(layer);
    ASSERT_NE(spark, nullptr);
    int arrived = 0;
    const std::vector<engine::Vec3> ways{{540.0f, 800.0f, 0.0f}, {740.0f, 1200.0f, 0.0f}};
    const engine::Vec3 end{900.0f, 200.0f, 0.0f};
    spark->MoveTo({100.0f, 1000.0f, 0.0f}, ways, end, [&] { ++arrived; });
    // The first way point is reached at 0.3 s, so the path really goes through the points given
    // and not straight to the end.
    RunTo(0.3f);
    EXPECT_NEAR(spark->node().worldPosition().x, ways[0].x, 0.5f);
    EXPECT_NEAR(spark->node().worldPosition().y, ways[0].y, 0.5f);
    RunTo(1.3f);
    EXPECT_EQ(arrived, 0);
    RunTo(1.35f + kSlack);
    EXPECT_EQ(arrived, 1);
    // The place is checked a little after the callback. The test doesn't ask that the spark be
    // exactly at its end when the callback runs.
    RunTo(1.45f);
    EXPECT_NEAR(spark->node().worldPosition().x, end.x, 0.5f);
    EXPECT_NEAR(spark->node().worldPosition().y, end.y, 0.5f);
    RunTo(1.95f);
    EXPECT_TRUE(spark->node().activeSelf());
    EXPECT_FALSE(Idle(pool, *spark));
    RunTo(2.0f + kSlack);
    EXPECT_FALSE(spark->node().activeSelf());
    EXPECT_TRUE(Idle(pool, *spark));
    EXPECT_EQ(arrived, 1);
}

TEST_F(MarkersTest, ANewFlightOfASparkReplacesItsRunningOne) {
    auto& pool = Pool("PointEffect");
    auto* spark = pool.Get<PointEffect>(layer);
    int first = 0;
    int second = 0;
    spark->MoveTo({0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, [&] { ++first; });
    RunTo(0.3f);
    // The second flight starts at 0.3 s, before the first would arrive at 0.5 s. Replacing a
    // flight drops its callback, so a caller must not count on each MoveTo reporting back.
    spark->MoveTo({0.0f, 500.0f, 0.0f}, {0.0f, 900.0f, 0.0f}, [&] { ++second; });
    Restart();
    RunTo(0.9f + kSlack);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(Idle(pool, *spark));
}

// ---- found counter and hearts (as the play window's template has them)

TEST_F(MarkersTest, TheFiveMarkersOfACounterFlashOneAfterAnotherForAQuarterSecondEach) {
    auto counter = AuthoredNode("GameWindow", "obj_CompletedObj");
    ASSERT_NE(counter, nullptr);
    constexpr int kMarkers = 5;
    std::vector<DifferenceCompletedObj*> markers;
    // -1 means "not seen yet". The loops below test for values below zero, since 0 is a valid
    // time.
    std::vector<float> actionAt(kMarkers, -1.0f);
    for (int i = 0; i < kMarkers; ++i) {
        auto* marker = counter->instantiate(*layer).get<DifferenceCompletedObj>();
        ASSERT_NE(marker, nullptr);
        marker->ShowClickRight();
        markers.push_back(marker);
    }
    for (int i = 0; i < kMarkers; ++i) {
        // `i` is captured by value because the action runs long after this loop. The vector and
        // `now` are captured by reference, so they must outlive the frames run below.
        markers[i]->ShowLightChange(static_cast<float>(i) * GameWindow::kFlashInterval,
                                    [&, i] { actionAt[i] = now; });
    }
    std::vector<float> on(kMarkers, -1.0f);
    std::vector<float> off(kMarkers, -1.0f);
    std::vector<float> orangeOn(kMarkers, -1.0f);
    std::vector<float> orangeOff(kMarkers, -1.0f);
    // The last marker starts at 4 * 0.08 = 0.32 s and goes dark 0.24 s later, at 0.56 s, so 0.8 s
    // covers the whole row.
    while (now < 0.8f) {
        Frame();
        for (int i = 0; i < kMarkers; ++i) {
            const bool light = Shown(markers[i]->img_DanLv);
            const bool orange = Shown(markers[i]->img_Cheng);
            // Each time is written once, at the first change seen. The off times need an on time
            // first, or the darkness before the flash would be taken for its end.
            if (light && on[i] < 0) {
                on[i] = now;
            }
            if (!light && on[i] >= 0 && off[i] < 0) {
                off[i] = now;
            }
            if (orange && orangeOn[i] < 0) {
                orangeOn[i] = now;
            }
            if (!orange && orangeOn[i] >= 0 && orangeOff[i] < 0) {
                orangeOff[i] = now;
            }
        }
    }
    for (int i = 0; i < kMarkers; ++i) {
        // The interval is written out here while the calls above use kFlashInterval, so a change
        // of that constant fails this test. Marker 2 should light at 0.16 s, turn orange at 0.24 s
        // and go dark at 0.40 s.
        const float start = static_cast<float>(i) * 0.08f;
        SCOPED_TRACE("marker " + std::to_string(i));
        EXPECT_NEAR(on[i], start, kSlack);
        // The action runs in the same frame in which the light comes on.
        EXPECT_NEAR(actionAt[i], on[i], 1e-4f);
        EXPECT_NEAR(off[i] - on[i], 0.24f, kSlack);
        EXPECT_NEAR(orangeOn[i] - on[i], 0.08f, kSlack);
        EXPECT_NEAR(orangeOff[i] - on[i], 0.16f, kSlack);
        // The flash ends on the found colour.
        EXPECT_TRUE(Shown(markers[i]->img_Lu));
    }
}

// The state a marker is brought into, and which of the two resting colours it should then show.
struct CounterCase {
    const char* step;
    bool grey;
    bool green;
};

void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.step;
}

class CounterStateTest : public MarkersTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterStateTest, ACounterMarkerShowsOneColourPerState) {
    auto counter = AuthoredNode("GameWindow", "obj_CompletedObj");
    auto* marker = counter->instantiate(*layer).get<DifferenceCompletedObj>();
    ASSERT_NE(marker, nullptr);
    // Nothing shows before a state is set.
    EXPECT_FALSE(Shown(marker->img_Hui) || Shown(marker->img_Lu) || Shown(marker->img_DanLv) ||
                 Shown(marker->img_Cheng));
    const std::string step = GetParam().step;
    if (step == "start") {
        marker->InitStartState();
    } else if (step == "found") {
        marker->ShowClickRight();
    } else {
        // Resets the marker at 0.1 s, inside the flash. Running on to 0.5 s gives a flash that
        // wasn't stopped time to finish and turn the marker green.
        marker->ShowClickRight();
        marker->ShowLightChange(0.0f, {});
        RunTo(0.1f);
        marker->InitStartState();
        RunTo(0.5f);
    }
    EXPECT_EQ(Shown(marker->img_Hui), GetParam().grey);
    EXPECT_EQ(Shown(marker->img_Lu), GetParam().green);
    EXPECT_FALSE(Shown(marker->img_DanLv));
    EXPECT_FALSE(Shown(marker->img_Cheng));
}

INSTANTIATE_TEST_SUITE_P(States, CounterStateTest,
                         ::testing::Values(CounterCase{"start", true, false},
                                           CounterCase{"found", false, true},
                                           CounterCase{"resetDuringFlash", true, false}));

// The heart's shake as a function of time: to 12, -12, 12, -12 and back to 0.
float ShakeAt(float t) {
    struct Leg {
        float at, from, to, seconds;
    };
    // Each leg starts where the one before it ends, in time and in place, so the curve has no
    // jumps. The shake ends at 0.25 + 0.1 = 0.35 s.
    constexpr Leg legs[] = {{0.0f, 0.0f, 12.0f, 0.03f},
                            {0.03f, 12.0f, -12.0f, 0.06f},
                            {0.09f, -12.0f, 12.0f, 0.06f},
                            {0.15f, 12.0f, -12.0f, 0.1f},
                            {0.25f, -12.0f, 0.0f, 0.1f}};
    for (const Leg& leg : legs) {
        // The first leg that hasn't ended by `t` applies. At 0.06 s that is the second one,
        // halfway through: 12 - 24 * 0.5 = 0. A time on a border takes the earlier leg, which
        // gives the same value.
        if (t <= leg.at + leg.seconds) {
            return leg.from + (leg.to - leg.from) * std::clamp((t - leg.at) / leg.seconds, 0.0f, 1.0f);
        }
    }
    // After the last leg the heart is at rest.
    return 0.0f;
}

TEST_F(MarkersTest, ALostHeartShakesAlongXAndThenTurnsGrey) {
    auto heartTemplate = AuthoredNode("GameWindow", "obj_Life_0");
    ASSERT_NE(heartTemplate, nullptr);
    auto* heart = heartTemplate->instantiate(*layer).get<DifferenceLifeObj>();
    ASSERT_NE(heart, nullptr);
    ASSERT_TRUE(heart->trans_Life);
    heart->InitStartState();
    // A full heart shows both images. Losing the life hides img_Hong and leaves img_Hui on.
    EXPECT_TRUE(Shown(heart->img_Hong));
    EXPECT_TRUE(Shown(heart->img_Hui));
    heart->ReduceLife();
    float widest = 0.0f;
    // The shake is over at 0.35 s but the heart must stay full a little longer, so the loop runs
    // past the shake's end and stops short of 0.4 s.
    while (now < 0.38f) {
        Frame();
        const float x = heart->trans_Life->localPosition().x;
        // The quick legs cover 24 units in 0.06 s, or nearly 7 a frame. A tolerance of 0.6
        // therefore catches a shake that runs one frame early or late.
        EXPECT_NEAR(x, ShakeAt(now), 0.6f) << "at " << now;
        widest = std::max(widest, std::fabs(x));
        EXPECT_TRUE(Shown(heart->img_Hong)) << "at " << now;
    }
    EXPECT_GT(widest, 10.0f);
    EXPECT_FLOAT_EQ(heart->trans_Life->localPosition().x, 0.0f);
    RunTo(0.4f + kSlack);
    EXPECT_FALSE(Shown(heart->img_Hong));
    EXPECT_TRUE(Shown(heart->img_Hui));
}

TEST_F(MarkersTest, AHeartResetMidShakeStopsTheShakeAndStaysFull) {
    auto heartTemplate = AuthoredNode("GameWindow", "obj_Life_0");
    auto* heart = heartTemplate->instantiate(*layer).get<DifferenceLifeObj>();
    ASSERT_NE(heart, nullptr);
    heart->ReduceLife();
    // At 0.15 s the curve stands at 12, so the reset has a real offset to undo.
    RunTo(0.15f);
    ASSERT_GT(std::fabs(heart->trans_Life->localPosition().x), 1.0f);
    heart->InitStartState();
    EXPECT_FLOAT_EQ(heart->trans_Life->localPosition().x, 0.0f);
    // Goes past 0.4 s, when the heart would have lost its colour had the rest of the sequence been
    // left running.
    RunTo(0.6f);
    EXPECT_FLOAT_EQ(heart->trans_Life->localPosition().x, 0.0f);
    EXPECT_TRUE(Shown(heart->img_Hong));
    EXPECT_TRUE(Shown(heart->img_Hui));
}

// ---- frame animations

class FramesTest : public MarkersTest {
protected:
    // Builds an animation with pictures frame_0, frame_1 and so on, followed by "end". It leaves
    // the duration and the other fields at their defaults.
    TesselUvPlay_Image& Animation(int frames, bool withImage = true) {
        engine::Node& node = layer->addChild("frames");
        // The node stays inactive while it is filled, so the animation doesn't come to life before
        // its frames are set. Activating it at the end starts it off.
        node.setActive(false);
        if (withImage) {
            node.add<engine::Image>();
        }
        auto& animation = node.add<TesselUvPlay_Image>();
        for (int i = 0; i < frames; ++i) {
            animation.uvs.push_back("frame_" + std::to_string(i));
        }
        animation.endSprite = "end";
        node.setActive(true);
        return animation;
    }
};

TEST_F(FramesTest, TenFramesShowInOrderWithinOneSecondAndThenTheEndPicture) {
    TesselUvPlay_Image& animation = Animation(10);
    std::vector<std::string> shown;
    float lastFrameAt = -1.0f;
    float endAt = -1.0f;
    while (now < 1.3f) {
        Frame();
        const std::string key = animation.image->spriteKey();
        // A picture is noted when it changes, so the list holds the order of pictures, however
        // many frames each one lasts. A skipped or repeated picture would make it differ.
        if (shown.empty() || shown.back() != key) {
            shown.push_back(key);
            if (key == "frame_9") {
                lastFrameAt = now;
            }
            if (key == "end") {
                endAt = now;
            }
        }
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) {
        expected.push_back("frame_" + std::to_string(i));
    }
    expected.push_back("end");
    EXPECT_EQ(shown, expected);
    EXPECT_LE(lastFrameAt, 1.0f + kSlack);
    // The start runs one frame after the node shows, so the second is counted from then.
    EXPECT_NEAR(endAt, 1.0f + kFrame, kSlack);
    // endFrame is an index, so ten frames end at 9.
    EXPECT_EQ(animation.endFrame, 9);
    EXPECT_FALSE(animation.isNeedResetSize);
}

TEST_F(FramesTest, AnImageIsAddedWhenTheNodeHasNone) {
    TesselUvPlay_Image& animation = Animation(3, false);
    // The image is there as soon as the node is activated, before a frame has run. isNeedResetSize
    // is set in this case and stays false when the node brought its own image.
    ASSERT_TRUE(animation.image);
    EXPECT_TRUE(animation.isNeedResetSize);
    Frame();
    EXPECT_EQ(animation.image->spriteKey(), "frame_0");
}

TEST_F(FramesTest, HidingTheNodeHoldsTheFramesAndShowingItGoesOn) {
    TesselUvPlay_Image& animation = Animation(10);
    RunTo(0.5f);
    const int held = animation.nowFrame;
    // If no frame had passed yet, staying at 0 while hidden would prove nothing.
    ASSERT_GT(held, 0);
    animation.node().setActive(false);
    RunTo(1.5f);
    EXPECT_EQ(animation.nowFrame, held);
    animation.node().setActive(true);
    // About half of the second was still to play, so 0.7 s after showing the node the end picture
    // is up. Starting over would take longer than that.
    RunTo(2.2f);
    EXPECT_EQ(animation.image->spriteKey(), "end");
}

// An empty `shows` means that the picture must stay as it was before the call.
struct StopCase {
    const char* call;
    int frame;
    std::string shows; // the picture afterwards
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.call << "(" << c.frame << ")";
}

class FrameStopTest : public FramesTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(FrameStopTest, StoppingShowsOnlyFramesBelowTheLast) {
    TesselUvPlay_Image& animation = Animation(10);
    RunTo(0.3f);
    const std::string before = animation.image->spriteKey();
    // Wrapping the name in a string compares its text and not the pointers.
    if (std::string(GetParam().call) == "StopUv") {
        animation.StopUv(GetParam().frame);
    } else {
        animation.SetFrame(GetParam().frame);
    }
    // The animation would have reached its end picture by now. Each case expects otherwise, so a
    // call with a refused frame number still stops the playback and keeps the current picture.
    RunTo(1.5f);
    EXPECT_EQ(animation.image->spriteKey(), GetParam().shows.empty() ? before : GetParam().shows);
}

// With ten frames the valid numbers here are 0 to 8. The last index, 9, is refused in the same way
// as -1, -3 and 12.
INSTANTIATE_TEST_SUITE_P(Frames, FrameStopTest,
                         ::testing::Values(StopCase{"StopUv", 4, "frame_4"}, StopCase{"StopUv", 9, ""},
                                           StopCase{"StopUv", -1, ""}, StopCase{"SetFrame", 0, "frame_0"},
                                           StopCase{"SetFrame", -3, ""}, StopCase{"SetFrame", 12, ""}));

TEST_F(FramesTest, PlayingBackRewindsToTheFirstFrameAndSaysSo) {
    TesselUvPlay_Image& animation = Animation(10);
    RunTo(1.2f);
    ASSERT_EQ(animation.image->spriteKey(), "end");
    // The capture starts after the forward run, so the message looked for below has to come from
    // playing back.
    engine::LogCapture log;
    bool called = false;
    animation.PlayUvBack([&] { called = true; });
    RunTo(2.5f);
    EXPECT_EQ(animation.nowFrame, 0);
    EXPECT_EQ(animation.image->spriteKey(), "frame_0");
    EXPECT_TRUE(log.contains("执行完毕"));
    // PlayUvBack takes a callback but doesn't run it, even once the rewind is done. Callers can't
    // wait on it.
    EXPECT_FALSE(called);
}

TEST_F(FramesTest, NoFramesIsLoggedAndTheCallbackStillRuns) {
    TesselUvPlay_Image& animation = Animation(0);
    engine::LogCapture log;
    bool called = false;
    animation.PlayUv([&] { called = true; });
    // No frame has run yet: with nothing to play, PlayUv calls back before it returns. Code that
    // passes a callback must be ready for that.
    EXPECT_TRUE(called);
    EXPECT_TRUE(log.contains("no frames", engine::LogLevel::Warning));
    EXPECT_EQ(animation.image->spriteKey(), "end");
}

// A template text with one bad field, and the words that the error message must contain.
struct FieldCase {
    const char* json;
    const char* complaint;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.json;
}

class FrameFieldsTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FrameFieldsTest, BadTemplateFieldsAreRefusedWithTheirName) {
    // Reading the fields needs no node or scene, so a bare animation will do.
    TesselUvPlay_Image animation;
    try {
        animation.deserialize(nlohmann::json::parse(GetParam().json));
        // Reached when deserialize didn't throw, which means that the bad field was taken.
        ADD_FAILURE() << "accepted " << GetParam().json;
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().complaint), std::string::npos) << e.what();
    }
}

// `uvs` fails both as a plain string and as a list holding a number. For an unknown ease the
// message has to name the value, while the other cases look for the field's name.
INSTANTIATE_TEST_SUITE_P(Fields, FrameFieldsTest,
                         ::testing::Values(FieldCase{R"({"uvs": "ui/ribbon_0"})", "uvs"},
                                           FieldCase{R"({"uvs": ["a", 3]})", "uvs"},
                                           FieldCase{R"({"duration": -1})", "duration"},
                                           FieldCase{R"({"loops": 0})", "loops"},
                                           FieldCase{R"({"ease": "Bouncy"})", "Bouncy"},
                                           FieldCase{R"({"loopType": "PingPong"})", "loopType"},
                                           FieldCase{R"({"isAwakePlay": 1})", "isAwakePlay"}));

TEST(FrameFields, TheTemplateFieldsAreRead) {
    TesselUvPlay_Image animation;
    animation.deserialize(nlohmann::json::parse(
        R"({"folder": "ui/ribbon", "uvs": ["a", "b"], "startSprite": "s", "endSprite": "e", "duration": 0.5,
            "delayTime": 0.25, "loops": -1, "ease": "InOutSine", "loopType": "Yoyo", "isAwakePlay": false})"));
    EXPECT_EQ(animation.folder, "ui/ribbon");
    EXPECT_EQ(animation.uvs, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(animation.startSprite, "s");
    EXPECT_EQ(animation.endSprite, "e");
    EXPECT_FLOAT_EQ(animation.duration, 0.5f);
    EXPECT_FLOAT_EQ(animation.delayTime, 0.25f);
    // -1 is a valid loop count, although the cases above refuse 0.
    EXPECT_EQ(animation.loops, -1);
    EXPECT_EQ(animation.ease, engine::Ease::InOutSine);
    EXPECT_EQ(animation.loopType, engine::LoopType::Yoyo);
    // The frame tests above start without a call to PlayUv, so false is a change from the default
    // here.
    EXPECT_FALSE(animation.isAwakePlay);
}

// ---- fireworks and the gift ribbon

TEST_F(MarkersTest, FireworksShowPlayFadeAndHide) {
    auto burstTemplate = Authored("FireworksEffect");
    ASSERT_NE(burstTemplate, nullptr);
    auto* fireworks = burstTemplate->instantiate(*layer).get<FireworksEffect>();
    ASSERT_NE(fireworks, nullptr);
    ASSERT_TRUE(fireworks->texiao);
    // The burst is hidden in its template and has to wait for PlayEffect.
    EXPECT_FALSE(fireworks->texiao->node().activeSelf());
    fireworks->PlayEffect();
    RunTo(0.05f);
    EXPECT_TRUE(fireworks->texiao->node().activeSelf());
    EXPECT_FLOAT_EQ(fireworks->texiaoImg->color().a, 1.0f);
    EXPECT_EQ(fireworks->texiaoImg->spriteKey(), "ui/firework_0");
    RunTo(0.9f);
    EXPECT_NE(fireworks->texiaoImg->spriteKey(), "ui/firework_0");
    // The fade is half done at 1.85 s, and the node goes off by 2.1 s. Whoever ends the effect
    // earlier must hide it on their own, as the next test shows.
    RunTo(1.85f);
    EXPECT_NEAR(fireworks->texiaoImg->color().a, 0.5f, 0.05f);
    RunTo(2.1f + kSlack);
    EXPECT_FALSE(fireworks->texiao->node().activeSelf());
}

TEST_F(MarkersTest, StoppedFireworksStayWhereTheyAre) {
    auto* fireworks = Authored("FireworksEffect")->instantiate(*layer).get<FireworksEffect>();
    ASSERT_NE(fireworks, nullptr);
    fireworks->PlayEffect();
    RunTo(1.0f);
    // Stopping freezes the burst. It neither fades nor hides, even after 2.1 s, when a full run
    // would be over.
    fireworks->StopEffect();
    RunTo(2.5f);
    EXPECT_TRUE(fireworks->texiao->node().activeSelf());
    EXPECT_FLOAT_EQ(fireworks->texiaoImg->color().a, 1.0f);
}

TEST_F(MarkersTest, TheGiftRibbonStepsThroughItsFrames) {
    auto ribbonTemplate = AuthoredNode("RewardsGetWindow", "effect_Caidai");
    ASSERT_NE(ribbonTemplate, nullptr);
    auto* ribbon = ribbonTemplate->instantiate(*layer).get<TesselUvPlay_Image>();
    ASSERT_NE(ribbon, nullptr);
    // With a single picture the order checked below would mean nothing.
    ASSERT_GE(ribbon->uvs.size(), 2u);
    ribbon->PlayUv();
    std::vector<std::string> shown;
    // The run stops after half a second and one frame. By then each picture must have shown once,
    // in the template's order, with nothing after the last.
    while (now < 0.5f + kSlack) {
        Frame();
        if (shown.empty() || shown.back() != ribbon->image->spriteKey()) {
            shown.push_back(ribbon->image->spriteKey());
        }
    }
    EXPECT_EQ(shown, ribbon->uvs);
}

// ---- the play window's counter row and hearts

class PlayWindowMarkersTest : public shelltest::ShellFixture {
protected:
    // Uses the shell's own play window and not nodes cut out of its template, so these tests also
    // cover how the window calls its markers.
    void SetUp() override {
        engine::log::setStderrMuted(true);
        VantyrGame::RegisterCoreBehaviours();
        RegisterPlayBehaviours();
        ShellFixture::SetUp();
        // Frames run here; the manager's start would fetch the remote configuration.
        manager->setEnabled(false);
        player = manager->GetDataManager().GetSaveDataAsset<VantyrGame::PlayerDataAsset>();
        window = GameWindow::Get();
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can use the
        // window without checking it.
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        // The shell is taken down before logging is unmuted, so its closing messages stay quiet
        // too.
        ShellFixture::TearDown();
        engine::log::setStderrMuted(false);
    }

    void RunTo(float seconds) {
        while (now + 1e-4f < seconds) {
            now += kFrame;
            testsupport::runFrame(scene, clock);
        }
    }

    // Neither the node nor its component is checked, so `index` must belong to a heart that the
    // window has.
    DifferenceLifeObj& Heart(int index) const {
        return *window->node().findDescendant("obj_Life_" + std::to_string(index))->get<DifferenceLifeObj>();
    }

    // Looks at the image node's own switch, unlike Shown, so the result doesn't depend on whether
    // the window and its parents are active.
    static bool On(const engine::ComponentRef<engine::Image>& image) {
        return image && image->node().activeSelf();
    }

    std::shared_ptr<VantyrGame::PlayerDataAsset> player;
    GameWindow* window = nullptr;
    engine::FrameClock clock;
    float now = 0.0f;
};

TEST_F(PlayWindowMarkersTest, AWrongTapShakesTheHeartOfTheLostLifeAndGreysIt) {
    player->SetPlayerLifeCount(3);
    // The hearts are set by hand because the life count was changed directly in the player's data.
    for (int i = 0; i < 3; ++i) {
        Heart(i).InitStartState();
    }
    window->OnGameChange(DifferenceEvent::OnClickBG, {});
    // Lives go from 3 to 2, and hearts count from 0, so the new number of lives is also the index
    // of the heart that was lost.
    EXPECT_EQ(window->Lives(), 2);
    RunTo(0.15f);
    EXPECT_GT(std::fabs(Heart(2).trans_Life->localPosition().x), 1.0f);
    // The neighbouring heart must not move along.
    EXPECT_FLOAT_EQ(Heart(1).trans_Life->localPosition().x, 0.0f);
    EXPECT_TRUE(On(Heart(2).img_Hong));
    RunTo(0.4f + kSlack);
    EXPECT_FALSE(On(Heart(2).img_Hong));
    EXPECT_TRUE(On(Heart(2).img_Hui));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(On(Heart(i).img_Hong)) << "heart " << i;
    }
    // The out-of-lives reward fills every heart again.
    window->GetLives();
    EXPECT_TRUE(On(Heart(2).img_Hong));
}

TEST_F(PlayWindowMarkersTest, TheCounterRowOfAFiveDifferenceWinFlashesMarkerByMarker) {
    window->OnGameChange(DifferenceEvent::OnInitTargetState, {5});
    std::vector<DifferenceCompletedObj*> markers;
    for (const auto& child : window->node().findDescendant("obj_CompletedState")->children()) {
        // The row can hold other children and unused markers, so a node counts only if it is
        // active and has the marker component.
        if (auto* marker = child->get<DifferenceCompletedObj>(); marker != nullptr && child->activeSelf()) {
            markers.push_back(marker);
        }
    }
    ASSERT_EQ(markers.size(), 5u);
    for (auto* marker : markers) {
        EXPECT_TRUE(On(marker->img_Hui));
        EXPECT_FALSE(On(marker->img_Lu));
        // Marks all five as found, as they would be at the moment of winning.
        marker->ShowClickRight();
    }
    window->ShowCompletedAni({});
    std::vector<float> on(markers.size(), -1.0f);
    std::vector<float> off(markers.size(), -1.0f);
    while (now < 0.8f) {
        // Asking for one frame more than `now` runs exactly one frame, so no change between frames
        // is missed.
        RunTo(now + kFrame);
        for (std::size_t i = 0; i < markers.size(); ++i) {
            const bool light = On(markers[i]->img_DanLv);
            if (light && on[i] < 0) {
                on[i] = now;
            } else if (!light && on[i] >= 0 && off[i] < 0) {
                off[i] = now;
            }
        }
    }
    for (std::size_t i = 0; i < markers.size(); ++i) {
        // These are the times of the bare markers above, now set off by ShowCompletedAni. The
        // fifth marker lights at 0.32 s and goes dark at 0.56 s.
        EXPECT_NEAR(on[i], static_cast<float>(i) * 0.08f, kSlack) << "marker " << i;
        EXPECT_NEAR(off[i] - on[i], 0.24f, kSlack) << "marker " << i;
    }
}

} // namespace
