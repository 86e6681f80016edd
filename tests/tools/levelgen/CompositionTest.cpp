/*
 * Tests the composition checker on small hand-built scenes, then uses that checker to judge what
 * the generator produces. The item() and scene() helpers build the table of cases, and
 * checkComposition() turns a scene into a list of faults that is empty for a sound one. The second
 * test relies on the first: an empty list for a generated scene means something because the table
 * shows that the checks do find faults. Vertical positions grow downwards, so a larger bottom is
 * lower in the picture.
 */
#include "levelgen/Composition.h"
#include "levelgen/Generator.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

namespace gen = tools::levelgen;
namespace det = tools::detector;

// Fills in the fields that the checks need and leaves the rest at their defaults. Layer 1 suits
// things standing in the scene; the sky and wall cases pass 0.
gen::Item item(gen::Kind kind, double x, double bottom, double size, gen::Support support, int layer = 1) {
    gen::Item it;
    it.kind = kind;
    it.x = x;
    it.bottom = bottom;
    it.size = size;
    it.support = support;
    it.layer = layer;
    // Depth follows the bottom edge, so a thing lower in the picture counts as nearer. An item
    // resting on another needs its depth set by hand afterwards.
    it.depth = bottom;
    return it;
}

gen::Scene scene(gen::Theme theme, std::vector<gen::Item> items, int backdrop = 0) {
    gen::Scene s;
    s.theme = theme;
    s.backdrop = backdrop;
    s.items = std::move(items);
    return s;
}

// One scene and the verdict expected for it.
struct BrokenCase {
    const char* name;
    gen::Scene scene;
    bool faulty;
    // Read only when faulty is true; sound cases pass {} to fill the place.
    gen::FaultKind kind;
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class Composition : public testing::TestWithParam<BrokenCase> {};

// Each check finds the fault it is made for in a scene that has it, and a sound scene passes.
TEST_P(Composition, FindsTheFaultOfAScene) {
    const BrokenCase& c = GetParam();
    const auto faults = gen::checkComposition(c.scene);
    // A sound scene reports every fault found, with its text, and returns before front() is
    // reached, which would be undefined on an empty list.
    if (!c.faulty) {
        for (const auto& fault : faults) {
            ADD_FAILURE() << gen::faultName(fault.kind) << ": " << fault.text;
        }
        return;
    }
    // Must be an ASSERT: it ends the test here, so front() is not called on an empty list.
    ASSERT_FALSE(faults.empty());
    // Just the first fault is compared. A scene may raise others as well, but then the order in
    // which the checker lists them decides whether the case passes.
    EXPECT_EQ(faults.front().kind, c.kind) << faults.front().text;
}

using gen::Kind;
using gen::Support;
using gen::Theme;

// Several cases come in pairs that differ in one respect: the pine fails with its bottom at 470,
// in the lake, and passes at 660, on the shore. Distance in depth alone does not excuse an
// overlap: bush and tree lie 120 apart and pass, while two tables also 120 apart are a fault. In
// the scale case the nearer bucket, bottom at 700, has size 40 against 80 for the farther one at
// 420.
INSTANTIATE_TEST_SUITE_P(
    Scenes, Composition,
    testing::Values(
        // The lake of a mountain lake lies between the horizon (370) and about 550.
        BrokenCase{"pine_in_the_lake",
                   scene(Theme::MountainLake, {item(Kind::Pine, 520, 470, 180, Support::Ground)}), true,
                   gen::FaultKind::Support},
        BrokenCase{"pine_on_the_shore",
                   scene(Theme::MountainLake, {item(Kind::Pine, 520, 660, 180, Support::Ground)}),
                   false,
                   {}},
        BrokenCase{"boat_on_the_grass",
                   scene(Theme::MountainLake, {item(Kind::Boat, 520, 680, 80, Support::Water)}), true,
                   gen::FaultKind::Support},
        BrokenCase{"owl_on_the_forest_floor",
                   scene(Theme::Forest, {item(Kind::Owl, 520, 600, 50, Support::Branch)}), true,
                   gen::FaultKind::Support},
        BrokenCase{"owl_in_a_tree",
                   scene(Theme::Forest, {item(Kind::Tree, 520, 560, 200, Support::Ground),
                                         [] {
                                             gen::Item owl = item(Kind::Owl, 520, 440, 50, Support::Branch);
                                             // item() set the depth to 440, which is less than the
                                             // tree's 560; 560.5 places the owl just in front of
                                             // the tree that carries it.
                                             owl.depth = 560.5;
                                             return owl;
                                         }()}),
                   false,
                   {}},
        BrokenCase{"cup_on_the_kitchen_floor",
                   scene(Theme::Kitchen, {item(Kind::Cup, 520, 650, 50, Support::Held)}), true,
                   gen::FaultKind::Support},
        BrokenCase{"cup_on_a_table",
                   scene(Theme::Kitchen, {item(Kind::Table, 520, 660, 130, Support::Ground),
                                          [] {
                                              // The cup's bottom is the table's bottom less its
                                              // size, 660 - 130 = 530, so it rests on the table's
                                              // top edge.
                                              gen::Item cup = item(Kind::Cup, 520, 530, 50, Support::Held);
                                              // Just past the table's depth of 660, for the same
                                              // reason as the owl; the 530 from item() would put
                                              // the cup behind its table.
                                              cup.depth = 660.01;
                                              return cup;
                                          }()}),
                   false,
                   {}},
        BrokenCase{"sun_below_the_horizon",
                   scene(Theme::Garden, {item(Kind::Sun, 520, 600, 100, Support::Sky, 0)}), true,
                   gen::FaultKind::Support},
        BrokenCase{"a_snowman_merged_into_another",
                   scene(Theme::WinterVillage, {item(Kind::Snowman, 500, 640, 100, Support::Ground),
                                                item(Kind::Snowman, 540, 646, 100, Support::Ground)}),
                   true, gen::FaultKind::Overlap},
        BrokenCase{"lamp_posts_touching",
                   scene(Theme::Street, {item(Kind::Lamp, 500, 500, 160, Support::Ground),
                                         item(Kind::Lamp, 550, 500, 160, Support::Ground)}),
                   true, gen::FaultKind::Overlap},
        BrokenCase{"a_table_behind_a_table",
                   scene(Theme::Kitchen, {item(Kind::Table, 500, 560, 130, Support::Ground),
                                          item(Kind::Table, 560, 680, 180, Support::Ground)}),
                   true, gen::FaultKind::Overlap},
        BrokenCase{"a_picture_over_the_curtain",
                   scene(Theme::Bedroom, {item(Kind::Window, 520, 350, 180, Support::Wall, 0),
                                          item(Kind::Picture, 600, 200, 80, Support::Wall, 0)}),
                   true, gen::FaultKind::Overlap},
        BrokenCase{"a_bush_clearly_in_front_of_a_tree",
                   scene(Theme::Garden, {item(Kind::Tree, 520, 520, 200, Support::Ground),
                                         item(Kind::Bush, 560, 640, 70, Support::Ground)}),
                   false,
                   {}},
        BrokenCase{"a_cloud_cut_by_the_top_edge",
                   scene(Theme::Garden, {item(Kind::Cloud, 520, 40, 80, Support::Sky, 0)}), true,
                   gen::FaultKind::EdgeCut},
        BrokenCase{"a_bucket_cut_by_the_side",
                   scene(Theme::Garden, {item(Kind::Bucket, 10, 650, 50, Support::Ground)}), true,
                   gen::FaultKind::EdgeCut},
        BrokenCase{"a_near_bucket_smaller_than_a_far_one",
                   scene(Theme::Garden, {item(Kind::Bucket, 300, 420, 80, Support::Ground),
                                         item(Kind::Bucket, 700, 700, 40, Support::Ground)}),
                   true, gen::FaultKind::Scale}),
    [](const auto& param) { return std::string(param.param.name); });

// What the generator composes passes every check, for every theme and backdrop, easy and hard; the
// edited lower picture of a level passes them as well (all but scale: a resize is a difference).
TEST(Composition, EveryComposedSceneAndItsEditedCopyPass) {
    for (gen::Theme theme : gen::allThemes()) {
        for (int backdrop = 0; backdrop < gen::backdropCount(theme); ++backdrop) {
            // Both ends of the difficulty range and its middle.
            for (double difficulty : {0.0, 0.5, 1.0}) {
                gen::LevelRecipe r;
                r.key = "ClickArea_Pool_1";
                r.theme = theme;
                r.backdrop = backdrop;
                r.difficulty = difficulty;
                r.seed = 11;
                // The seed given to composeScene() moves with the backdrop, 11 for the first, 12
                // for the second and so on, while the recipe's own seed stays at 11.
                for (const auto& fault : gen::checkComposition(gen::composeScene(r, 11 + backdrop))) {
                    // ADD_FAILURE does not stop the test, so one run lists the faults of all
                    // combinations, with the theme, backdrop and difficulty needed to reproduce
                    // them.
                    ADD_FAILURE() << gen::themeName(theme) << " / " << gen::backdropName(theme, backdrop)
                                  << " at " << difficulty << ": " << gen::faultName(fault.kind) << ": "
                                  << fault.text;
                }
            }
        }
    }
    // A separate recipe for the edited copy: one whole level is generated with eight differences,
    // rather than one for each combination above.
    gen::LevelRecipe r;
    r.key = "ClickArea_Pool_1";
    r.theme = gen::Theme::Forest;
    r.differences = 8;
    r.difficulty = 0.8;
    r.seed = 5;
    const gen::GeneratedLevel level = gen::generateLevel(r, det::Settings{});
    // Stops here if generation failed, so that the lower scene is judged only for a level that was
    // really made.
    ASSERT_TRUE(level.files.ok()) << level.files.error;
    // The false argument leaves out the scale check. All other kinds still apply, so an edit must
    // not leave an item without support, overlapping another or cut by the edge.
    EXPECT_TRUE(gen::checkComposition(level.lower, false).empty());
}

} // namespace
