#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

namespace engine {

class Node;
class Component;
class Behaviour;

/// The demangled name of a C++ type, with namespaces ("VantyrGame::PoolManager"). Any thread.
std::string qualifiedTypeName(const std::type_info& type);
/// The class name without namespaces or template arguments ("PoolManager"): the name by which
/// templates and `Node::getByTypeName` know a component. Cached per type; main thread.
const std::string& shortTypeName(const std::type_info& type);

/// Maps the nodes and components of an original subtree to their copies while a clone is made;
/// handed to `Component::onCloned` so copied references can be pointed into the copy.
class CloneMap {
public:
    /// The copy of `original`, or `original` itself when it lies outside the cloned subtree.
    Node* map(Node* original) const;
    Component* map(Component* original) const;

    void add(const Node* original, Node* copy) { nodes_[original] = copy; }
    void add(const Component* original, Component* copy) { components_[original] = copy; }

private:
    std::unordered_map<const Node*, Node*> nodes_;
    std::unordered_map<const Component*, Component*> components_;
};

/// Base of everything attached to a node. Owned by its node (shared, so handles can watch it);
/// lives until it is removed or its node is destroyed. Main thread only.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    /// Copies the settings only; the copy belongs to no node until it is attached.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

    /// The owning node; valid while the component is attached and not destroyed.
    Node& node() const { return *node_; }
    /// False once the component was removed or its node destroyed.
    bool alive() const { return node_ != nullptr && !destroyed_; }
    /// The type name this component is found by (the class name without namespaces).
    const std::string& typeName() const { return *typeName_; }
    /// A weak owner link to this component (empty before it is attached).
    const std::weak_ptr<Component>& weakSelf() const { return self_; }

    /// A disabled image or text is neither drawn nor hit; a disabled behaviour gets no updates.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    /// Reads the component's fields from its template object (the members besides "type").
    /// Throws std::exception with a readable text on a bad value. Must not touch the scene.
    virtual void deserialize(const nlohmann::json& fields);

protected:
    /// Counts a change to what the component draws (VisualRevision.h) while it hangs on a
    /// shown node; setters that change how it looks call it.
    void visualChange() const;
    /// Called once the component hangs on its node (the node's layout is already set).
    virtual void attached() {}
    /// Called on a copy made by `Node::clone`, before any lifecycle call, with the copy's map.
    virtual void onCloned(const CloneMap& map) { (void)map; }
    /// Called when `enabled` changes; behaviours turn this into onEnable/onDisable.
    virtual void enabledChanged() {}

private:
    friend class Node;
    friend class Scene;
    using Cloner = std::shared_ptr<Component> (*)(const Component&);

    Node* node_ = nullptr;
    Behaviour* behaviour_ = nullptr;
    std::weak_ptr<Component> self_;
    const std::string* typeName_ = nullptr;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool destroyed_ = false;
};

/// A handle that reads as none once its component is removed or its node destroyed. Main thread.
template <class T> class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* component) { reset(component); }

    /// The component, or nullptr when it no longer exists.
    T* get() const {
        auto strong = weak_.lock();
        if (!strong || !static_cast<const Component*>(strong.get())->alive()) {
            return nullptr;
        }
        return strong.get();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset(T* component = nullptr);
    friend bool operator==(const ComponentRef& a, const ComponentRef& b) { return a.get() == b.get(); }

private:
    std::weak_ptr<T> weak_;
};

template <class T> void ComponentRef<T>::reset(T* component) {
    if (component == nullptr) {
        weak_.reset();
        return;
    }
    auto owner = static_cast<const Component*>(component)->weakSelf().lock();
    weak_ = owner ? std::shared_ptr<T>(owner, component) : std::shared_ptr<T>();
}

} // namespace engine
