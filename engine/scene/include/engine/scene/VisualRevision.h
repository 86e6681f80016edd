#pragma once

#include <cstdint>

namespace engine {

class Node;

/// A count of the changes to anything a frame draws: the tree's shape and order, activity,
/// layout and transforms, the components on shown nodes, images, texts, groups and sprites'
/// pixels. Process-wide, so a change in any scene counts: a frame loop that finds it where it
/// was at its last drawing may keep that picture. Main thread.
std::uint64_t visualRevision();

/// Counts a change that shows wherever it happens (a sprite's pixels, the tree's shape).
void markVisualChange();

/// Counts a change to `node` or to a component on it while the node is effectively active;
/// under an inactive node nothing shows until it becomes active, which counts itself.
void markVisualChange(const Node& node);

} // namespace engine
