#pragma once

#include "engine/scene/Math.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace engine {

/// Blends a value from a (t = 0) to b (t = 1); eased t may lie outside [0, 1]. Tweens call
/// it unqualified, so a type without + - and * float gets its own tweenLerp overload in its
/// namespace (found by argument-dependent lookup). Pure functions; any thread.
template <class T> T tweenLerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}

/// Whole-number tweens (a frame index) round to the nearest step.
inline int tweenLerp(int a, int b, float t) {
    return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * t));
}

/// Plain float vectors: 2D and 3D positions, RGBA colours.
template <std::size_t N>
std::array<float, N> tweenLerp(const std::array<float, N>& a, const std::array<float, N>& b, float t) {
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        out[i] = a[i] + (b[i] - a[i]) * t;
    }
    return out;
}

/// Colours blend per channel, alpha included (Vec2 and Vec3 blend through their operators).
inline Color tweenLerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace engine
