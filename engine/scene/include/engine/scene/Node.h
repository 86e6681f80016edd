#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

/// One object of the scene tree: a name, activity, children in draw order, a layout rectangle
/// with a 2D transform, a tag and components. Owned by its parent (roots by the Scene); code
/// keeps `NodeRef`s, never owning pointers. Main thread only.
///
/// Layout follows the template format: anchors and pivot are fractions from the top-left;
/// the local origin of a node is its pivot; the parent of a root is the canvas (origin at the
/// canvas' top-left). Rotation is in degrees, counter-clockwise as seen on screen.
class Node : public std::enable_shared_from_this<Node> {
public:
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity ---
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    /// The scene the node lives in, for the node's whole life.
    Scene& scene() const { return *scene_; }
    /// Names from the root down joined by '/' ("MainWindow/btn_Start").
    std::string path() const;
    /// The template this node was instantiated from (set on the instance's top node), or "".
    const std::string& templateName() const { return templateName_; }
    void setTemplateName(std::string name) { templateName_ = std::move(name); }

    // --- activity ---
    bool activeSelf() const { return active_; }
    /// True when this node and all its ancestors are active.
    bool activeInHierarchy() const;
    /// Changes the own flag; behaviours below whose effective activity changes get enable/disable.
    void setActive(bool active);

    // --- hierarchy ---
    Node* parent() const { return parent_; }
    Node& root();
    std::size_t childCount() const { return children_.size(); }
    Node& child(std::size_t index) const { return *children_.at(index); }
    /// The children in draw order; iterate, do not keep the pointers.
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    /// Creates an empty, active child at the last place.
    Node& addChild(std::string name);
    /// Moves the node under `parent` (nullptr: a root of the scene) at the last place. With
    /// `keepWorld` the world position, scale and rotation stay; otherwise the local values do.
    /// Refuses (logs an error) to move a node under itself or its own descendant.
    void setParent(Node* parent, bool keepWorld = true);
    int siblingIndex() const;
    /// Moves the node among its siblings; indices out of range are clamped.
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    /// The direct child of that name, or nullptr.
    Node* findChild(std::string_view name) const;
    /// The descendant reached by child names joined by '/' ("a/b"), or nullptr.
    Node* find(std::string_view relativePath) const;
    /// The first descendant of that name, depth-first in sibling order, active or not; or nullptr.
    Node* findDescendant(std::string_view name) const;
    /// True when `ancestor` is this node or one of its ancestors.
    bool isChildOf(const Node& ancestor) const;

    // --- layout rectangle ---
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    /// The pivot's offset from its anchor reference point ("pos" of the template format).
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    /// The rectangle's size minus the span of its anchors (= the size for unstretched anchors).
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchors(Vec2 anchorMin, Vec2 anchorMax);
    /// Changes the pivot; the anchored position stays, so the rectangle moves around the pivot point.
    void setPivot(Vec2 pivot);
    void setAnchoredPosition(Vec2 pos);
    void setSizeDelta(Vec2 sizeDelta);
    /// The rectangle's current size in local pixels (unscaled).
    Vec2 size() const;
    /// Gives the rectangle that size, keeping anchors and the pivot point.
    void setSize(Vec2 size);
    /// Insets from the anchor corners, positive inward: left/top and right/bottom.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsets(Vec2 offsetMin, Vec2 offsetMax);
    /// The rectangle in local space: its top-left lies at -pivot * size.
    Rect rect() const;

    // --- transform ---
    /// The pivot point relative to the parent's pivot (to the canvas' top-left for roots), and z.
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 position);
    Vec2 localScale() const { return scale_; }
    void setLocalScale(Vec2 scale);
    /// Degrees, counter-clockwise on screen.
    float localRotation() const { return rotation_; }
    void setLocalRotation(float degrees);
    /// The pivot point in canvas pixels; z is the sum of the local z values.
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 position);
    /// The product of the local scales up the tree (rotation ignored).
    Vec2 worldScale() const;
    void setWorldScale(Vec2 scale);
    float worldRotation() const;
    void setWorldRotation(float degrees);
    /// Local pixels to canvas pixels.
    const Affine2D& worldMatrix() const;
    Vec2 localToWorld(Vec2 local) const { return worldMatrix().apply(local); }
    Vec2 worldToLocal(Vec2 world) const { return worldMatrix().inverse().apply(world); }
    /// The axis-aligned canvas-pixel bounds of the transformed rectangle.
    Rect worldRect() const;
    /// True when the canvas point lies inside the (possibly rotated or scaled) rectangle.
    bool containsWorldPoint(Vec2 world) const;

    // --- components ---
    /// Attaches a new T (constructed from `args`); behaviours get awake/onEnable at once when
    /// the node is active (after the whole tree while a template is being instantiated).
    template <class T, class... Args> T& add(Args&&... args);
    /// The first component that is a T (or derives from it), or nullptr.
    template <class T> T* get() const;
    template <class T> T& getOrAdd() {
        if (T* existing = get<T>()) {
            return *existing;
        }
        return add<T>();
    }
    template <class T> std::vector<T*> getAll() const;
    /// The first T on this node or a descendant (depth-first); inactive nodes only when asked.
    template <class T> T* getInChildren(bool includeInactive = false) const;
    /// The first T on this node or an ancestor.
    template <class T> T* getInParent() const;
    /// The first component whose type name (class name without namespaces) matches, or nullptr.
    Component* getByTypeName(std::string_view typeName) const;
    /// All components in the order they were added; iterate, do not keep the pointers.
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    /// Detaches the component at once (onDisable/onDestroy run first for behaviours).
    void removeComponent(Component& component);

    // --- lifetime ---
    /// Destroys the node and its subtree at the end of the frame (`Scene::endFrame`).
    void destroy();
    /// Destroys the node and its subtree now: behaviours get onDisable/onDestroy, handles read none.
    void destroyImmediate();
    /// True once the node was destroyed (it may still be in memory for a running callback).
    bool destroyed() const { return destroyed_; }
    /// True while a deferred destroy waits for the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    /// Expires when the node is destroyed; tasks and tweens owned by the node watch it.
    std::weak_ptr<const void> lifetimeToken() const { return lifeToken_; }
    /// Keeps this root node (and its subtree) alive through `Scene::unload`.
    void setDontDestroyOnLoad();
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    /// A live copy of this subtree (activity, layout, tags, components) under `parent`
    /// (nullptr: a root), with the same local values. Copied behaviours then get awake/onEnable.
    Node& clone(Node* parent) const;

private:
    friend class Scene;
    Node(Scene& scene, std::string name);
    static std::shared_ptr<Node> make(Scene& scene, std::string name);

    void attachComponent(std::shared_ptr<Component> component, const std::type_info& type,
                         std::shared_ptr<Component> (*cloner)(const Component&));
    void copySubtree(const Node& original, CloneMap& map, std::vector<Component*>& copied);
    void cloneSettingsFrom(const Node& original);
    Component* cloneComponent(const Component& original);
    /// A layout or transform value changed: counts the change and drops the cached matrices.
    void changeLayout();
    void invalidateTransform();
    void updateCache() const;
    Vec2 parentSize() const;
    Vec2 parentRectMin() const;
    Vec2 anchorReference() const;
    const Affine2D& parentMatrix() const;

    Scene* scene_;
    Node* parent_ = nullptr;
    std::string name_;
    std::string tag_;
    std::string templateName_;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    std::shared_ptr<int> lifeToken_;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{};
    float z_ = 0.0f;
    Vec2 scale_{1.0f, 1.0f};
    float rotation_ = 0.0f;

    mutable Affine2D world_{};
    mutable Vec2 cachedSize_{};
    mutable bool cacheValid_ = false;

    bool active_ = true;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    bool dontDestroyOnLoad_ = false;
};

/// A handle to a node that reads as none once the node is destroyed. Main thread.
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(Node* node) : weak_(node ? node->weak_from_this() : std::weak_ptr<Node>()) {}
    NodeRef(Node& node) : weak_(node.weak_from_this()) {}

    /// The node, or nullptr once it was destroyed.
    Node* get() const {
        auto strong = weak_.lock();
        return strong && !strong->destroyed() ? strong.get() : nullptr;
    }
    Node* operator->() const { return get(); }
    Node& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const NodeRef& a, const NodeRef& b) { return a.get() == b.get(); }

private:
    std::weak_ptr<Node> weak_;
};

template <class T, class... Args> T& Node::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& result = *component;
    std::shared_ptr<Component> (*cloner)(const Component&) = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        cloner = [](const Component& original) -> std::shared_ptr<Component> {
            return std::make_shared<T>(static_cast<const T&>(original));
        };
    }
    attachComponent(std::move(component), typeid(T), cloner);
    return result;
}

template <class T> T* Node::get() const {
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->alive()) {
            return typed;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> Node::getAll() const {
    std::vector<T*> result;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->alive()) {
            result.push_back(typed);
        }
    }
    return result;
}

template <class T> T* Node::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    if (T* own = get<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (!includeInactive && !child->activeSelf()) {
            continue;
        }
        if (T* found = child->getInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T> T* Node::getInParent() const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (T* found = node->get<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace engine
