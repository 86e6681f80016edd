/*
 * Checks the generated tutorial level on the data it returns. Each test calls tutorialLevel with
 * default detector settings and asserts files.ok() first, so that an error stops it before the
 * contents are compared. The tests then look at three sides of the result: the sizes and order of
 * the spots, equal bytes from two calls, and the template that is built around picture paths given
 * by the caller.
 */
#include "levelgen/TutorialLevel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

namespace gen = tools::levelgen;
namespace det = tools::detector;

// The tutorial's pair: five fair differences, large but for the second, which the pinch lesson
// points at; the lessons rely on that order (the spots are numbered top to bottom).
TEST(TutorialLevel, HasFiveFairDifferencesWithTheSmallOneSecond) {
    const gen::GeneratedLevel level = gen::tutorialLevel(det::Settings{});
    ASSERT_TRUE(level.files.ok()) << level.files.error;
    ASSERT_EQ(level.files.spots.size(), 5u);
    EXPECT_EQ(level.files.faintOnlyPixels, 0);
    std::vector<int> areas;
    for (const det::Spot& spot : level.files.spots) {
        EXPECT_GE(spot.tap.w, 90);
        EXPECT_GE(spot.tap.h, 90);
        areas.push_back(spot.region.w * spot.region.h);
    }
    // min_element returns the first of equal areas, and subtracting begin() turns it into an
    // index, so 1 means the second spot.
    const auto smallest = std::min_element(areas.begin(), areas.end()) - areas.begin();
    EXPECT_EQ(smallest, 1) << "the pinch lesson's difference is the second one";
    for (size_t i = 0; i < areas.size(); ++i) {
        if (i != 1) {
            // With a second area of 100 by 100, the other spots need at least 30000 square pixels.
            EXPECT_GE(areas[i], 3 * areas[1]) << "difference " << i << " is not clearly larger";
        }
    }
}

TEST(TutorialLevel, IsTheSameOnEveryBuild) {
    const gen::GeneratedLevel first = gen::tutorialLevel(det::Settings{});
    const gen::GeneratedLevel second = gen::tutorialLevel(det::Settings{});
    ASSERT_TRUE(first.files.ok());
    EXPECT_EQ(first.files.upJpeg, second.files.upJpeg);
    EXPECT_EQ(first.files.downJpeg, second.files.downJpeg);
    EXPECT_EQ(first.files.templateJson, second.files.templateJson);
}

TEST(TutorialLevel, ItsBuiltInTemplateReadsThePicturesFromTheResources) {
    const gen::GeneratedLevel level = gen::tutorialLevel(det::Settings{});
    ASSERT_TRUE(level.files.ok());
    const auto document =
        nlohmann::json::parse(gen::builtinTutorialTemplate(level, "t/up.jpg", "t/down.jpg"));
    EXPECT_EQ(document["template"], gen::kTutorialKey);
    EXPECT_EQ(document["type"], "DifferenceClickArea");
    EXPECT_EQ(document["fields"]["sp_Up"], "t/up.jpg");
    EXPECT_EQ(document["fields"]["sp_Down"], "t/down.jpg");
    EXPECT_EQ(document["root"]["children"].size(), 5u);
}

} // namespace
