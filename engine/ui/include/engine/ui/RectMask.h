#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class Node;

/// Clips the node's children to the node's own rectangle: they are drawn and hit only inside
/// it (a turned node clips to its bounding box). The node itself is not clipped. Masks nest:
/// a child mask clips to the overlap of both. No members in templates. Main thread.
class RectMask : public Component {};

namespace ui {

/// The canvas-space bounding box of the node's rectangle (exact for unturned nodes).
Rect canvasBounds(const Node& node);

} // namespace ui
} // namespace engine
