#pragma once

#include "engine/scene/Math.h"

namespace engine {

class Node;
class Scene;

namespace ui {

/// Product of the alphas of the enabled groups on the node and its ancestors.
float groupAlpha(const Node& node);
/// False when an enabled group on the node or an ancestor is not interactable.
bool interactable(const Node& node);
/// The topmost (last drawn) active node under the canvas point whose enabled Image or Text
/// catches touches and that lies in no subtree of a group that lets touches through; nullptr
/// when none. Rectangles are tested in the node's own frame, so scale and rotation count.
Node* raycast(const Scene& scene, Vec2 canvasPoint);

} // namespace ui
} // namespace engine
