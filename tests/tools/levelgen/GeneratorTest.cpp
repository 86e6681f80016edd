/*
 * Checks level generation from recipe text to finished files: whole levels, composed scenes,
 * backdrops, the drawn shape of single kinds, and the parsing of recipe books. Whole levels go
 * through generateLevel, while the scene and drawing tests call composeScene and render directly,
 * so they depend on neither the JPEG step nor the detector. The shape tests share one trick: the
 * same item is drawn on two different backdrops, and the pixels that agree are taken as covered by
 * the item. insideOf and sharpestStepInside build on that to look for outlines within a shape, and
 * a control test with a hand-drawn outline shows that this search can fail.
 */
#include "levelgen/Generator.h"
#include "levelgen/Recipe.h"
#include "levelgen/Render.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <ostream>

#include <set>

namespace {

namespace gen = tools::levelgen;
namespace det = tools::detector;

// The key is the same for every recipe, which is fine because each level is generated alone.
// Backdrop comes last so that most callers can leave it at 0.
gen::LevelRecipe recipe(gen::Theme theme, std::uint64_t seed, int differences, double difficulty,
                        int backdrop = 0) {
    gen::LevelRecipe r;
    r.key = "ClickArea_Pool_1";
    r.theme = theme;
    r.backdrop = backdrop;
    r.seed = seed;
    r.differences = differences;
    r.difficulty = difficulty;
    return r;
}

// An aggregate filled by position, so the order of fields matters to the list of cases below.
// Backdrop has a default and stands last, so a case with four values gets backdrop 0.
struct LevelCase {
    const char* name;
    gen::Theme theme;
    int differences;
    double difficulty;
    int backdrop = 0;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.name;
}

class GeneratedLevels : public testing::TestWithParam<LevelCase> {};

// A level is only made when the detector sees exactly the planned differences on the decoded pictures.
TEST_P(GeneratedLevels, HaveExactlyThePlannedDifferencesWithinTheBudget) {
    const LevelCase& c = GetParam();
    const gen::GeneratedLevel level =
        gen::generateLevel(recipe(c.theme, 77, c.differences, c.difficulty, c.backdrop), det::Settings{});
    // Stops here on failure, since the checks below would otherwise loop over the spots of a level
    // that was not made and could pass with nothing checked.
    ASSERT_TRUE(level.files.ok()) << level.files.error;
    EXPECT_EQ(static_cast<int>(level.files.spots.size()), c.differences);
    // The budget is for both pictures together, so one may be larger as long as the other makes up
    // for it.
    EXPECT_LE(level.files.upJpeg.size() + level.files.downJpeg.size(), det::kLevelPictureBudget);
    for (const det::Spot& spot : level.files.spots) {
        EXPECT_GE(spot.tap.w, 90);
        EXPECT_GE(spot.tap.h, 90);
        EXPECT_GE(spot.tap.x, 0);
        // With the minimum width of 90, a tap area can start at x = 950 at most, because 950 + 90
        // reaches the right edge of the 1040 by 740 picture.
        EXPECT_LE(spot.tap.right(), 1040);
        EXPECT_LE(spot.tap.bottom(), 740);
    }
    // Starting j at i + 1 visits each pair once and never compares a spot with itself.
    for (size_t i = 0; i < level.files.spots.size(); ++i) {
        for (size_t j = i + 1; j < level.files.spots.size(); ++j) {
            const det::Rect& a = level.files.spots[i].tap;
            const det::Rect& b = level.files.spots[j].tap;
            // Of the four signed distances, the largest tells how far apart the boxes are on their
            // better separated axis; it is negative when they overlap. If a spans x 100 to 190 and
            // b spans 215 to 305 on the same rows of height 90, the values are -205, 25, -90 and
            // -90, so the gap is 25 and passes. A gap of 20 on one axis is enough, however much
            // the boxes share on the other.
            const int gap = std::max(std::max(a.x - b.right(), b.x - a.right()),
                                     std::max(a.y - b.bottom(), b.y - a.bottom()));
            EXPECT_GE(gap, 20) << i << " and " << j;
        }
    }
}

// The cases run from 5 to 12 differences and from difficulty 0 to 1, and the optional fifth value
// picks another backdrop. The lambda turns the name into part of the test name, so GoogleTest
// needs it to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Themes, GeneratedLevels,
                         testing::Values(LevelCase{"garden_easy", gen::Theme::Garden, 5, 0.0},
                                         LevelCase{"street", gen::Theme::Street, 7, 0.3},
                                         LevelCase{"beach", gen::Theme::Beach, 6, 0.5},
                                         LevelCase{"kitchen_hard", gen::Theme::Kitchen, 12, 0.9},
                                         LevelCase{"space_hard", gen::Theme::Space, 11, 1.0},
                                         LevelCase{"underwater", gen::Theme::Underwater, 8, 0.6},
                                         LevelCase{"forest", gen::Theme::Forest, 9, 0.7},
                                         LevelCase{"farm_dusk", gen::Theme::Farm, 7, 0.4, 1},
                                         LevelCase{"bedroom_night", gen::Theme::Bedroom, 6, 0.5, 1},
                                         LevelCase{"market_evening", gen::Theme::Market, 10, 0.9, 2},
                                         LevelCase{"winter_village_night", gen::Theme::WinterVillage, 8, 0.6,
                                                   1},
                                         LevelCase{"harbour_fog", gen::Theme::Harbour, 9, 0.8, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Generator, SameRecipeGivesTheSameBytes) {
    const auto r = recipe(gen::Theme::Beach, 4242, 6, 0.4);
    const gen::GeneratedLevel first = gen::generateLevel(r, det::Settings{});
    const gen::GeneratedLevel second = gen::generateLevel(r, det::Settings{});
    // Comes before the comparisons because two failed runs could also agree, by both giving no
    // bytes.
    ASSERT_TRUE(first.files.ok()) << first.files.error;
    EXPECT_EQ(first.files.upJpeg, second.files.upJpeg);
    EXPECT_EQ(first.files.downJpeg, second.files.downJpeg);
    EXPECT_EQ(first.files.templateJson, second.files.templateJson);
}

// The recipes differ in nothing but the seed, so any difference between the pictures has to come
// from it.
TEST(Generator, OtherSeedsGiveOtherPictures) {
    const gen::GeneratedLevel a = gen::generateLevel(recipe(gen::Theme::Garden, 1, 5, 0.2), det::Settings{});
    const gen::GeneratedLevel b = gen::generateLevel(recipe(gen::Theme::Garden, 2, 5, 0.2), det::Settings{});
    ASSERT_TRUE(a.files.ok() && b.files.ok());
    EXPECT_NE(a.files.upJpeg, b.files.upJpeg);
}

TEST(Generator, HarderLevelsHoldMoreAndSmallerObjects) {
    // Theme and seed are the same for both scenes, which leaves difficulty as the only cause of a
    // change in number or size of items.
    const gen::Scene easy = gen::composeScene(recipe(gen::Theme::Garden, 9, 5, 0.0), 9);
    const gen::Scene hard = gen::composeScene(recipe(gen::Theme::Garden, 9, 5, 1.0), 9);
    // The comparison is strict, so an easy scene of 30 items asks for at least 46 in the hard one.
    EXPECT_GT(hard.items.size(), easy.items.size() + 15);
    const auto meanSize = [](const gen::Scene& s) {
        double total = 0;
        for (const auto& item : s.items) {
            total += item.size;
        }
        // An empty scene gives 0.0 / 0, which is NaN; any comparison with NaN is false, so the
        // size check then fails instead of passing by accident.
        return total / static_cast<double>(s.items.size());
    };
    EXPECT_LT(meanSize(hard), meanSize(easy));
}

TEST(Render, EveryThemeDrawsAFullPictureOnEachBackdrop) {
    for (gen::Theme theme : gen::allThemes()) {
        for (int backdrop = 0; backdrop < gen::backdropCount(theme); ++backdrop) {
            const det::Image image = gen::render(gen::composeScene(recipe(theme, 5, 5, 0.5, backdrop), 5));
            ASSERT_EQ(image.width, 1040);
            ASSERT_EQ(image.height, 740);
            std::set<std::uint32_t> colours;
            // Samples one pixel in 97 to keep the run over all themes short. The step is a
            // multiple of 3, so i stays on a red byte, and 97 does not divide the width of 1040,
            // so the samples drift across the columns from row to row instead of staying in a few
            // of them.
            for (size_t i = 0; i < image.rgb.size(); i += 3 * 97) {
                // Packs the three channels into one number so that the set counts whole colours:
                // 200, 100, 50 becomes 0xC86432.
                colours.insert((image.rgb[i] << 16) | (image.rgb[i + 1] << 8) | image.rgb[i + 2]);
            }
            EXPECT_GT(colours.size(), 200u)
                << gen::themeName(theme) << " / " << gen::backdropName(theme, backdrop) << " looks empty";
        }
    }
}

TEST(Themes, FifteenOrMoreEachWithThreeBackdropsAndTwelveKinds) {
    EXPECT_GE(gen::allThemes().size(), 15u);
    std::set<std::string> names;
    for (gen::Theme theme : gen::allThemes()) {
        EXPECT_GE(gen::backdropCount(theme), 3) << gen::themeName(theme);
        EXPECT_GE(gen::kindsOf(theme).size(), 12u) << gen::themeName(theme);
        // Starts as the enumerator with value 0, which may itself be a theme, so the return value
        // of parseTheme is checked as well as the result.
        gen::Theme parsed{};
        EXPECT_TRUE(gen::parseTheme(gen::themeName(theme), parsed));
        EXPECT_EQ(parsed, theme);
        names.insert(gen::themeName(theme));
    }
    // The set drops repeats, so equal sizes mean that no two themes share a name.
    EXPECT_EQ(names.size(), gen::allThemes().size());
}

TEST(Themes, BackdropsOfATimeOfDayOrSeasonLookApart) {
    for (gen::Theme theme : gen::allThemes()) {
        std::vector<det::Image> pictures;
        for (int backdrop = 0; backdrop < gen::backdropCount(theme); ++backdrop) {
            gen::Scene scene = gen::composeScene(recipe(theme, 3, 5, 0.2, backdrop), 3);
            // Without its items the scene shows the backdrop alone; otherwise differences between
            // items could hide two backdrops that look alike.
            scene.items.clear();
            pictures.push_back(gen::render(scene));
        }
        for (size_t a = 0; a < pictures.size(); ++a) {
            for (size_t b = a + 1; b < pictures.size(); ++b) {
                long total = 0;
                for (size_t i = 0; i < pictures[a].rgb.size(); i += 3 * 31) {
                    // The size of picture a bounds the reads from picture b, so both must have the
                    // same dimensions. The bytes are promoted to int before the subtraction, so a
                    // negative difference is not lost.
                    total += std::abs(pictures[a].rgb[i] - pictures[b].rgb[i]) +
                             std::abs(pictures[a].rgb[i + 1] - pictures[b].rgb[i + 1]) +
                             std::abs(pictures[a].rgb[i + 2] - pictures[b].rgb[i + 2]);
                }
                // Divides by the number of samples and then by 3 for the channels, giving a mean
                // step per channel on the 0 to 255 scale. Channel differences averaging 6, 9 and
                // 12 give 9, which is just enough.
                const double mean = static_cast<double>(total) / (pictures[a].rgb.size() / (3 * 31)) / 3;
                EXPECT_GT(mean, 8) << gen::themeName(theme) << ": backdrops " << a << " and " << b;
            }
        }
    }
}

// Where an item drawn on two different backdrops gives the same pixels, it covers the backdrop; the
// pixels whose whole neighbourhood is covered are the inside of its shape.
std::vector<bool> insideOf(const det::Image& a, const det::Image& b, int margin) {
    // One flag per pixel in row order, indexed as y * width + x. Picture b is read at the
    // coordinates of a, so it must be at least as large. Backdrop pixels that happen to agree are
    // flagged too, which is why the two backdrops should differ widely.
    std::vector<bool> same(static_cast<size_t>(a.width) * a.height);
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            same[static_cast<size_t>(y) * a.width + x] =
                std::equal(a.pixel(x, y), a.pixel(x, y) + 3, b.pixel(x, y));
        }
    }
    // Pixels closer to the picture's edge than the margin stay false, because the loops below skip
    // them to keep the window within the picture.
    std::vector<bool> inside(same.size(), false);
    for (int y = margin; y < a.height - margin; ++y) {
        for (int x = margin; x < a.width - margin; ++x) {
            // With a margin of 3 the window is 7 by 7, and one differing pixel in it is enough to
            // reject the centre. A covered strip 10 pixels wide keeps 4. This cuts away the rim of
            // the shape, so an outer outline no wider than the margin is not mistaken for an inner
            // one. Both loops stop at the first mismatch.
            bool all = true;
            for (int dy = -margin; dy <= margin && all; ++dy) {
                for (int dx = -margin; dx <= margin && all; ++dx) {
                    all = same[static_cast<size_t>(y + dy) * a.width + x + dx];
                }
            }
            inside[static_cast<size_t>(y) * a.width + x] = all;
        }
    }
    return inside;
}

// The largest colour step between neighbouring pixels inside the shape, within the box (fractions of the
// picture): smooth shading steps by a few levels, an outline by far more.
int sharpestStepInside(const det::Image& picture, const std::vector<bool>& inside, double x0, double y0,
                       double x1, double y1) {
    // Stays 0 when the box holds no pair of inside pixels, so a caller expecting a small result
    // must check separately that a shape was found.
    int sharpest = 0;
    // Stopping one row and one column short keeps the lower and right neighbours within the box,
    // and so within the picture when the fraction is 1.
    for (int y = static_cast<int>(y0 * picture.height); y < static_cast<int>(y1 * picture.height) - 1; ++y) {
        for (int x = static_cast<int>(x0 * picture.width); x < static_cast<int>(x1 * picture.width) - 1;
             ++x) {
            const size_t i = static_cast<size_t>(y) * picture.width + x;
            // Looking only right and down still meets each neighbouring pair once, since the left
            // and upper neighbours have already been compared from their own side.
            for (const size_t j : {i + 1, i + static_cast<size_t>(picture.width)}) {
                if (!inside[i] || !inside[j]) {
                    continue;
                }
                const std::uint8_t* p = picture.rgb.data() + i * 3;
                const std::uint8_t* q = picture.rgb.data() + j * 3;
                for (int c = 0; c < 3; ++c) {
                    // Takes the largest step of a single channel, not the sum. From 100, 180, 90
                    // to 30, 60, 30 the steps are 70, 120 and 60, and the result is 120.
                    sharpest = std::max(sharpest, std::abs(p[c] - q[c]));
                }
            }
        }
    }
    return sharpest;
}

struct CompoundCase {
    const char* name;
    gen::Kind kind;
    // The part of the picture made of the one united shape (other parts have outlines of their own).
    double x0, y0, x1, y1;
};

void PrintTo(const CompoundCase& c, std::ostream* out) {
    *out << c.name;
}

class CompoundShapes : public testing::TestWithParam<CompoundCase> {};

// Builds the scene by hand instead of composing it, so no other item can cover the shape.
// Everything except the theme is fixed, so two calls with the same kind differ only in what lies
// behind the item. x = 520 is the middle of the 1040-pixel width.
det::Image drawAlone(gen::Kind kind, gen::Theme theme) {
    gen::Scene scene;
    scene.theme = theme;
    gen::Item item;
    item.kind = kind;
    item.size = 500;
    item.x = 520;
    item.bottom = 620;
    item.main = {0.4, 0.7, 0.35};
    item.accent = {0.9, 0.3, 0.3};
    item.detail = false;
    scene.items.push_back(item);
    return gen::render(scene);
}

// Clouds, bushes, tree crowns and the other shapes built of overlapping parts show one outline around
// the whole and none inside: drawn on two backdrops, the inside of the shape has no sharp step.
TEST_P(CompoundShapes, ShowNoOutlineInside) {
    const CompoundCase& c = GetParam();
    const det::Image onSpace = drawAlone(c.kind, gen::Theme::Space);
    const det::Image inKitchen = drawAlone(c.kind, gen::Theme::Kitchen);
    const auto inside = insideOf(onSpace, inKitchen, 3);
    // Guards the next check, which would pass with a step of 0 if nothing counted as inside. The
    // count covers the whole picture, not only the box of the case.
    EXPECT_GT(std::count(inside.begin(), inside.end(), true), 4000) << "the shape was not found";
    EXPECT_LE(sharpestStepInside(onSpace, inside, c.x0, c.y0, c.x1, c.y1), 12);
}

// The fractions become pixels in sharpestStepInside: teddy_body starts at row 458 (0.62 * 740) and
// ends near row 635, over the full width. A box of 0, 0, 1, 1 searches the whole picture.
INSTANTIATE_TEST_SUITE_P(Kinds, CompoundShapes,
                         testing::Values(CompoundCase{"cloud", gen::Kind::Cloud, 0, 0, 1, 1},
                                         CompoundCase{"bush", gen::Kind::Bush, 0, 0, 1, 1},
                                         CompoundCase{"tree_crown", gen::Kind::Tree, 0, 0, 1, 0.45},
                                         CompoundCase{"cactus", gen::Kind::Cactus, 0, 0, 1, 1},
                                         CompoundCase{"snowman_body", gen::Kind::Snowman, 0, 0.7, 1, 1},
                                         CompoundCase{"sheep_fleece", gen::Kind::Sheep, 0, 0.3, 0.52, 0.62},
                                         CompoundCase{"teddy_body", gen::Kind::Teddy, 0, 0.62, 1, 0.86}),
                         [](const auto& param) { return std::string(param.param.name); });

// Every kind fills the box the generator plans with (its size and aspect), so that tap areas, overlap
// and edit checks see what is really drawn: nothing far outside the box, and the drawing spans most
// of its width and height.
TEST(Kinds, DrawWithinTheirBoxAndFillIt) {
    // Walks the enumeration by number, so it relies on the kinds having consecutive values from 0
    // and on kLastKind being the highest. A kind placed after kLastKind would not be tested.
    for (int k = 0; k <= static_cast<int>(gen::kLastKind); ++k) {
        const auto kind = static_cast<gen::Kind>(k);
        gen::Item probe;
        probe.kind = kind;
        probe.size = kind == gen::Kind::Shelf ? 40 : 240;
        probe.x = 520;
        probe.bottom = 370 + probe.size / 2;
        const gen::Box box = gen::boxOf(probe);
        // Shrinks kinds too wide for the picture: a box 1500 wide at size 240 leads to size 160.
        // The bottom keeps the value computed from the first size, and the box is computed again
        // below because this one no longer fits the probe.
        if (box.w > 1000) {
            probe.size *= 1000 / box.w;
        }
        const auto draw = [&](gen::Theme theme) {
            gen::Scene scene;
            scene.theme = theme;
            gen::Item item = probe;
            item.main = {0.4, 0.7, 0.35};
            item.accent = {0.9, 0.3, 0.3};
            scene.items.push_back(item);
            return gen::render(scene);
        };
        const det::Image a = draw(gen::Theme::Space);
        const det::Image b = draw(gen::Theme::Kitchen);
        const gen::Box planned = gen::boxOf(probe);
        // The limits start inverted so that the first matching pixel sets all four. If nothing
        // matches, the width comes out as -1 - 1040 = -1041, which fails the span check further
        // down.
        int minX = a.width, maxX = -1, minY = a.height, maxY = -1;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                if (std::equal(a.pixel(x, y), a.pixel(x, y) + 3, b.pixel(x, y))) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
        }
        const char* name = gen::kindInfo(kind).name;
        // The tolerance grows with the box, plus 6 pixels so that small boxes get some room too: a
        // box 240 wide may be overdrawn by 34.8 pixels on each side.
        const double slackX = 0.12 * planned.w + 6;
        const double slackY = 0.12 * planned.h + 6;
        EXPECT_GE(minX, planned.x - slackX) << name;
        EXPECT_LE(maxX, planned.x + planned.w + slackX) << name;
        EXPECT_GE(minY, planned.y - slackY) << name;
        EXPECT_LE(maxY, planned.y + planned.h + slackY) << name;
        // Bubbles and comet tails are see-through: only their rims and heads cover the backdrop.
        if (kind != gen::Kind::Bubble && kind != gen::Kind::Comet) {
            // The lower limit catches drawings much smaller than planned: in a box 240 wide the
            // covered pixels must span at least 144.
            EXPECT_GE(maxX - minX, 0.6 * planned.w) << name;
            EXPECT_GE(maxY - minY, 0.6 * planned.h) << name;
        }
    }
}

// The check above finds an inner outline where there is one: two discs filled and outlined one by one.
TEST(CompoundShapes, TheCheckSeesAnOutlineDrawnInside) {
    const auto drawPair = [](double r, double g, double b) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1040, 740);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_paint(cr);
        // The discs reach from x = 290 to 590 and from 450 to 750. The second is filled over the
        // first, so its left outline ends up inside the joined shape, which is the fault the check
        // has to find.
        for (double x : {440.0, 600.0}) {
            cairo_arc(cr, x, 370, 150, 0, 6.283);
            cairo_set_source_rgb(cr, 0.4, 0.7, 0.35);
            // Keeps the path so that the stroke can follow the same circle. The stroke then clears
            // it; with a path left over, the next arc would be joined to it by a line.
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.1, 0.2, 0.1);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        // Cairo needs pending drawing flushed before the pixels are read directly. The data
        // pointer belongs to the surface, so the surface may be destroyed only after the
        // conversion.
        cairo_surface_flush(surface);
        det::Image image = det::fromCairoData(cairo_image_surface_get_data(surface), 1040, 740,
                                              cairo_image_surface_get_stride(surface));
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        return image;
    };
    const det::Image a = drawPair(0.1, 0.1, 0.3);
    const det::Image b = drawPair(0.9, 0.8, 0.6);
    // Fill and outline differ most in green, by 0.5 or about 128 levels. Antialiasing can spread
    // that over neighbouring pixels, so the limit of 40 leaves room yet stays well above the 12
    // allowed for the real shapes.
    EXPECT_GT(sharpestStepInside(a, insideOf(a, b, 3), 0, 0, 1, 1), 40);
}

struct RecipeCase {
    const char* name;
    const char* text;
    const char* error; // empty: accepted
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RecipeCase& c, std::ostream* out) {
    *out << c.name;
}

class Recipes : public testing::TestWithParam<RecipeCase> {};

TEST_P(Recipes, AreCheckedBeforeAnythingIsDrawn) {
    const RecipeCase& c = GetParam();
    const gen::RecipeBook book = gen::parseRecipes(c.text, "/recipes");
    if (std::string(c.error).empty()) {
        EXPECT_TRUE(book.ok()) << book.error;
        EXPECT_EQ(book.levels.size(), 1u);
    } else {
        // Looks for a fragment, so the message may also carry details such as the key without
        // breaking the test.
        EXPECT_NE(book.error.find(c.error), std::string::npos) << book.error;
    }
}

// The limits are tried just outside their range: backdrop 3 where 0..2 is allowed, and 13
// differences where 12 is the most. A negative seed gives the same message as missing fields. An
// entry with up and down pictures needs no theme or seed, and its paths may enter a subfolder but
// not leave the recipe folder; giving only one of the two is refused with the same message as a
// bad path.
INSTANTIATE_TEST_SUITE_P(
    Files, Recipes,
    testing::Values(
        RecipeCase{
            "valid",
            R"({"levels":[{"key":"ClickArea_Stage_1","theme":"garden","seed":1,"differences":5,"difficulty":0}]})",
            ""},
        RecipeCase{
            "with_backdrop",
            R"({"levels":[{"key":"A","theme":"winter_village","backdrop":2,"seed":1,"differences":5,"difficulty":0}]})",
            ""},
        RecipeCase{
            "backdrop_beyond_the_theme",
            R"({"levels":[{"key":"A","theme":"farm","backdrop":3,"seed":1,"differences":5,"difficulty":0}]})",
            "backdrop must be 0..2"},
        RecipeCase{"not_json", "{levels: oops", "not a JSON object"},
        RecipeCase{"unknown_theme",
                   R"({"levels":[{"key":"A","theme":"moon","seed":1,"differences":5,"difficulty":0}]})",
                   "unknown theme"},
        RecipeCase{
            "path_in_key",
            R"({"levels":[{"key":"../../etc/x","theme":"garden","seed":1,"differences":5,"difficulty":0}]})",
            "not a plain name"},
        RecipeCase{
            "duplicate_key",
            R"({"levels":[{"key":"A","theme":"garden","seed":1,"differences":5,"difficulty":0},{"key":"A","theme":"beach","seed":2,"differences":5,"difficulty":0}]})",
            "appears twice"},
        RecipeCase{"too_many_differences",
                   R"({"levels":[{"key":"A","theme":"garden","seed":1,"differences":13,"difficulty":0}]})",
                   "1..12"},
        RecipeCase{"negative_seed",
                   R"({"levels":[{"key":"A","theme":"garden","seed":-1,"differences":5,"difficulty":0}]})",
                   "needs theme"},
        RecipeCase{"missing_field", R"({"levels":[{"key":"A","theme":"garden","seed":1}]})", "needs theme"},
        RecipeCase{"authored_pair", R"({"levels":[{"key":"A","up":"art/a_up.png","down":"art/a_down.png"}]})",
                   ""},
        RecipeCase{"authored_pair_leaving_the_folder",
                   R"({"levels":[{"key":"A","up":"../a_up.png","down":"a.png"}]})",
                   "inside the recipe folder"},
        RecipeCase{"authored_pair_absolute", R"({"levels":[{"key":"A","up":"/etc/a.png","down":"a.png"}]})",
                   "inside the recipe folder"},
        RecipeCase{"authored_pair_half", R"({"levels":[{"key":"A","up":"a.png"}]})",
                   "inside the recipe folder"}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
