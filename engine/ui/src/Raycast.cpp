/*
 * Finds the topmost node that catches a touch and answers what the groups above a node do to it.
 * The search goes down from the scene's roots through hit(), which lets groups and masks cut off
 * branches, while groupAlpha and interactable climb from a node to its root. The search does not
 * consult interactable(), so a caller that cares must ask it about the node returned.
 */
#include "engine/ui/Raycast.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

bool catchesTouches(const Node& node) {
    for (const auto& component : node.components()) {
        // A dead or disabled component catches nothing, but another one on the same node still
        // may.
        if (!component->alive() || !component->enabled()) {
            continue;
        }
        if (auto* image = dynamic_cast<const Image*>(component.get()); image && image->raycastTarget()) {
            return true;
        }
        if (auto* text = dynamic_cast<const Text*>(component.get()); text && text->raycastTarget()) {
            return true;
        }
    }
    return false;
}

// Children are drawn after their parent and later siblings after earlier ones, so the topmost
// hit is found by walking the draw order backwards.
Node* hit(Node& node, Vec2 point) {
    if (!node.activeSelf()) {
        return nullptr;
    }
    // A group that lets touches through removes its whole subtree, this node included.
    if (const Group* group = node.get<Group>(); group && group->enabled() && !group->blocksRaycasts()) {
        return nullptr;
    }
    const auto& children = node.children();
    const RectMask* mask = node.get<RectMask>();
    // The mask limits the children only; the node itself is still tested below, against its own
    // rectangle.
    const bool childrenReachable = !mask || !mask->enabled() || canvasBounds(node).contains(point);
    for (auto it = children.rbegin(); childrenReachable && it != children.rend(); ++it) {
        if (Node* found = hit(**it, point)) {
            return found;
        }
    }
    // Tested last, because the children are drawn over it.
    return catchesTouches(node) && node.containsWorldPoint(point) ? &node : nullptr;
}

} // namespace

float groupAlpha(const Node& node) {
    float alpha = 1.0f;
    for (const Node* n = &node; n != nullptr; n = n->parent()) {
        if (const Group* group = n->get<Group>(); group && group->enabled()) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25. Disabled groups leave the product
            // alone.
            alpha *= group->alpha();
        }
    }
    return alpha;
}

bool interactable(const Node& node) {
    for (const Node* n = &node; n != nullptr; n = n->parent()) {
        // One enabled group that forbids interaction settles it; a group nearer the node cannot
        // allow it again.
        if (const Group* group = n->get<Group>(); group && group->enabled() && !group->interactable()) {
            return false;
        }
    }
    return true;
}

Node* raycast(const Scene& scene, Vec2 canvasPoint) {
    const auto& roots = scene.roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (Node* found = hit(**it, canvasPoint)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine::ui
