#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// Thrown when a node a behaviour binds by name is missing from its template.
class BindError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
[[noreturn]] void failBind(std::string_view templateName, std::string_view childName,
                           std::string_view expected);
const std::string& nearestTemplateName(const Node& node);
} // namespace detail

/// Finds the first descendant of `from` named `childName` (depth-first, active or not) and
/// returns it (T = Node) or its T component. Logs an error naming the template and the child
/// and throws BindError when either is missing. Main thread.
template <class T> T& bindChild(Node& from, std::string_view childName, std::string_view templateName) {
    Node* child = from.findDescendant(childName);
    if constexpr (std::is_same_v<T, Node>) {
        if (child == nullptr) {
            detail::failBind(templateName, childName, "node");
        }
        return *child;
    } else {
        if (child == nullptr) {
            detail::failBind(templateName, childName, shortTypeName(typeid(T)));
        }
        T* component = child->get<T>();
        if (component == nullptr) {
            detail::failBind(templateName, childName, shortTypeName(typeid(T)));
        }
        return *component;
    }
}

/// The same, naming the template `from` (or its nearest ancestor) was instantiated from.
template <class T> T& bindChild(Node& from, std::string_view childName) {
    return bindChild<T>(from, childName, detail::nearestTemplateName(from));
}

} // namespace engine
