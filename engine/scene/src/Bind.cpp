/*
 * Reports a missing template child by logging a message and throwing BindError with the same text,
 * and finds the template to name by walking up from a node.
 */
#include "engine/scene/Bind.h"

#include "engine/platform/Log.h"

namespace engine::detail {

void failBind(std::string_view templateName, std::string_view childName, std::string_view expected) {
    const std::string message = "template '" + std::string(templateName.empty() ? "(none)" : templateName) +
                                "': child '" + std::string(childName) + "' (" + std::string(expected) +
                                ") is missing";
    log::error(message);
    throw BindError(message);
}

const std::string& nearestTemplateName(const Node& node) {
    for (const Node* n = &node; n != nullptr; n = n->parent()) {
        if (!n->templateName().empty()) {
            return n->templateName();
        }
    }
    // No ancestor has a name either, so this is empty.
    return node.templateName();
}

} // namespace engine::detail
