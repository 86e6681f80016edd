/*
 * Derives readable type names, translates pointers from an original tree to its copy, and passes
 * component changes on to the node and the visual counter.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/VisualRevision.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>

namespace engine {

std::string qualifiedTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

// The name is worked out once per type. Map entries do not move, so the reference stays valid and
// nodes store its address in their components.
const std::string& shortTypeName(const std::type_info& type) {
    static std::map<std::type_index, std::string> names;
    auto found = names.find(type);
    if (found != names.end()) {
        return found->second;
    }
    std::string full = qualifiedTypeName(type);
    // Drop template arguments, then the namespaces: "a::b::Pool<x::Y>" -> "Pool".
    if (auto angle = full.find('<'); angle != std::string::npos) {
        // Arguments go first, or the search for the last "::" could land inside them and leave
        // "Y>".
        full.erase(angle);
    }
    if (auto colon = full.rfind("::"); colon != std::string::npos) {
        full.erase(0, colon + 2);
    }
    return names.emplace(type, std::move(full)).first->second;
}

Node* CloneMap::map(Node* original) const {
    // A pointer to something outside the copied subtree has no entry and comes back unchanged,
    // still naming the original.
    auto found = nodes_.find(original);
    return found == nodes_.end() ? original : found->second;
}

Component* CloneMap::map(Component* original) const {
    auto found = components_.find(original);
    return found == components_.end() ? original : found->second;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // The flag is stored even on a dead component, which then notifies nobody.
    enabled_ = enabled;
    if (alive()) {
        visualChange();
        enabledChanged();
    }
}

void Component::visualChange() const {
    if (alive()) {
        markVisualChange(*node_);
    }
}

void Component::deserialize(const nlohmann::json& fields) {
    (void)fields;
}

} // namespace engine
