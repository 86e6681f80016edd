#include "detector/ColourVision.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

namespace det = tools::detector;

struct DeltaCase {
    det::Lab x;
    det::Lab y;
    double expected;
};

// Pairs from the test data of Sharma, Wu and Dalal (2005), which every CIEDE2000 implementation must meet.
class Ciede2000 : public testing::TestWithParam<DeltaCase> {};

TEST_P(Ciede2000, MatchesThePublishedTestData) {
    const DeltaCase& c = GetParam();
    EXPECT_NEAR(det::deltaE2000(c.x, c.y), c.expected, 1e-3);
    EXPECT_NEAR(det::deltaE2000(c.y, c.x), c.expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Sharma, Ciede2000,
                         testing::Values(DeltaCase{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                                         DeltaCase{{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
                                         DeltaCase{{50, 0, 0}, {50, -1, 2}, 2.3669},
                                         DeltaCase{{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
                                         DeltaCase{{50, 2.5, 0}, {73, 25, -18}, 27.1492},
                                         DeltaCase{{50, 2.5, 0}, {61, -5, 29}, 22.8977},
                                         DeltaCase{{50, 2.5, 0}, {56, -27, -3}, 31.9030},
                                         DeltaCase{{50, 2.5, 0}, {58, 24, 15}, 19.4535}));

TEST(ColourVision, GreysLookTheSameToEveryone) {
    for (double v : {0.0, 0.25, 0.5, 0.8, 1.0}) {
        const det::Lab normal = det::seenAs(v, v, v, det::Vision::Normal);
        for (det::Vision vision : det::kVisions) {
            EXPECT_LT(det::deltaE2000(normal, det::seenAs(v, v, v, vision)), 0.5)
                << det::visionName(vision) << " " << v;
        }
    }
}

struct ConfusionCase {
    const char* name;
    std::array<double, 3> x;
    std::array<double, 3> y;
    det::Vision blindTo; // the vision in which the pair nearly merges
};

void PrintTo(const ConfusionCase& c, std::ostream* out) {
    *out << c.name;
}

// Colour pairs that anyone with normal sight tells apart at once and that merge for one kind of colour
// blindness: the simulation must bring them below the visibility threshold there and only there.
class Confusions : public testing::TestWithParam<ConfusionCase> {};

TEST_P(Confusions, MergeOnlyForTheirColourBlindness) {
    const ConfusionCase& c = GetParam();
    const det::VisionSettings settings;
    const auto delta = [&](det::Vision vision) {
        return det::deltaE2000(det::seenAs(c.x[0], c.x[1], c.x[2], vision),
                               det::seenAs(c.y[0], c.y[1], c.y[2], vision));
    };
    EXPECT_GT(delta(det::Vision::Normal), 2 * settings.minDeltaE);
    EXPECT_LT(delta(c.blindTo), settings.minDeltaE);
    EXPECT_LT(det::weakestDeltaE(c.x, c.y), settings.minDeltaE);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, Confusions,
    testing::Values(
        ConfusionCase{"red_green", {0.91, 0.255, 0.247}, {0.345, 0.745, 0.298}, det::Vision::Deuteranopia},
        ConfusionCase{"orange_green", {1.0, 0.584, 0.125}, {0.345, 0.745, 0.298}, det::Vision::Protanopia},
        ConfusionCase{"green_teal", {0.345, 0.745, 0.298}, {0.12, 0.71, 0.71}, det::Vision::Tritanopia}),
    [](const auto& param) { return std::string(param.param.name); });

det::Image plain(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    det::Image image;
    image.width = 200;
    image.height = 160;
    for (int i = 0; i < image.width * image.height; ++i) {
        image.rgb.insert(image.rgb.end(), {r, g, b});
    }
    return image;
}

void paint(det::Image& image, const det::Rect& box, const std::array<double, 3>& colour) {
    for (int y = box.y; y < box.bottom(); ++y) {
        for (int x = box.x; x < box.right(); ++x) {
            std::uint8_t* p = image.rgb.data() + (static_cast<size_t>(y) * image.width + x) * 3;
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<std::uint8_t>(colour[static_cast<size_t>(c)] * 255 + 0.5);
            }
        }
    }
}

// A recoloured object: red to green is refused (deuteranopes see no change), red to a light yellow is
// fine for everyone.
TEST(ColourVision, ACheckOfPicturesNamesTheVisionThatMissesAChange) {
    const det::Rect object{40, 30, 60, 50};
    const det::Rect area{20, 10, 100, 90};
    det::Image up = plain(90, 90, 120);
    paint(up, object, {0.91, 0.255, 0.247});
    det::Image hidden = up;
    paint(hidden, object, {0.345, 0.745, 0.298});
    det::Image seen = up;
    paint(seen, object, {1.0, 0.9, 0.5});
    const std::string refusal = det::checkVisibleToAll(up, hidden, {area}, det::VisionSettings{});
    EXPECT_NE(refusal.find("deuteranopia"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("difference 0 at (20,10 100x90)"), std::string::npos) << refusal;
    EXPECT_EQ(det::checkVisibleToAll(up, seen, {area}, det::VisionSettings{}), "");
    // The area holds too few clear pixels when the change is smaller than the minimum.
    det::Image speck = up;
    paint(speck, {40, 30, 10, 10}, {1.0, 0.9, 0.5});
    EXPECT_NE(det::checkVisibleToAll(up, speck, {area}, det::VisionSettings{}).find("normal: 100 pixels"),
              std::string::npos);
}

} // namespace
