#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;

// cos(pi * t) for t in [0, 1] by its Taylor series on the first quarter turn (error below
// 1e-8 there), mirrored for the second: several times cheaper than std::cos, which matters
// with thousands of pulsing marks.
float cosPi(float t) {
    const bool mirrored = t > 0.5f;
    const float x = kPi * (mirrored ? 1.0f - t : t);
    const float x2 = x * x;
    const float c =
        1.0f +
        x2 * (-1.0f / 2.0f +
              x2 * (1.0f / 24.0f +
                    x2 * (-1.0f / 720.0f +
                          x2 * (1.0f / 40320.0f + x2 * (-1.0f / 3628800.0f + x2 * (1.0f / 479001600.0f))))));
    return mirrored ? -c : c;
}

} // namespace

float evaluateEase(Ease ease, float t) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - cosPi(t / 2.0f);
    case Ease::OutSine:
        return cosPi((1.0f - t) / 2.0f);
    case Ease::InOutSine:
        return (1.0f - cosPi(t)) / 2.0f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f) / 2.0f;
    case Ease::InBack:
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    }
    return t;
}

} // namespace engine
