/*
 * Compares det::growMask with a slow brute-force growth on random masks, then checks results
 * worked out by hand. The brute-force function is the reference, and both results must match byte
 * for byte for each shape and radius in the parameter list. The separate tests grow a single
 * pixel, whose result can be counted, and pass a mask whose length does not fit the picture.
 */
#include "detector/Detector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace det = tools::detector;

// The growth by its definition: a pixel is set when a set pixel lies within the radius.
std::vector<std::uint8_t> grownByDefinition(const std::vector<std::uint8_t>& mask, int width, int height,
                                            int radius, det::MaskGrowth growth) {
    std::vector<std::uint8_t> grown(mask.size(), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The window is clamped to the picture, so a radius larger than the picture just
            // searches all of it. The break below leaves only the inner loop; the test on grown
            // stops the row loop once a set pixel was found.
            for (int qy = std::max(0, y - radius);
                 qy <= std::min(height - 1, y + radius) && !grown[y * width + x]; ++qy) {
                for (int qx = std::max(0, x - radius); qx <= std::min(width - 1, x + radius); ++qx) {
                    const int dx = qx - x;
                    const int dy = qy - y;
                    // Squared distances keep the test in whole numbers: at radius 8 the offset (6,
                    // 5) gives 61 <= 64 and counts, (6, 6) gives 72 and does not. A square needs
                    // no test, as the window is already the square.
                    const bool within =
                        growth == det::MaskGrowth::Square || dx * dx + dy * dy <= radius * radius;
                    if (mask[qy * width + qx] != 0 && within) {
                        grown[y * width + x] = 1;
                        break;
                    }
                }
            }
        }
    }
    return grown;
}

std::vector<std::uint8_t> onePixel(int width, int height, int x, int y) {
    std::vector<std::uint8_t> mask(static_cast<size_t>(width) * height, 0);
    mask[static_cast<size_t>(y) * width + x] = 1;
    return mask;
}

struct GrowthCase {
    const char* name;
    det::MaskGrowth growth;
    int radius;
    double fill; // share of set pixels in the random masks
};

void PrintTo(const GrowthCase& c, std::ostream* out) {
    *out << c.name;
}

class MaskGrowth : public testing::TestWithParam<GrowthCase> {};

TEST_P(MaskGrowth, MatchesTheDefinitionOnRandomMasks) {
    const GrowthCase& c = GetParam();
    std::mt19937 random(1234);
    for (int round = 0; round < 20; ++round) {
        const int width = 1 + static_cast<int>(random() % 60);
        const int height = 1 + static_cast<int>(random() % 40);
        std::vector<std::uint8_t> mask(static_cast<size_t>(width) * height);
        std::bernoulli_distribution set(c.fill);
        for (auto& m : mask) {
            // Any nonzero byte counts as set, as the detector's two-level mask has it.
            m = set(random) ? static_cast<std::uint8_t>(1 + random() % 3) : 0;
        }
        // A negative radius is expected to act as radius 0, which sets no new pixels but still
        // turns every nonzero byte into 1.
        EXPECT_EQ(det::growMask(mask, width, height, c.radius, c.growth),
                  grownByDefinition(mask, width, height, std::max(c.radius, 0), c.growth))
            << width << "x" << height << ", round " << round;
    }
}

// Random pictures are at most 60x40, about 71 pixels from corner to corner, so at radius 90 one
// set pixel fills the whole picture in both shapes.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MaskGrowth,
    testing::Values(GrowthCase{"square_none", det::MaskGrowth::Square, 0, 0.1},
                    GrowthCase{"round_negative", det::MaskGrowth::Round, -3, 0.1},
                    GrowthCase{"square_1", det::MaskGrowth::Square, 1, 0.05},
                    GrowthCase{"round_1", det::MaskGrowth::Round, 1, 0.05},
                    GrowthCase{"square_8_sparse", det::MaskGrowth::Square, 8, 0.005},
                    GrowthCase{"round_8_sparse", det::MaskGrowth::Round, 8, 0.005},
                    GrowthCase{"round_5_dense", det::MaskGrowth::Round, 5, 0.3},
                    GrowthCase{"round_beyond_picture", det::MaskGrowth::Round, 90, 0.002},
                    GrowthCase{"square_beyond_picture", det::MaskGrowth::Square, 90, 0.002}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MaskGrowthShape, OnePixelGrowsIntoASquareOrADisc) {
    const auto mask = onePixel(41, 41, 20, 20);
    const auto count = [](const std::vector<std::uint8_t>& grown) {
        return std::count(grown.begin(), grown.end(), std::uint8_t{1});
    };
    // A side is 2 * 8 + 1 = 17. The pixel at (20, 20) reaches 12 to 28, within 0 to 40, so no edge
    // cuts the count.
    EXPECT_EQ(count(det::growMask(mask, 41, 41, 8, det::MaskGrowth::Square)), 17 * 17);
    // The whole-number points of a disc of radius 8 (Gauss's circle problem, N(8) = 197).
    const auto disc = det::growMask(mask, 41, 41, 8, det::MaskGrowth::Round);
    EXPECT_EQ(count(disc), 197);
    EXPECT_EQ(disc[20 * 41 + 28], 1);       // 8 to the right
    EXPECT_EQ(disc[(20 + 8) * 41 + 20], 1); // 8 down
    EXPECT_EQ(disc[(20 + 6) * 41 + 26], 0); // (6, 6) is 8.49 away
    EXPECT_EQ(disc[(20 + 5) * 41 + 26], 1); // (6, 5) is 7.81 away
}

TEST(MaskGrowthShape, AMaskOfTheWrongSizeGrowsIntoNothing) {
    const std::vector<std::uint8_t> mask(10, 1);
    // Ten bytes do not make a 4x4 picture, which needs 16. The result keeps the input's length.
    EXPECT_EQ(det::growMask(mask, 4, 4, 2, det::MaskGrowth::Round), std::vector<std::uint8_t>(10, 0));
}

} // namespace
