/*
 * Helpers that find a behaviour's child images and nodes, restart its animations and change how
 * its images look. The lookups log a failure and return nullptr, while Show and SetAlpha do
 * nothing on an empty reference, so callers can carry on with an incomplete template.
 */
#include "MarkerParts.h"

#include "engine/platform/Log.h"
#include "engine/scene/Bind.h"

#include <string>

namespace VantyrGame::Games::markerparts {

namespace {
std::string Where(const engine::Component& owner) {
    const std::string& templateName = engine::detail::nearestTemplateName(owner.node());
    return owner.typeName() + " on '" + owner.node().path() + "'" +
           (templateName.empty() ? std::string() : " (template '" + templateName + "')");
}
} // namespace

engine::Image* ChildImage(const engine::Component& owner, std::size_t index, const char* name) {
    engine::Node& node = owner.node();
    // The index is checked first, so a short child list ends in the same error as a child without
    // an image. The name is used only in the message, never compared with the node.
    engine::Image* image = index < node.childCount() ? node.child(index).get<engine::Image>() : nullptr;
    if (image == nullptr) {
        engine::log::error(Where(owner) + ": child " + std::to_string(index) + " (" + name +
                           ") is missing or has no image");
    }
    return image;
}

engine::Node* Descendant(const engine::Component& owner, const char* name) {
    engine::Node* found = owner.node().findDescendant(name);
    if (found == nullptr) {
        engine::log::error(Where(owner) + ": no child '" + name + "'");
    }
    return found;
}

engine::Sequence& Restart(engine::Sequence& slot, engine::Node& node) {
    // The kill must come while the slot still refers to the old animation.
    slot.kill();
    slot = engine::Sequence();
    slot.setTarget(&node);
    slot.setOwner(node.lifetimeToken());
    return slot;
}

void Show(const engine::ComponentRef<engine::Image>& image, bool shown) {
    if (engine::Image* i = image.get()) {
        i->node().setActive(shown);
    }
}

void SetAlpha(const engine::ComponentRef<engine::Image>& image, float alpha) {
    if (engine::Image* i = image.get()) {
        // The colour is copied and written back so that red, green and blue stay as they are.
        engine::Color c = i->color();
        c.a = alpha;
        i->setColor(c);
    }
}

} // namespace VantyrGame::Games::markerparts
