#include "levelgen/Difficulty.h"
#include "levelgen/Generator.h"
#include "levelgen/Report.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

namespace gen = tools::levelgen;
namespace det = tools::detector;

// A grey picture, optionally striped (a busy background), with a square of another colour.
det::Image picture(int stripes, int square, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    det::Image image;
    image.width = 400;
    image.height = 400;
    image.rgb.assign(400 * 400 * 3, 150);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            std::uint8_t* p = image.rgb.data() + (static_cast<size_t>(y) * 400 + x) * 3;
            if (stripes > 0 && (x / stripes) % 2 == 0) {
                p[0] = p[1] = p[2] = 60;
            }
            if (std::abs(x - 200) < square / 2 && std::abs(y - 200) < square / 2) {
                p[0] = r, p[1] = g, p[2] = b;
            }
        }
    }
    return image;
}

det::Spot spotOf(int square) {
    det::Spot spot;
    spot.region = {200 - square / 2, 200 - square / 2, square, square};
    spot.tap = spot.region;
    spot.pixels = square * square;
    return spot;
}

gen::DifferenceMeasure measure(int stripes, int square, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return gen::measureDifference(picture(stripes, 0, 0, 0, 0), picture(stripes, square, r, g, b),
                                  spotOf(square));
}

// The three features move the score the way change blindness does: a larger change, a stronger
// colour change and a calmer background each make a difference easier to find.
TEST(Difficulty, LargerStrongerAndCalmerChangesAreEasier) {
    const auto base = measure(0, 40, 230, 60, 50);
    EXPECT_LT(measure(0, 120, 230, 60, 50).score, base.score) << "a larger change";
    EXPECT_LT(base.score, measure(0, 40, 175, 140, 135).score) << "a weaker colour change";
    EXPECT_LT(base.score, measure(4, 40, 230, 60, 50).score) << "a busier background";
    EXPECT_GT(base.deltaE, 20); // red on grey, in the vision that sees it least
    EXPECT_EQ(base.pixels, 1600);
    EXPECT_GT(measure(4, 40, 230, 60, 50).clutter, base.clutter + 0.2);
}

TEST(Difficulty, TheLevelScoreFollowsItsHardestDifference) {
    gen::DifferenceMeasure easy;
    easy.score = 0.2;
    gen::DifferenceMeasure hard;
    hard.score = 0.8;
    EXPECT_LT(gen::levelScore({easy, easy, easy, easy, easy}),
              gen::levelScore({easy, easy, easy, easy, hard}));
    EXPECT_DOUBLE_EQ(gen::levelScore({}), 0);
}

gen::LevelSummary summary(const std::string& key, bool main, int number, double score) {
    gen::LevelSummary s;
    s.key = key;
    s.main = main;
    s.number = number;
    s.score = score;
    s.weakest = "moved crate 0.70";
    s.strongest = "added bird 0.30";
    return s;
}

// An early level harder than the middle of the last quarter breaks the rise; a rising run passes.
TEST(Report, TheRiseCheckFindsAnEarlyHardLevel) {
    std::vector<gen::LevelSummary> run;
    for (int i = 1; i <= 40; ++i) {
        run.push_back(summary("ClickArea_Stage_" + std::to_string(i), true, i, 0.3 + 0.01 * i));
    }
    run.push_back(summary("ClickArea_Pool_1", false, 1, 0.95)); // the pool is not the run
    EXPECT_EQ(gen::checkRise(run), "");
    run[4].score = 0.69;
    EXPECT_NE(gen::checkRise(run).find("ClickArea_Stage_5"), std::string::npos);
}

TEST(Report, ListsEveryLevelWithItsScoreAndDifferencesMainRunFirst) {
    const std::string text = gen::levelReport({summary("ClickArea_Pool_2", false, 2, 0.5),
                                               summary("ClickArea_Stage_10", true, 10, 0.45),
                                               summary("ClickArea_Stage_9", true, 9, 0.4)});
    const size_t nine = text.find("ClickArea_Stage_9\t");
    const size_t ten = text.find("ClickArea_Stage_10\t");
    const size_t pool = text.find("ClickArea_Pool_2\t");
    ASSERT_NE(nine, std::string::npos);
    EXPECT_LT(nine, ten);
    EXPECT_LT(ten, pool);
    EXPECT_NE(text.find("0.400\tmoved crate 0.70\tadded bird 0.30"), std::string::npos) << text;
}

// A made level records each difference in its template: its tap area, a nameable kind and thing,
// and its measured difficulty; the level's score is made of them.
TEST(Generator, TemplateNamesEveryDifference) {
    gen::LevelRecipe r;
    r.key = "ClickArea_Stage_7";
    r.theme = gen::Theme::Street;
    r.differences = 8;
    r.difficulty = 0.6;
    r.seed = 21;
    const gen::GeneratedLevel level = gen::generateLevel(r, det::Settings{});
    ASSERT_TRUE(level.files.ok()) << level.files.error;
    const auto doc = nlohmann::json::parse(level.files.templateJson);
    ASSERT_EQ(doc["differences"].size(), 8u);
    const std::set<std::string> kinds = {"removed", "added",   "recoloured", "moved",
                                         "resized", "flipped", "detail",     "on top"};
    std::vector<gen::DifferenceMeasure> measures;
    for (size_t i = 0; i < 8; ++i) {
        const auto& d = doc["differences"][i];
        EXPECT_EQ(d["clicker"], "Clicker_" + std::to_string(i));
        EXPECT_TRUE(kinds.count(d["kind"].get<std::string>())) << d.dump();
        EXPECT_FALSE(d["thing"].get<std::string>().empty());
        EXPECT_EQ(d["kind"], gen::editName(level.differences[i].kind));
        measures.push_back(level.differences[i].measure);
    }
    EXPECT_DOUBLE_EQ(level.score, gen::levelScore(measures));
}

} // namespace
