#include "levelgen/Generator.h"
#include "levelgen/Recipe.h"
#include "levelgen/Render.h"

#include <gtest/gtest.h>

#include <ostream>

#include <set>

namespace {

namespace gen = tools::levelgen;
namespace det = tools::detector;

gen::LevelRecipe recipe(gen::Theme theme, std::uint64_t seed, int differences, double difficulty) {
    gen::LevelRecipe r;
    r.key = "ClickArea_Pool_1";
    r.theme = theme;
    r.seed = seed;
    r.differences = differences;
    r.difficulty = difficulty;
    return r;
}

struct LevelCase {
    const char* name;
    gen::Theme theme;
    int differences;
    double difficulty;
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
        gen::generateLevel(recipe(c.theme, 77, c.differences, c.difficulty), det::Settings{});
    ASSERT_TRUE(level.files.ok()) << level.files.error;
    EXPECT_EQ(static_cast<int>(level.files.spots.size()), c.differences);
    EXPECT_LE(level.files.upJpeg.size() + level.files.downJpeg.size(), det::kLevelPictureBudget);
    for (const det::Spot& spot : level.files.spots) {
        EXPECT_GE(spot.tap.w, 90);
        EXPECT_GE(spot.tap.h, 90);
        EXPECT_GE(spot.tap.x, 0);
        EXPECT_LE(spot.tap.right(), 1040);
        EXPECT_LE(spot.tap.bottom(), 740);
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, GeneratedLevels,
                         testing::Values(LevelCase{"garden_easy", gen::Theme::Garden, 5, 0.0},
                                         LevelCase{"street", gen::Theme::Street, 7, 0.3},
                                         LevelCase{"beach", gen::Theme::Beach, 6, 0.5},
                                         LevelCase{"kitchen_hard", gen::Theme::Kitchen, 12, 0.9},
                                         LevelCase{"space_hard", gen::Theme::Space, 11, 1.0},
                                         LevelCase{"underwater", gen::Theme::Underwater, 8, 0.6},
                                         LevelCase{"forest", gen::Theme::Forest, 9, 0.7}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Generator, SameRecipeGivesTheSameBytes) {
    const auto r = recipe(gen::Theme::Beach, 4242, 6, 0.4);
    const gen::GeneratedLevel first = gen::generateLevel(r, det::Settings{});
    const gen::GeneratedLevel second = gen::generateLevel(r, det::Settings{});
    ASSERT_TRUE(first.files.ok()) << first.files.error;
    EXPECT_EQ(first.files.upJpeg, second.files.upJpeg);
    EXPECT_EQ(first.files.downJpeg, second.files.downJpeg);
    EXPECT_EQ(first.files.templateJson, second.files.templateJson);
}

TEST(Generator, OtherSeedsGiveOtherPictures) {
    const gen::GeneratedLevel a = gen::generateLevel(recipe(gen::Theme::Garden, 1, 5, 0.2), det::Settings{});
    const gen::GeneratedLevel b = gen::generateLevel(recipe(gen::Theme::Garden, 2, 5, 0.2), det::Settings{});
    ASSERT_TRUE(a.files.ok() && b.files.ok());
    EXPECT_NE(a.files.upJpeg, b.files.upJpeg);
}

TEST(Generator, HarderLevelsHoldMoreAndSmallerObjects) {
    const gen::Scene easy = gen::composeScene(recipe(gen::Theme::Garden, 9, 5, 0.0), 9);
    const gen::Scene hard = gen::composeScene(recipe(gen::Theme::Garden, 9, 5, 1.0), 9);
    EXPECT_GT(hard.items.size(), easy.items.size() + 15);
    const auto meanSize = [](const gen::Scene& s) {
        double total = 0;
        for (const auto& item : s.items) {
            total += item.size;
        }
        return total / static_cast<double>(s.items.size());
    };
    EXPECT_LT(meanSize(hard), meanSize(easy));
}

TEST(Render, EveryThemeDrawsAFullPicture) {
    for (gen::Theme theme : {gen::Theme::Garden, gen::Theme::Street, gen::Theme::Beach, gen::Theme::Kitchen,
                             gen::Theme::Space, gen::Theme::Underwater, gen::Theme::Forest}) {
        const det::Image image = gen::render(gen::composeScene(recipe(theme, 5, 5, 0.5), 5));
        ASSERT_EQ(image.width, 1040);
        ASSERT_EQ(image.height, 740);
        std::set<std::uint32_t> colours;
        for (size_t i = 0; i < image.rgb.size(); i += 3 * 97) {
            colours.insert((image.rgb[i] << 16) | (image.rgb[i + 1] << 8) | image.rgb[i + 2]);
        }
        EXPECT_GT(colours.size(), 200u) << gen::themeName(theme) << " looks empty";
    }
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
        EXPECT_NE(book.error.find(c.error), std::string::npos) << book.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, Recipes,
    testing::Values(
        RecipeCase{
            "valid",
            R"({"levels":[{"key":"ClickArea_Stage_1","theme":"garden","seed":1,"differences":5,"difficulty":0}]})",
            ""},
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
