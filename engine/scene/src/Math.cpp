/*
 * Builds, inverts and combines 2D affine matrices that map (x, y) to (a*x + c*y + tx, b*x + d*y +
 * ty).
 */
#include "engine/scene/Math.h"

#include <numbers>

namespace engine {

Affine2D Affine2D::fromTRS(Vec2 translation, float rotationDegrees, Vec2 scale) {
    // y grows downward, so a counter-clockwise turn on screen maps right (1,0) to up (0,-1).
    const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const float cosine = rotationDegrees == 0.0f ? 1.0f : std::cos(radians);
    const float sine = rotationDegrees == 0.0f ? 0.0f : std::sin(radians);
    Affine2D m;
    m.a = cosine * scale.x;
    m.b = -sine * scale.x;
    m.c = sine * scale.y;
    m.d = cosine * scale.y;
    m.tx = translation.x;
    m.ty = translation.y;
    return m;
}

Affine2D Affine2D::inverse() const {
    const float det = determinant();
    if (det == 0.0f) {
        // A zero scale on either axis ends here: nothing can undo it, so the default matrix is
        // returned.
        return {};
    }
    Affine2D inv;
    inv.a = d / det;
    inv.b = -b / det;
    inv.c = -c / det;
    inv.d = a / det;
    // The shift must pass through the inverted scale and turn: with scale 2 and tx 10, inv.a is
    // 0.5 and inv.tx is -5.
    inv.tx = -(inv.a * tx + inv.c * ty);
    inv.ty = -(inv.b * tx + inv.d * ty);
    return inv;
}

// The inner matrix applies first: scale 2 with tx 10, times an inner tx of 3, gives tx 16.
Affine2D Affine2D::operator*(const Affine2D& inner) const {
    Affine2D m;
    m.a = a * inner.a + c * inner.b;
    m.b = b * inner.a + d * inner.b;
    m.c = a * inner.c + c * inner.d;
    m.d = b * inner.c + d * inner.d;
    m.tx = a * inner.tx + c * inner.ty + tx;
    m.ty = b * inner.tx + d * inner.ty + ty;
    return m;
}

} // namespace engine
