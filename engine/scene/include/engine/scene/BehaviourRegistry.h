#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Maps component type names used in templates to the classes that implement them. The UI
/// components register through registerUiComponents(); the game registers its behaviours at start-up, before
/// any template is read. Process-wide; main thread.
class BehaviourRegistry {
public:
    /// Attaches a new component of the registered type to a node and returns it.
    using Factory = std::function<Component&(Node&)>;
    /// Makes a detached instance (used to check a template's fields when it is read).
    using Prototype = std::function<std::shared_ptr<Component>()>;

    /// Registers T under `typeName`; T is default-constructible and reads its template fields
    /// in `Component::deserialize`. Registering a name again replaces the earlier entry.
    template <class T> static void add(std::string typeName) {
        registerType(
            std::move(typeName), [](Node& node) -> Component& { return node.add<T>(); },
            [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); });
    }
    static bool contains(std::string_view typeName);
    /// Adds the named component to the node; nullptr when the name is unknown.
    static Component* create(std::string_view typeName, Node& node);
    /// A detached instance for validation; nullptr when the name is unknown.
    static std::shared_ptr<Component> prototype(std::string_view typeName);
    static std::vector<std::string> names();

private:
    static void registerType(std::string typeName, Factory factory, Prototype prototype);
};

} // namespace engine
