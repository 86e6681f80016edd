/*
 * Keeps one counter of visual changes, ignoring those of nodes inactive in the hierarchy, so
 * differing readings reveal a change.
 */
#include "engine/scene/VisualRevision.h"

#include "engine/scene/Node.h"

namespace engine {
namespace {

std::uint64_t g_revision = 0;

} // namespace

std::uint64_t visualRevision() {
    return g_revision;
}

void markVisualChange() {
    ++g_revision;
}

void markVisualChange(const Node& node) {
    if (node.activeInHierarchy()) {
        ++g_revision;
    }
}

} // namespace engine
