#pragma once

#include "engine/scene/Math.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {

class Group;
class Image;
class Node;

// Tweens of the node properties animations use most. Each one targets the node (so
// `Tweens::killTarget(&node)` ends it), stops by itself once the node is destroyed, and is
// not yet playing: play it, or put it into a sequence. Main thread.

/// Local scale to `end` over `seconds`.
Tween scaleTo(Node& node, Vec2 end, float seconds);
/// Local position to `end` over `seconds`.
Tween moveLocalTo(Node& node, Vec3 end, float seconds);
/// Local x alone to `end` over `seconds`.
Tween moveLocalXTo(Node& node, float end, float seconds);
/// World position to `end` over `seconds`.
Tween moveWorldTo(Node& node, Vec3 end, float seconds);
/// World position along a constant-speed Catmull-Rom curve through `points` over `seconds`.
Tween moveWorldPath(Node& node, std::vector<Vec3> points, float seconds, int resolution = 10);
/// Local rotation (degrees) to `end` over `seconds`.
Tween rotateTo(Node& node, float end, float seconds);
/// The image colour's opacity to `end` over `seconds`; targets the image's node.
Tween fadeTo(Image& image, float end, float seconds);
/// The group's alpha to `end` over `seconds`; targets the group's node.
Tween fadeTo(Group& group, float end, float seconds);

} // namespace engine
