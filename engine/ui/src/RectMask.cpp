/*
 * Computes the upright box around a node's rectangle by transforming its four corners and taking
 * their extremes, so a turned node gets a box that encloses it.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine::ui {

Rect canvasBounds(const Node& node) {
    Rect local = node.rect();
    const Vec2 corners[] = {node.localToWorld({local.x, local.y}),
                            node.localToWorld({local.x + local.width, local.y}),
                            node.localToWorld({local.x, local.y + local.height}),
                            node.localToWorld({local.x + local.width, local.y + local.height})};
    // Starting from a corner and not from 0 keeps a rectangle far from the origin from being
    // stretched to reach it.
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    return Rect{left, top, right - left, bottom - top};
}

} // namespace engine::ui
