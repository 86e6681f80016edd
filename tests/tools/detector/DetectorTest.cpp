#include "detector/Detector.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

namespace det = tools::detector;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

det::Image blankPicture(int width = kWidth, int height = kHeight) {
    det::Image image;
    image.width = width;
    image.height = height;
    image.rgb.assign(static_cast<size_t>(width) * height * 3, 200);
    return image;
}

void paintBox(det::Image& image, int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (int py = y; py < y + h; ++py) {
        for (int px = x; px < x + w; ++px) {
            std::uint8_t* p = image.rgb.data() + (static_cast<size_t>(py) * image.width + px) * 3;
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
}

struct Box {
    int x, y, w, h;
    std::uint8_t shift; // how far the lower picture's colour moves from the upper one
};

struct PairCase {
    const char* name;
    std::vector<Box> changes;
    size_t expectedSpots;
    const char* refusal; // empty: accepted
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PairCase& c, std::ostream* out) {
    *out << c.name;
}

class DetectorPairs : public testing::TestWithParam<PairCase> {};

TEST_P(DetectorPairs, FindsTheChangedPlacesOrRefuses) {
    const PairCase& c = GetParam();
    det::Image up = blankPicture();
    det::Image down = blankPicture();
    for (const Box& box : c.changes) {
        paintBox(down, box.x, box.y, box.w, box.h, static_cast<std::uint8_t>(200 - box.shift), 200,
                 static_cast<std::uint8_t>(200 - box.shift));
    }
    det::Settings settings;
    settings.maxCount = 4;
    const det::Detection result = det::detect(up, down, settings);
    EXPECT_EQ(result.spots.size(), c.expectedSpots);
    if (std::string(c.refusal).empty()) {
        EXPECT_TRUE(result.ok()) << result.error;
        for (const Box& box : c.changes) {
            const bool covered =
                std::any_of(result.spots.begin(), result.spots.end(), [&](const det::Spot& s) {
                    return s.tap.contains(box.x, box.y) &&
                           s.tap.contains(box.x + box.w - 1, box.y + box.h - 1);
                });
            EXPECT_TRUE(covered) << "change at " << box.x << "," << box.y << " is outside every tap area";
        }
    } else {
        EXPECT_NE(result.error.find(c.refusal), std::string::npos) << result.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, DetectorPairs,
    testing::Values(
        PairCase{
            "three_apart", {{20, 20, 30, 30, 120}, {200, 40, 20, 40, 120}, {300, 200, 40, 30, 120}}, 3, ""},
        PairCase{"one_change", {{150, 100, 25, 25, 90}}, 1, ""},
        // Two boxes 5 px apart lie within the growth radius and are one difference.
        PairCase{"near_boxes_join", {{100, 100, 20, 20, 120}, {125, 100, 20, 20, 120}}, 1, ""},
        PairCase{"below_tolerance_is_no_change", {{100, 100, 30, 30, 30}}, 0, "too few differences"},
        PairCase{"identical", {}, 0, "too few differences"},
        PairCase{"too_small", {{100, 100, 6, 6, 120}}, 1, "too small"},
        PairCase{"too_large", {{0, 0, 300, 200, 120}}, 1, "too large"},
        PairCase{"too_many",
                 {{10, 10, 20, 20, 120},
                  {150, 10, 20, 20, 120},
                  {300, 10, 20, 20, 120},
                  {10, 200, 20, 20, 120},
                  {300, 200, 20, 20, 120}},
                 5,
                 "too many"},
        // 40 px apart: separate regions, but their 90 px tap areas overlap.
        PairCase{"too_close", {{100, 100, 20, 20, 120}, {160, 100, 20, 20, 120}}, 2, "too close"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Detector, TapAreaIsAtLeastAFingerWideAndStaysInsideThePicture) {
    det::Image up = blankPicture();
    det::Image down = blankPicture();
    paintBox(down, 0, 0, 14, 14, 20, 20, 20); // a small change in the corner
    const det::Detection result = det::detect(up, down, det::Settings{});
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.spots.size(), 1u);
    const det::Spot& spot = result.spots[0];
    EXPECT_EQ(spot.tap.x, 0);
    EXPECT_EQ(spot.tap.y, 0);
    EXPECT_GE(spot.tap.w, 90);
    EXPECT_GE(spot.tap.h, 90);
    EXPECT_EQ(spot.region.w, 14);
    EXPECT_EQ(spot.markerX, 7);
    EXPECT_EQ(spot.pixels, 14 * 14);
}

TEST(Detector, ToleranceAndRadiusAreHonoured) {
    det::Image up = blankPicture();
    det::Image down = blankPicture();
    paintBox(down, 100, 100, 20, 20, 150, 200, 150); // a shift of 50
    paintBox(down, 140, 100, 20, 20, 150, 200, 150); // 20 px to the right
    det::Settings settings;
    settings.minGap = -1000; // let overlapping tap areas through: only the regions matter here
    settings.radius = 8;
    EXPECT_EQ(det::detect(up, down, settings).spots.size(), 2u);
    settings.radius = 12;
    EXPECT_EQ(det::detect(up, down, settings).spots.size(), 1u);
    settings.tolerance = 60;
    EXPECT_EQ(det::detect(up, down, settings).spots.size(), 0u);
}

struct GrowthCase {
    const char* name;
    int dx; // the second box's offset from the first's corner, beyond the first box
    int dy;
    size_t squareSpots;
    size_t roundSpots;
};

void PrintTo(const GrowthCase& c, std::ostream* out) {
    *out << c.name;
}

class DetectorGrowth : public testing::TestWithParam<GrowthCase> {};

// Two boxes whose nearest corners lie dx, dy apart: with radius 8 the square growth joins
// them while neither offset exceeds 17 (each grows 8, plus the touching step), the round one
// while their distance does not exceed 16 and a bit.
TEST_P(DetectorGrowth, JoinsBoxesByTheShapeOfItsRadius) {
    const GrowthCase& c = GetParam();
    det::Image up = blankPicture();
    det::Image down = blankPicture();
    paintBox(down, 100, 100, 20, 20, 60, 200, 60);
    paintBox(down, 120 + c.dx, 120 + c.dy, 20, 20, 60, 200, 60);
    det::Settings settings;
    settings.minGap = -1000; // only the regions matter here
    settings.radius = 8;
    EXPECT_EQ(det::detect(up, down, settings).spots.size(), c.squareSpots);
    settings.growth = det::MaskGrowth::Round;
    EXPECT_EQ(det::detect(up, down, settings).spots.size(), c.roundSpots);
}

INSTANTIATE_TEST_SUITE_P(Offsets, DetectorGrowth,
                         testing::Values(GrowthCase{"side_by_side_15", 15, -20, 1, 1},
                                         GrowthCase{"side_by_side_18", 18, -20, 2, 2},
                                         GrowthCase{"diagonal_10", 10, 10, 1, 1},
                                         GrowthCase{"diagonal_15", 15, 15, 1, 2},
                                         GrowthCase{"diagonal_18", 18, 18, 2, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Detector, AFaintHaloJoinsTheVisibleChangeItSurrounds) {
    det::Image up = blankPicture();
    det::Image down = blankPicture();
    paintBox(down, 100, 100, 120, 60, 175, 200, 175); // a faint shift of 25 over a wide area ...
    paintBox(down, 150, 120, 20, 20, 60, 200, 60);    // ... around a clearly visible core
    paintBox(down, 300, 200, 40, 40, 175, 200, 175);  // faint alone: no difference at all
    const det::Detection result = det::detect(up, down, det::Settings{});
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.spots.size(), 1u);
    EXPECT_EQ(result.spots[0].region.x, 100);
    EXPECT_EQ(result.spots[0].region.w, 120);
    EXPECT_EQ(result.spots[0].pixels, 20 * 20); // only the visible pixels count towards visibility
    EXPECT_EQ(result.faintOnlyPixels, 40 * 40);
}

TEST(Detector, RefusesPicturesOfDifferentSizes) {
    const det::Detection result =
        det::detect(blankPicture(400, 300), blankPicture(400, 301), det::Settings{});
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("differ in size: 400x300 and 400x301"), std::string::npos) << result.error;
}

TEST(Detector, RefusesAnEmptyPicture) {
    EXPECT_FALSE(det::detect(det::Image{}, det::Image{}, det::Settings{}).ok());
}

} // namespace
