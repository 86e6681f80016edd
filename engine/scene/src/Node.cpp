/*
 * Holds the node tree and turns anchors, pivot, size, scale and rotation into rectangles and world
 * matrices. Layout setters store the value, count a visual change and mark the node and its
 * descendants stale; the next read of a size or matrix recomputes what it needs, ancestors first.
 * Parents own their children through shared pointers, the scene owns the roots, and a child points
 * back with a plain pointer. Changes of effective activity and new behaviours are handed to the
 * scene, which runs the lifecycle calls. Cloning builds the whole copy before its components fix
 * up their pointers.
 */
#include "engine/scene/Node.h"

#include "engine/platform/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/VisualRevision.h"

#include <algorithm>

namespace engine {
namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

// The scene drops the life token on destruction, so a weak reference to it expires even while the
// node's memory is still held.
Node::Node(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), lifeToken_(std::make_shared<int>(0)) {}

Node::~Node() = default;

// A node must belong to a shared_ptr from the start, because the scene calls shared_from_this and
// weak_from_this on it.
std::shared_ptr<Node> Node::make(Scene& scene, std::string name) {
    return std::shared_ptr<Node>(new Node(scene, std::move(name)));
}

std::string Node::path() const {
    std::string result = name_;
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
        result = node->name_ + "/" + result;
    }
    return result;
}

bool Node::activeInHierarchy() const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (!node->active_) {
            return false;
        }
    }
    return true;
}

void Node::setActive(bool active) {
    if (active_ == active) {
        return;
    }
    // Under an inactive ancestor the flag changes but effective activity does not, so nothing is
    // counted or woken.
    const bool before = activeInHierarchy();
    active_ = active;
    if (before != activeInHierarchy() && !destroyed_) {
        // The overload without a node is needed: the other counts nothing for an inactive node, so
        // switching off would go unnoticed.
        markVisualChange();
        scene_->refreshLifecycle(*this);
    }
}

Node& Node::root() {
    Node* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    return *node;
}

Node& Node::addChild(std::string name) {
    auto child = make(*scene_, std::move(name));
    child->parent_ = this;
    children_.push_back(child);
    markVisualChange(*child);
    return *child;
}

void Node::setParent(Node* parent, bool keepWorld) {
    if (parent == parent_) {
        return;
    }
    // isChildOf also accepts the node itself, so this refuses a node as its own parent too.
    if (parent != nullptr && parent->isChildOf(*this)) {
        log::error("cannot move node '" + path() + "' under its own descendant '" + parent->path() + "'");
        return;
    }
    if (parent != nullptr && &parent->scene() != scene_) {
        log::error("cannot move node '" + path() + "' into another scene");
        return;
    }
    // These have to be read before the move, since afterwards they would be computed against the
    // new parent.
    const Vec3 worldPos = worldPosition();
    const Vec2 worldScl = worldScale();
    const float worldRot = worldRotation();
    const bool wasActive = activeInHierarchy();

    auto& oldSiblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(oldSiblings.begin(), oldSiblings.end(),
                           [this](const std::shared_ptr<Node>& n) { return n.get() == this; });
    // The sibling list may hold the last owning pointer; without this copy the erase below could
    // delete the node in the middle of its own method.
    std::shared_ptr<Node> self = *it;
    markVisualChange(*this); // from where it showed, before it moves
    oldSiblings.erase(it);
    auto& newSiblings = parent ? parent->children_ : scene_->roots_;
    newSiblings.push_back(self);
    parent_ = parent;
    cacheValid_ = true; // force the walk below even if the cache was already stale
    invalidateTransform();
    // Position, scale and rotation are solved again for the new parent, but anchors and size delta
    // stay, so a node with stretched anchors still takes its size from the new parent. Without
    // keepWorld the local values stay as they are.
    if (keepWorld) {
        setWorldScale(worldScl);
        setWorldRotation(worldRot);
        setWorldPosition(worldPos);
    }
    markVisualChange(*this);
    if (wasActive != activeInHierarchy()) {
        scene_->refreshLifecycle(*this);
    }
}

int Node::siblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    // Reached when the node is no longer in its list, as after destruction, which leaves parent_
    // set.
    return -1;
}

// The index is the final place, clamped to the list. In A, B, C, D, moving A to 2 first leaves B,
// C, D and then gives B, C, A, D; an index of 99 means last.
void Node::setSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const int current = siblingIndex();
    if (current < 0) {
        return;
    }
    const int last = static_cast<int>(siblings.size()) - 1;
    const int target = std::clamp(index, 0, last);
    if (target == current) {
        return;
    }
    markVisualChange(*this);
    // Keeps the node alive while it is out of the list.
    auto self = siblings[static_cast<std::size_t>(current)];
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, self);
}

void Node::setAsLastSibling() {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    setSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

Node* Node::findChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// Resolves one piece per step among direct children: "Panel/Title" finds "Panel" here, then
// "Title" under it. A missing piece ends the walk with null, and a trailing slash makes no
// difference.
Node* Node::find(std::string_view relativePath) const {
    const Node* node = this;
    while (!relativePath.empty() && node != nullptr) {
        const auto slash = relativePath.find('/');
        const std::string_view piece = relativePath.substr(0, slash);
        node = node->findChild(piece);
        relativePath = slash == std::string_view::npos ? std::string_view() : relativePath.substr(slash + 1);
    }
    // An empty path never leaves this node and gives null, not the node itself.
    return const_cast<Node*>(node == this ? nullptr : node);
}

// Searches depth first, inactive nodes included, so a match deep under the first child wins over a
// second child of that name.
Node* Node::findDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
        if (Node* found = child->findDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

// Inclusive: a node counts as a child of itself.
bool Node::isChildOf(const Node& ancestor) const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

// --- layout ---

void Node::setAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_) {
        return;
    }
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    changeLayout();
}

void Node::setPivot(Vec2 pivot) {
    if (pivot == pivot_) {
        return;
    }
    pivot_ = pivot;
    changeLayout();
}

void Node::setAnchoredPosition(Vec2 pos) {
    if (pos == anchoredPosition_) {
        return;
    }
    anchoredPosition_ = pos;
    changeLayout();
}

void Node::setSizeDelta(Vec2 sizeDelta) {
    if (sizeDelta == sizeDelta_) {
        return;
    }
    sizeDelta_ = sizeDelta;
    changeLayout();
}

Vec2 Node::parentSize() const {
    return parent_ ? parent_->size() : scene_->canvasSize();
}

Vec2 Node::parentRectMin() const {
    if (parent_ == nullptr) {
        return {};
    }
    // A node's local origin is its pivot, so its top-left corner lies at minus pivot times size:
    // -100 for a width of 200 and a pivot of 0.5. A root measures from the canvas corner instead.
    return (parent_->pivot_ * parent_->size()) * -1.0f;
}

// The point that the anchored position is counted from: the spot between the two anchors picked by
// this node's own pivot. In a parent 100 wide with pivot 0.5, anchors 0 and 1 with pivot 0.5 give
// -50 + 0.5 * 100 = 0; both anchors at 1 give 50.
Vec2 Node::anchorReference() const {
    const Vec2 span = parentSize();
    const Vec2 base = parentRectMin();
    return {base.x + lerp(anchorMin_.x, anchorMax_.x, pivot_.x) * span.x,
            base.y + lerp(anchorMin_.y, anchorMax_.y, pivot_.y) * span.y};
}

Vec2 Node::size() const {
    updateCache();
    return cachedSize_;
}

void Node::setSize(Vec2 size) {
    // The delta is what remains after the anchors' share: for a width of 80 in a parent of 100
    // with anchors 0.25 and 0.75, it is 80 - 50 = 30.
    setSizeDelta(size - (anchorMax_ - anchorMin_) * parentSize());
}

Vec2 Node::offsetMin() const {
    const Vec2 anchorMinPoint = parentRectMin() + anchorMin_ * parentSize();
    const Vec2 rectMin = localPosition().xy() - pivot_ * size();
    return rectMin - anchorMinPoint;
}

Vec2 Node::offsetMax() const {
    const Vec2 anchorMaxPoint = parentRectMin() + anchorMax_ * parentSize();
    const Vec2 rectMax = localPosition().xy() + (Vec2{1.0f, 1.0f} - pivot_) * size();
    // Subtracted the other way round from offsetMin, so both offsets are positive when the
    // rectangle lies inside its anchors.
    return anchorMaxPoint - rectMax;
}

// Solves size and position together from the two insets. With a parent 100 wide, both pivots 0.5,
// anchors 0 and 1 and insets 10 and 20, the edges are -40 and 30 and the size is 70; the delta
// becomes -30 and the anchored position -5.
void Node::setOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    const Vec2 span = parentSize();
    const Vec2 base = parentRectMin();
    const Vec2 rectMin = base + anchorMin_ * span + offsetMin;
    const Vec2 rectMax = base + anchorMax_ * span - offsetMax;
    const Vec2 newSize = rectMax - rectMin;
    const Vec2 sizeDelta = newSize - (anchorMax_ - anchorMin_) * span;
    const Vec2 pivotPoint = rectMin + pivot_ * newSize;
    const Vec2 anchored = pivotPoint - anchorReference();
    if (sizeDelta == sizeDelta_ && anchored == anchoredPosition_) {
        return;
    }
    sizeDelta_ = sizeDelta;
    anchoredPosition_ = anchored;
    changeLayout();
}

Rect Node::rect() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// --- transform ---

Vec3 Node::localPosition() const {
    const Vec2 p = anchorReference() + anchoredPosition_;
    return {p.x, p.y, z_};
}

void Node::setLocalPosition(Vec3 position) {
    // Only the distance from the anchor reference is stored, so a later change of anchors, pivot
    // or parent size moves the local position.
    const Vec2 anchored = position.xy() - anchorReference();
    if (anchored == anchoredPosition_ && position.z == z_) {
        return;
    }
    anchoredPosition_ = anchored;
    z_ = position.z;
    changeLayout();
}

void Node::setLocalScale(Vec2 scale) {
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    changeLayout();
}

void Node::setLocalRotation(float degrees) {
    if (degrees == rotation_) {
        return;
    }
    rotation_ = degrees;
    changeLayout();
}

const Affine2D& Node::parentMatrix() const {
    static const Affine2D identity{};
    return parent_ ? parent_->worldMatrix() : identity;
}

// The result is the pivot's place in the world. The matrix is flat, so z is summed separately up
// the chain, untouched by scale.
Vec3 Node::worldPosition() const {
    const Affine2D& m = worldMatrix();
    float z = 0.0f;
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        z += node->z_;
    }
    return {m.tx, m.ty, z};
}

void Node::setWorldPosition(Vec3 position) {
    // The target is taken back into the parent's space, where local positions are measured.
    const Vec2 local = parentMatrix().inverse().apply(position.xy());
    const float parentZ = parent_ ? parent_->worldPosition().z : 0.0f;
    setLocalPosition({local.x, local.y, position.z - parentZ});
}

// Multiplies the scales axis by axis and leaves out rotation between levels, so under a turned,
// unevenly scaled ancestor it differs from the stretch in the world matrix.
Vec2 Node::worldScale() const {
    Vec2 result{1.0f, 1.0f};
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        result = result * node->scale_;
    }
    return result;
}

void Node::setWorldScale(Vec2 scale) {
    const Vec2 parentScale = parent_ ? parent_->worldScale() : Vec2{1.0f, 1.0f};
    // Under a parent scale of zero no local scale can reach the target, so that axis keeps its
    // present value and a division by zero is avoided.
    setLocalScale({parentScale.x != 0.0f ? scale.x / parentScale.x : scale_.x,
                   parentScale.y != 0.0f ? scale.y / parentScale.y : scale_.y});
}

float Node::worldRotation() const {
    float result = 0.0f;
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        result += node->rotation_;
    }
    return result;
}

void Node::setWorldRotation(float degrees) {
    setLocalRotation(degrees - (parent_ ? parent_->worldRotation() : 0.0f));
}

const Affine2D& Node::worldMatrix() const {
    updateCache();
    return world_;
}

void Node::updateCache() const {
    if (cacheValid_) {
        return;
    }
    // Parents first, so a valid node always has valid ancestors (invalidation relies on it).
    const Vec2 span = parent_ ? parent_->size() : scene_->canvasSize();
    // The anchors' share of the parent grows with it, while the delta is fixed; with both anchors
    // equal, the size is the delta alone.
    cachedSize_ = (anchorMax_ - anchorMin_) * span + sizeDelta_;
    const Vec2 base = parent_ ? (parent_->pivot_ * span) * -1.0f : Vec2{};
    const Vec2 local{base.x + lerp(anchorMin_.x, anchorMax_.x, pivot_.x) * span.x + anchoredPosition_.x,
                     base.y + lerp(anchorMin_.y, anchorMax_.y, pivot_.y) * span.y + anchoredPosition_.y};
    // The node's own transform applies first, then the parent's, which was brought up to date when
    // its size was read.
    world_ = parentMatrix() * Affine2D::fromTRS(local, rotation_, scale_);
    cacheValid_ = true;
}

void Node::changeLayout() {
    markVisualChange(*this);
    invalidateTransform();
}

// Several setters in a row walk the subtree once: the first marks it stale and the later ones
// return at the check until something reads the node again.
void Node::invalidateTransform() {
    if (!cacheValid_) {
        return; // descendants of a stale node are stale already
    }
    cacheValid_ = false;
    for (const auto& child : children_) {
        child->invalidateTransform();
    }
}

// Gives the upright box around the transformed rectangle, which is larger than the rectangle once
// turned: a 10 by 10 square at 45 degrees needs about 14.1 by 14.1.
Rect Node::worldRect() const {
    const Rect local = rect();
    const Affine2D& m = worldMatrix();
    const Vec2 corners[4] = {m.apply(local.min()), m.apply({local.x + local.width, local.y}),
                             m.apply({local.x, local.y + local.height}), m.apply(local.max())};
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Node::containsWorldPoint(Vec2 world) const {
    const Affine2D& m = worldMatrix();
    // The inverse of a flattened matrix falls back to the default one, which would test the world
    // point as if it were local.
    if (m.determinant() == 0.0f) {
        return false;
    }
    // Testing in local space follows the turned rectangle itself, not its upright box.
    return rect().contains(m.inverse().apply(world));
}

// --- components ---

void Node::attachComponent(std::shared_ptr<Component> component, const std::type_info& type,
                           std::shared_ptr<Component> (*cloner)(const Component&)) {
    // The links are set before attached() runs, so that the component can already reach its node
    // there.
    component->node_ = this;
    component->self_ = component;
    component->typeName_ = &shortTypeName(type);
    component->cloner_ = cloner;
    component->behaviour_ = dynamic_cast<Behaviour*>(component.get());
    components_.push_back(component);
    markVisualChange(*this);
    component->attached();
    // Liveness is checked after attached(), which may have removed the component. Waking happens
    // at once unless a construction scope is open.
    if (component->behaviour_ != nullptr && component->alive()) {
        scene_->refreshBehaviour(*component->behaviour_);
    }
}

Component* Node::getByTypeName(std::string_view typeName) const {
    for (const auto& component : components_) {
        if (component->alive() && component->typeName() == typeName) {
            return component.get();
        }
    }
    return nullptr;
}

void Node::removeComponent(Component& component) {
    scene_->detachComponent(*this, component);
}

// --- lifetime ---

void Node::destroy() {
    if (destroyed_ || destroyPending_) {
        return;
    }
    // The flag keeps a second request in the same frame out of the queue. Until the scene's
    // endFrame the node stays in the tree and is still updated.
    destroyPending_ = true;
    scene_->queueDestroy(*this);
}

void Node::destroyImmediate() {
    // The scene may release the last reference in this call, so the node must not be touched after
    // it.
    scene_->destroyNode(*this);
}

void Node::setDontDestroyOnLoad() {
    if (parent_ != nullptr) {
        log::warning("only root nodes survive a scene load; '" + path() + "' is not a root");
        return;
    }
    dontDestroyOnLoad_ = true;
}

// --- cloning ---

Node& Node::clone(Node* parent) const {
    // Holds back awake and onEnable until the copy is complete and its pointers are fixed;
    // otherwise a behaviour could wake while still pointing into the original. The scope closes as
    // this method returns.
    Scene::ConstructionScope scope(*scene_);
    CloneMap map;
    std::vector<Component*> copied;
    Node& copy = parent ? parent->addChild(name_) : scene_->createRoot(name_);
    copy.copySubtree(*this, map, copied);
    // A separate pass, because a component may point to a node or component that is copied after
    // it and is not in the map until the whole tree exists.
    for (Component* duplicate : copied) {
        duplicate->onCloned(map);
    }
    return copy;
}

void Node::copySubtree(const Node& original, CloneMap& map, std::vector<Component*>& copied) {
    map.add(&original, this);
    // Settings come before components, so attached() meets the copied layout and active flag.
    cloneSettingsFrom(original);
    for (const auto& component : original.components_) {
        if (!component->alive()) {
            continue;
        }
        Component* duplicate = cloneComponent(*component);
        if (duplicate == nullptr) {
            log::error("cannot copy component " + component->typeName() + " of node '" + original.path() +
                       "': it is not copyable");
            // The rest of the node is still copied; pointers to the skipped component keep naming
            // the original, as the map has no entry for it.
            continue;
        }
        map.add(component.get(), duplicate);
        copied.push_back(duplicate);
    }
    for (const auto& child : original.children_) {
        addChild(child->name_).copySubtree(*child, map, copied);
    }
}

void Node::cloneSettingsFrom(const Node& original) {
    tag_ = original.tag_;
    templateName_ = original.templateName_;
    active_ = original.active_;
    anchorMin_ = original.anchorMin_;
    anchorMax_ = original.anchorMax_;
    pivot_ = original.pivot_;
    anchoredPosition_ = original.anchoredPosition_;
    sizeDelta_ = original.sizeDelta_;
    z_ = original.z_;
    scale_ = original.scale_;
    rotation_ = original.rotation_;
    // The fields were written past their setters, so the cached size and matrix must be dropped
    // here.
    invalidateTransform();
}

Component* Node::cloneComponent(const Component& original) {
    if (original.cloner_ == nullptr) {
        return nullptr;
    }
    auto duplicate = original.cloner_(original);
    Component* raw = duplicate.get();
    duplicate->node_ = this;
    duplicate->self_ = duplicate;
    duplicate->typeName_ = original.typeName_;
    duplicate->cloner_ = original.cloner_;
    // Cast afresh from the copy, since the original's pointer leads to the original object.
    duplicate->behaviour_ = dynamic_cast<Behaviour*>(raw);
    components_.push_back(std::move(duplicate));
    markVisualChange(*this);
    raw->attached();
    if (raw->behaviour_ != nullptr) {
        scene_->refreshBehaviour(*raw->behaviour_);
    }
    return raw;
}

} // namespace engine
