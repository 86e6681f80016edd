#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct EaseCase {
    engine::Ease ease;
    float at;
    float expected;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, ShapesProgress) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(engine::evaluateEase(c.ease, c.at), c.expected, 1e-4f);
}

using engine::Ease;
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
    EXPECT_FLOAT_EQ(engine::evaluateEase(GetParam(), -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(engine::evaluateEase(GetParam(), 1.5f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseEndsTest,
                         ::testing::Values(Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine,
                                           Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InBack,
                                           Ease::OutBack, Ease::OutElastic));

TEST(EaseSine, MatchesTheTrigonometricCurvesAcrossTheWholeRange) {
    constexpr float pi = 3.14159265358979f;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        EXPECT_NEAR(engine::evaluateEase(Ease::InSine, t), 1.0f - std::cos(t * pi / 2.0f), 1e-6f) << t;
        EXPECT_NEAR(engine::evaluateEase(Ease::OutSine, t), std::sin(t * pi / 2.0f), 1e-6f) << t;
        EXPECT_NEAR(engine::evaluateEase(Ease::InOutSine, t), (1.0f - std::cos(t * pi)) / 2.0f, 1e-6f) << t;
    }
}

} // namespace
