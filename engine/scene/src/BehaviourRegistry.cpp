/*
 * Keeps a table from type name to a pair of functions, one adding a component to a node and the
 * other making an instance that sits on no node. The table starts with the engine's own components
 * and grows through registerType. Lookups by an unknown name return null or false and leave the
 * reaction to the caller.
 */
#include "engine/scene/BehaviourRegistry.h"

#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

struct Entry {
    BehaviourRegistry::Factory factory;
    BehaviourRegistry::Prototype prototype;
};

template <class T> Entry entryOf() {
    return {[](Node& node) -> Component& { return node.add<T>(); },
            [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); }};
}

// A function-local static is built on first use, so a registration made during static
// initialisation elsewhere still finds a ready table.
std::map<std::string, Entry, std::less<>>& entries() {
    static std::map<std::string, Entry, std::less<>> table = {
        {"Image", entryOf<Image>()},
        {"Text", entryOf<Text>()},
        {"Group", entryOf<Group>()},
        {"RectMask", entryOf<RectMask>()},
    };
    return table;
}

} // namespace

void BehaviourRegistry::registerType(std::string typeName, Factory factory, Prototype prototype) {
    // Assignment through the index operator makes a later registration replace an earlier one of
    // the same name, built-in names included.
    entries()[std::move(typeName)] = Entry{std::move(factory), std::move(prototype)};
}

bool BehaviourRegistry::contains(std::string_view typeName) {
    return entries().find(typeName) != entries().end();
}

Component* BehaviourRegistry::create(std::string_view typeName, Node& node) {
    auto found = entries().find(typeName);
    return found == entries().end() ? nullptr : &found->second.factory(node);
}

std::shared_ptr<Component> BehaviourRegistry::prototype(std::string_view typeName) {
    auto found = entries().find(typeName);
    return found == entries().end() ? nullptr : found->second.prototype();
}

std::vector<std::string> BehaviourRegistry::names() {
    std::vector<std::string> result;
    for (const auto& [name, entry] : entries()) {
        (void)entry;
        result.push_back(name);
    }
    return result;
}

} // namespace engine
