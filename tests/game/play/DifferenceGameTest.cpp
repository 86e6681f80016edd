/*
 * Plays spot-the-difference levels in a bare scene, without a renderer. Levels are JSON text that
 * is parsed, instantiated and handed to the game, and gestures go straight to the UIListener of
 * one node. The game marks the upper picture (part 0) and the lower one (part 1), and reports
 * through the callback set in SetUp, which appends to the events list. The fixture fills the pools
 * with ring and effect templates before it creates the game. Starting a level reports an event
 * too, so tests that look at a later step clear the list first.
 */
#include "game/play/DifferenceGame.h"
#include "TestPaths.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "game/core/CoreBehaviours.h"
#include "game/core/PoolCaCheObj.h"
#include "game/core/PoolManager.h"
#include "game/core/UIListener.h"
#include "game/play/GameWindow.h"

#include <gtest/gtest.h>

#include <ostream>

#include <any>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using VantyrGame::Games::DifferenceEvent;
using VantyrGame::Games::DifferenceGame;

// Both pictures measure 1040 x 740, but the lower one is scaled by 0.5. A step of 100 inside the
// picture is thus 100 in the world on the upper one and 50 on the lower one, which exposes a
// mix-up of picture and world coordinates.
const char* kLevelObject =
    R"({"template": "Level", "root": {"name": "obj_Game", "anchorMin": [0, 0], "anchorMax": [1, 1],
  "components": [{"type": "DifferenceGame"}],
  "children": [
    {"name": "obj_UpPart", "anchorMin": [0.5, 0], "pivot": [0.5, 0], "pos": [0, 100], "size": [1040, 740],
     "components": [{"type": "Image"}, {"type": "DifferenceGamePart"}],
     "children": [{"name": "trans_GreenCircle", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                  {"name": "trans_TipsCircle", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                  {"name": "trans_RedCircle", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                  {"name": "trans_Red"}, {"name": "Up_NewGuide", "anchorMin": [0, 0], "anchorMax": [1, 1]}]},
    {"name": "obj_DownPart", "anchorMin": [0.5, 0], "pivot": [0.5, 0], "pos": [0, 900], "size": [1040, 740],
     "scale": [0.5, 0.5],
     "components": [{"type": "Image"}, {"type": "DifferenceGamePart"}],
     "children": [{"name": "trans_GreenCircle", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                  {"name": "trans_TipsCircle", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                  {"name": "trans_RedCircle", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                  {"name": "trans_Red"}, {"name": "Up_NewGuide", "anchorMin": [0, 0], "anchorMax": [1, 1]}]}]}})";

// The pools are written without templates, which SetUp adds. A node's name is its componetName
// with a small first letter, and SetUp relies on that to find it.
const char* kPools =
    R"({"template": "Pools", "root": {"name": "Pools", "components": [{"type": "PoolManager"}],
  "children": [
    {"name": "greenCircleModel", "components": [{"type": "PoolCaCheObj", "poolMaxCount": 10, "componetName": "GreenCircleModel"}]},
    {"name": "redCircleModel", "components": [{"type": "PoolCaCheObj", "poolMaxCount": 10, "componetName": "RedCircleModel"}]},
    {"name": "tipCircleModel", "components": [{"type": "PoolCaCheObj", "poolMaxCount": 10, "componetName": "TipCircleModel"}]},
    {"name": "pointEffect", "components": [{"type": "PoolCaCheObj", "poolMaxCount": 10, "componetName": "PointEffect"}]},
    {"name": "orangePointEffect", "components": [{"type": "PoolCaCheObj", "poolMaxCount": 10, "componetName": "OrangePointEffect"}]}]}})";

// Builds one spot of 100 x 100 with its top-left corner at (x, y). The button fills the whole spot
// and its image is fully transparent, so the tappable area does not show. The name ends in the
// index, which Button() uses to find the spot again.
std::string Spot(int index, int x, int y) {
    return R"({"name": "Clicker_)" + std::to_string(index) +
           R"(", "anchorMin": [0, 0], "pivot": [0, 0], "pos": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "size": [100, 100],
      "components": [{"type": "DifferentClicker"}],
      "children": [{"name": "btn_Clicker", "anchorMin": [0, 0], "anchorMax": [1, 1],
                    "components": [{"type": "Image", "color": "#00000000"}]},
                   {"name": "img_GreenCircle", "active": false, "size": [100, 100], "components": [{"type": "Image"}]}]})";
}

// A layout of `spots` spots in a row, or at the given x positions; `extra` children join as written.
std::string LevelTemplate(int spots, std::vector<int> xs = {}, const std::string& extra = "") {
    // The extra child goes in front of the spots. If the game took a spot's number from its place
    // among all the children, a stray one would shift them.
    std::string children = extra;
    for (int i = 0; i < spots; ++i) {
        // Spots beyond the end of xs fall back to the row: 100, 400, 700 and so on.
        const int x = i < static_cast<int>(xs.size()) ? xs[i] : 100 + 300 * i;
        children += (children.empty() ? "" : ",") + Spot(i, x, 200);
    }
    // sp_Suc names the same picture as sp_Up, so two pictures, "up" and "down", are enough to make
    // the level complete.
    return R"({"template": "ClickArea_Test", "type": "DifferenceClickArea",
      "fields": {"type": 1, "spriteGroupID": 0, "spriteID": 1, "sp_Up": "up", "sp_Down": "down", "sp_Suc": "up"},
      "root": {"name": "obj_AreaInfo", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "size": [1040, 740],
               "children": [)" +
           children + "]}}";
}

// A parse error is a non-fatal failure, so the whole list of errors is printed before the result
// is returned.
std::shared_ptr<const engine::Template> Parse(const std::string& text, const std::string& name) {
    auto parsed = engine::Template::parse(text, name);
    for (const auto& error : parsed.errors) {
        ADD_FAILURE() << error;
    }
    return parsed.result;
}

// The infos are stored as a copy, so a test can still read them after the callback has returned.
struct Event {
    DifferenceEvent name;
    VantyrGame::Games::DifferenceEventInfo infos;
};

class DifferenceGameTest : public ::testing::Test {
protected:
    // The templates name their components by type, so the types are registered before anything is
    // instantiated. GoogleTest runs this once for each suite that uses the fixture,
    // SpotGestureTest included, so registering must bear being repeated.
    static void SetUpTestSuite() {
        VantyrGame::RegisterCoreBehaviours();
        VantyrGame::Games::RegisterPlayBehaviours();
    }

    void SetUp() override {
        engine::log::setStderrMuted(true);
        engine::Node& pools = Parse(kPools, "Pools.json")->instantiate(scene);
        const std::string folder = testsupport::sourceDir().string() + "/content/templates/";
        for (const char* name :
             {"GreenCircleModel", "RedCircleModel", "TipCircleModel", "PointEffect", "OrangePointEffect"}) {
            // "GreenCircleModel" names the template file, and "greenCircleModel" names the pool
            // node that gets it.
            std::string field = name;
            field[0] = static_cast<char>(std::tolower(field[0]));
            pools.findChild(field)->get<VantyrGame::PoolCaCheObj>()->template_ =
                engine::Template::load(folder + name + ".json").result;
        }
        // The callback is set before any level starts, so the event from building the level is
        // caught as well.
        game = Parse(kLevelObject, "Level.json")->instantiate(scene).get<DifferenceGame>();
        game->InitDifferenceGame(
            [this](DifferenceEvent e, const VantyrGame::Games::DifferenceEventInfo& infos) {
                events.push_back({e, infos});
            });
    }
    void TearDown() override { engine::log::setStderrMuted(false); }

    // Takes the StartGame overload for a ready node, so no pictures are needed. The overload that
    // takes a loaded asset and checks its pictures has its own test below.
    void StartLevel(int spots, std::vector<int> xs = {}, const std::string& extra = "") {
        engine::Node& instance =
            Parse(LevelTemplate(spots, std::move(xs), extra), "ClickArea_Test")->instantiate(scene);
        game->StartGame(instance);
    }

    // Part 0 is the upper picture and part 1 the lower. The result is dereferenced unchecked, so a
    // level with this spot must have been started.
    engine::Node& Button(int part, int spot) const {
        return *game->gameParts[part]->area->find("Clicker_" + std::to_string(spot) + "/btn_Clicker");
    }

    // Calls the listener directly, so nothing works out which node lies under the point: the
    // caller chooses the node.
    static void Gesture(engine::Node& node, engine::Vec2 from, engine::Vec2 to, int touches) {
        auto* listener = node.get<VantyrGame::UIListener>();
        ASSERT_NE(listener, nullptr) << node.path();
        engine::PointerEvent e;
        e.position = from;
        e.touchCount = touches;
        listener->pointerDown(e);
        // A tap sends no drag event at all, not even one of zero length.
        if (!(to == from)) {
            e.position = to;
            listener->pointerDrag(e);
        }
        listener->pointerUp(e);
    }

    // Counts the children that are switched on. An inactive ring that is still in the container
    // does not count.
    static int ActiveChildren(const engine::NodeRef& container) {
        int count = 0;
        for (const auto& child : container->children()) {
            count += child->activeSelf() ? 1 : 0;
        }
        return count;
    }

    // The scene owns the nodes. The game pointer refers to a component on one of them and is good
    // only while the scene lives.
    engine::Scene scene;
    DifferenceGame* game = nullptr;
    std::vector<Event> events;
};

TEST_F(DifferenceGameTest, ALoadedLevelNamingPicturesThatAreNotThereIsRefused) {
    auto level = std::make_shared<engine::LoadedAsset>();
    level->key = "ClickArea_Test";
    level->type = engine::AssetType::Template;
    level->tmpl = Parse(LevelTemplate(2), "ClickArea_Test");
    // Only one of the two pictures is supplied, so "down" is the name that cannot be resolved.
    level->sprites["up"] = engine::Sprite::blank(1040, 740, "up");
    engine::LogCapture capture;
    EXPECT_FALSE(game->StartGame(level));
    EXPECT_TRUE(capture.contains("names the picture \"down\" as sp_Down", engine::LogLevel::Error));
    EXPECT_TRUE(events.empty()) << "no level was built";

    // The same asset is tried again with the picture added, which shows that the refusal left the
    // game able to start a level.
    level->sprites["down"] = engine::Sprite::blank(1040, 740, "down");
    EXPECT_TRUE(game->StartGame(level));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().infos.targetScore, 2);
}

TEST_F(DifferenceGameTest, SetUpReportsTheSpotCountOfTheTemplate) {
    StartLevel(3);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, DifferenceEvent::OnInitTargetState);
    EXPECT_EQ(events[0].infos.targetScore, 3);
    // The finish object exists from the start but stays switched off while the level is being
    // played.
    EXPECT_NE(game->GetFinishObject(), nullptr);
    EXPECT_FALSE(game->GetFinishObject()->activeSelf());
}

TEST_F(DifferenceGameTest, AStrayChildOfTheLayoutIsLoggedAndNotCounted) {
    engine::LogCapture log;
    StartLevel(2, {}, R"({"name": "obj_Note", "size": [10, 10]})");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().infos.targetScore, 2);
    EXPECT_EQ(game->SpotCount(), 2);
    EXPECT_TRUE(log.contains("obj_Note' in the spot layout is no difference spot"));
}

TEST_F(DifferenceGameTest, AnEmptyLayoutGivesALevelWithoutDifferences) {
    StartLevel(0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].infos.targetScore, 0);
    // With no spot left to find there is nothing to hint at, and the ID is -1.
    EXPECT_EQ(game->GetTipsID(), -1);
}

TEST_F(DifferenceGameTest, AFindOnTheLowerPictureMarksBothAndReportsPartOne) {
    StartLevel(3);
    // Drops the event from starting the level, so the list holds just what the tap reports.
    events.clear();
    const engine::Vec2 at = Button(1, 1).worldRect().center();
    Gesture(Button(1, 1), at, at, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, DifferenceEvent::OnClickDifference);
    EXPECT_EQ(events[0].infos.partID, 1);
    EXPECT_EQ(events[0].infos.id, 1);
    // There is one position for each picture, indexed by part, although only the lower one was
    // tapped.
    const auto& positions = events[0].infos.positions;
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[1], game->gameParts[1]->startGreenCirclePos[1]);
    for (int part = 0; part < 2; ++part) {
        EXPECT_TRUE(game->gameParts[part]->clickers[1]->IsBeFound());
        EXPECT_EQ(ActiveChildren(game->gameParts[part]->trans_GreenCircle), 1);
        // The ring sits on the spot of its own picture, also on the smaller lower one.
        const engine::Vec3 ring = game->gameParts[part]->greenCircles[0]->node().worldPosition();
        EXPECT_EQ(ring, game->gameParts[part]->clickers[1]->GetGreenCirclePos());
    }
}

TEST_F(DifferenceGameTest, AnAlreadyFoundSpotDoesNothingOnEitherPicture) {
    StartLevel(3);
    const engine::Vec2 up = Button(0, 0).worldRect().center();
    Gesture(Button(0, 0), up, up, 1);
    events.clear();
    Gesture(Button(0, 0), up, up, 1);
    // Spot 0 was tapped only on the upper picture, yet it must count as found on the lower one
    // too.
    const engine::Vec2 down = Button(1, 0).worldRect().center();
    Gesture(Button(1, 0), down, down, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ActiveChildren(game->gameParts[0]->trans_GreenCircle), 1);
}

struct GestureCase {
    // Also serves as the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique.
    const char* name;
    float drag;
    int touches;
    bool finds;
};

void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << c.name;
}

class SpotGestureTest : public DifferenceGameTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(SpotGestureTest, OnlyATapFinds) {
    StartLevel(2);
    events.clear();
    const auto& c = GetParam();
    const engine::Vec2 at = Button(0, 0).worldRect().center();
    Gesture(Button(0, 0), at, at + engine::Vec2{c.drag, 0.0f}, c.touches);
    EXPECT_EQ(!events.empty(), c.finds) << c.name;
}

// The limit lies between 15 and 16 units of movement. Even 16 from the centre is well inside the
// 100 wide spot on the unscaled upper picture, so it is the distance that rules the tap out, not
// leaving the spot. A mouse reports 0 touches and must find just as one finger does.
INSTANTIATE_TEST_SUITE_P(
    Gestures, SpotGestureTest,
    ::testing::Values(GestureCase{"tap", 0.0f, 1, true}, GestureCase{"drag15", 15.0f, 1, true},
                      GestureCase{"drag16", 16.0f, 1, false}, GestureCase{"twoFingers", 0.0f, 2, false},
                      GestureCase{"mouse", 0.0f, 0, true}),
    [](const ::testing::TestParamInfo<GestureCase>& gesture) { return gesture.param.name; });

TEST_F(DifferenceGameTest, AWrongTapMarksTheSameSpotOnBothPictures) {
    StartLevel(2);
    events.clear();
    engine::Node& upper = game->gameParts[0]->node();
    const engine::Vec2 at = upper.localToWorld({-300.0f, 300.0f});
    Gesture(upper, at, at, 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, DifferenceEvent::OnClickBG);
    EXPECT_TRUE(events[0].infos.positions.empty()) << "a wrong tap carries no spot";
    EXPECT_EQ(events[0].infos.id, -1);
    // The mark sits under the finger, and on the lower picture at the same place of its picture.
    engine::Node& lower = game->gameParts[1]->node();
    // The tap is turned into a place in the upper picture and from there into the world through
    // the lower one. At half scale, (-300, 300) in the picture lies only 150 across and 150 down
    // or up from the lower picture's origin. The comparison allows 0.01 for rounding.
    const engine::Vec2 inPicture = upper.worldToLocal(at);
    const std::array<engine::Vec2, 2> expected{at, lower.localToWorld(inPicture)};
    for (int part = 0; part < 2; ++part) {
        ASSERT_EQ(ActiveChildren(game->gameParts[part]->trans_RedCircle), 1);
        const engine::Vec3 mark = game->gameParts[part]->trans_RedCircle->child(0).worldPosition();
        EXPECT_NEAR(mark.x, expected[part].x, 0.01f) << "part " << part;
        EXPECT_NEAR(mark.y, expected[part].y, 0.01f) << "part " << part;
    }
    // Two fingers on the background never tap.
    Gesture(upper, at, at, 2);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(DifferenceGameTest, TheHintPointsAtTheLowestUnfoundSpotOnBothPictures) {
    StartLevel(3);
    // The arguments are the spot and then the part. Finding spot 0 leaves spot 1 as the lowest one
    // still open.
    game->ClickDifferentClicker(0, 0);
    EXPECT_EQ(game->GetTipsID(), 1);
    const auto& tips = game->GetTipsPos();
    EXPECT_EQ(tips[0], game->gameParts[0]->clickers[1]->GetGreenCirclePos());
    EXPECT_EQ(tips[1], game->gameParts[1]->clickers[1]->GetGreenCirclePos());
    game->ShowTips();
    EXPECT_EQ(ActiveChildren(game->gameParts[1]->trans_TipsCircle), 1);
    game->HideTips();
    EXPECT_EQ(ActiveChildren(game->gameParts[1]->trans_TipsCircle), 0);
}

TEST_F(DifferenceGameTest, TheCompletionFlashRunsFromLeftToRightWhateverTheOrderOfFinding) {
    // The spots are found by ID, so the finds jump from right to left to middle and the order of
    // finding differs from the order on screen.
    StartLevel(3, {770, 170, 470});
    for (int id = 0; id < 3; ++id) {
        game->ClickDifferentClicker(id, 0);
    }
    // Lets 0.3 s pass, so that the tweens started by the finds move on before the flash is
    // measured.
    engine::Tweens::update(0.3f, 0.3f);
    game->ShowGreenCircleAnimation();
    auto& rings = game->gameParts[0]->greenCircles;
    ASSERT_EQ(rings.size(), 3u);
    // Found in the order x 770, 170, 470; lit in the order 170, 470, 770.
    const std::array<std::size_t, 3> leftToRight{1, 2, 0};
    // -1 means not lit yet. A ring that never lights keeps it and fails the comparison at the end.
    std::array<float, 3> lit{-1.0f, -1.0f, -1.0f};
    // Each ring's first active moment is noted before time moves on by 0.01 s, so a ring lit at
    // once gets 0. The window of 0.3 s covers the last expected start at 0.16 s.
    for (float t = 0.0f; t < 0.3f; t += 0.01f) {
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& ring = rings[leftToRight[k]];
            if (lit[k] < 0.0f && ring->img_GreenCircleHuang->node().activeSelf()) {
                lit[k] = t;
            }
        }
        engine::Tweens::update(0.01f, 0.01f);
    }
    for (std::size_t k = 0; k < 3; ++k) {
        // The rings start 0.08 s apart: 0, 0.08 and 0.16 s. The tolerance is just over one step of
        // the loop, the finest the loop can measure.
        EXPECT_NEAR(lit[k], static_cast<float>(k) * 0.08f, 0.011f) << "ring " << k << " from the left";
    }
}

TEST_F(DifferenceGameTest, TheTestShortcutFindsTheLowestUnfoundSpotOnTheLowerPicture) {
    StartLevel(3);
    game->ClickDifferentClicker(0, 0);
    events.clear();
    game->TestClick();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].infos.partID, 1) << "the lower picture";
    EXPECT_EQ(events[0].infos.id, 1) << "the lowest unfound spot";
    // This finds spot 2, the last of the three, so the call after it has nothing left to do.
    game->TestClick();
    events.clear();
    game->TestClick();
    EXPECT_TRUE(events.empty()) << "every spot is found";
}

TEST_F(DifferenceGameTest, TheNextLevelReplacesTheLayoutsAndReturnsTheRings) {
    StartLevel(2);
    game->ClickDifferentClicker(0, 0);
    // Closing comes before the next start. The ring of the first level must be gone from the
    // container even though the new level has found nothing yet.
    game->CloseGame();
    StartLevel(4);
    EXPECT_EQ(game->SpotCount(), 4);
    EXPECT_EQ(ActiveChildren(game->gameParts[0]->trans_GreenCircle), 0);
    // The layout found by name under the picture must be the one the game holds. If the old layout
    // were found instead, the two pointers would differ.
    EXPECT_EQ(game->gameParts[0]->node().findChild("obj_AreaInfo"), game->gameParts[0]->area.get());
}

} // namespace
