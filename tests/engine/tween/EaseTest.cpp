/*
 * Checks evaluateEase in three ways: single points against worked numbers, the two ends and beyond
 * for every curve in a list, and the sine curves against the standard trigonometric functions on a
 * fine grid. The names from easeName go into failure messages and test names, so a new curve needs
 * a case there as well as an entry in the lists.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

const char* easeName(engine::Ease ease) {
    switch (ease) {
    case engine::Ease::Linear:
        return "Linear";
    case engine::Ease::InSine:
        return "InSine";
    case engine::Ease::OutSine:
        return "OutSine";
    case engine::Ease::InOutSine:
        return "InOutSine";
    case engine::Ease::InQuad:
        return "InQuad";
    case engine::Ease::OutQuad:
        return "OutQuad";
    case engine::Ease::InOutQuad:
        return "InOutQuad";
    case engine::Ease::InBack:
        return "InBack";
    case engine::Ease::OutBack:
        return "OutBack";
    case engine::Ease::OutElastic:
        return "OutElastic";
    }
    // Reached by a value without a case. Test names must be unique, so two unnamed curves in the
    // ends suite would clash.
    return "unknown";
}

struct EaseCase {
    engine::Ease ease;
    float at;
    float expected;
};

void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << easeName(c.ease) << " at " << c.at;
}

} // namespace

// GoogleTest finds a value's printer in the value's own namespace.
namespace engine {
static void PrintTo(Ease ease, std::ostream* os) {
    *os << easeName(ease);
}
} // namespace engine

namespace {

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, ShapesProgress) {
    const EaseCase& c = GetParam();
    // The tolerance leaves room for expected values that are rounded to five decimals.
    EXPECT_NEAR(engine::evaluateEase(c.ease, c.at), c.expected, 1e-4f);
}

using engine::Ease;
// The in and out halves mirror each other. InOutQuad gives 2 * 0.25 * 0.25 = 0.125 at 0.25 and 1 -
// 0.125 = 0.875 at 0.75, and OutBack at 0.5 is 1 minus InBack at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InSine, 0.5f, 0.29289f},
                      EaseCase{Ease::OutSine, 0.5f, 0.70711f}, EaseCase{Ease::InOutSine, 0.25f, 0.14645f},
                      EaseCase{Ease::InOutSine, 0.5f, 0.5f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f}, // dips below the start
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, // overshoots the end
                      EaseCase{Ease::OutElastic, 0.1f, 1.25f}));

class EaseEndsTest : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseEndsTest, StartsAtZeroAndEndsAtOneEvenOutsideTheRange) {
    EXPECT_FLOAT_EQ(engine::evaluateEase(GetParam(), 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(engine::evaluateEase(GetParam(), 1.0f), 1.0f);
    // Progress outside 0 to 1 gives the nearer end, so a caller that steps past the end still
    // lands exactly on 1.
    EXPECT_FLOAT_EQ(engine::evaluateEase(GetParam(), -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(engine::evaluateEase(GetParam(), 1.5f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseEndsTest,
                         ::testing::Values(Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine,
                                           Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InBack,
                                           Ease::OutBack, Ease::OutElastic),
                         [](const auto& param) { return std::string(easeName(param.param)); });

TEST(EaseSine, MatchesTheTrigonometricCurvesAcrossTheWholeRange) {
    constexpr float pi = 3.14159265358979f;
    for (int i = 0; i <= 1000; ++i) {
        // Dividing a whole number each time avoids the drift of adding 0.001 and reaches 0 and 1
        // exactly.
        const float t = static_cast<float>(i) / 1000.0f;
        // The expected value is computed here, not rounded by hand, so the tolerance can be a
        // hundred times tighter than in the table. The streamed t names the failing point.
        EXPECT_NEAR(engine::evaluateEase(Ease::InSine, t), 1.0f - std::cos(t * pi / 2.0f), 1e-6f) << t;
        EXPECT_NEAR(engine::evaluateEase(Ease::OutSine, t), std::sin(t * pi / 2.0f), 1e-6f) << t;
        EXPECT_NEAR(engine::evaluateEase(Ease::InOutSine, t), (1.0f - std::cos(t * pi)) / 2.0f, 1e-6f) << t;
    }
}

} // namespace
