/*
 * Keeps one table from type name to a pair of callables, one creating a component on a node, the
 * other yielding a prototype. A name must be registered before create or prototype can find it;
 * until then both return null.
 */
#include "engine/scene/BehaviourRegistry.h"

namespace engine {
namespace {

struct Entry {
    BehaviourRegistry::Factory factory;
    BehaviourRegistry::Prototype prototype;
};

// Built on first use, so registering during static initialisation works; std::less<> lets a
// string_view search without building a string.
std::map<std::string, Entry, std::less<>>& entries() {
    static std::map<std::string, Entry, std::less<>> table;
    return table;
}

} // namespace

void BehaviourRegistry::registerType(std::string typeName, Factory factory, Prototype prototype) {
    // Registering a name again replaces its earlier entry.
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
