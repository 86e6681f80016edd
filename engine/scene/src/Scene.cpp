/*
 * Owns the root nodes and drives the lifecycle of the behaviours in the tree. Each update collects
 * the active behaviours, runs outstanding starts and then the updates; endFrame carries out the
 * queued destructions. Flags on each behaviour record which calls it has had, so a refresh can be
 * repeated and runs only what is due. While a construction scope is open, refreshes are queued and
 * run when the outermost one closes. Callbacks may change the tree, so the code that calls them
 * works on copied lists and holds owning pointers.
 */
#include "engine/scene/Scene.h"

#include "engine/platform/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/VisualRevision.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

// The first scene built takes this place until another is made active; it returns to null when the
// scene holding it is destroyed.
Scene* g_active = nullptr;

// Runs one lifecycle call; an escaping exception is reported and swallowed so the frame goes on.
template <class F> void guarded(Behaviour& behaviour, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        log::error(behaviour.typeName() + "." + what + " on '" + behaviour.node().path() +
                   "' threw: " + e.what());
    } catch (...) {
        log::error(behaviour.typeName() + "." + what + " on '" + behaviour.node().path() +
                   "' threw a non-standard exception");
    }
}

void visitNode(Node& node, const std::function<void(Node&)>& visitor, bool includeInactive) {
    // Stops at the whole subtree: children of an inactive node are skipped even when their own
    // flag is set.
    if (!includeInactive && !node.activeSelf()) {
        return;
    }
    visitor(node);
    for (const auto& child : node.children()) {
        visitNode(*child, visitor, includeInactive);
    }
}

Node* findActive(Node& node, std::string_view name) {
    // Testing each node's own flag on the way down from a root amounts to testing effective
    // activity.
    if (!node.activeSelf()) {
        return nullptr;
    }
    if (node.name() == name) {
        return &node;
    }
    for (const auto& child : node.children()) {
        if (Node* found = findActive(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Weak, because an earlier callback in the same frame may destroy what is listed here.
struct Scheduled {
    std::weak_ptr<Node> node;
    std::weak_ptr<Component> component;
};

void collectBehaviours(Node& node, std::vector<Scheduled>& out) {
    if (!node.activeSelf()) {
        return;
    }
    for (const auto& component : node.components()) {
        if (component->enabled() && dynamic_cast<Behaviour*>(component.get()) != nullptr) {
            out.push_back({node.weak_from_this(), component});
        }
    }
    for (const auto& child : node.children()) {
        collectBehaviours(*child, out);
    }
}

} // namespace

bool Behaviour::isActiveAndEnabled() const {
    return alive() && enabled() && node().activeInHierarchy();
}

void Behaviour::enabledChanged() {
    node().scene().refreshBehaviour(*this);
}

Scene::Scene() {
    if (g_active == nullptr) {
        g_active = this;
    }
}

Scene::~Scene() {
    // Copied because destroyNode erases from roots_ during the loop. Roots marked to survive a
    // load are destroyed here as well.
    auto roots = roots_;
    for (const auto& root : roots) {
        destroyNode(*root);
    }
    if (g_active == this) {
        g_active = nullptr;
    }
}

Scene* Scene::active() {
    return g_active;
}

void Scene::makeActive() {
    g_active = this;
}

Node& Scene::createRoot(std::string name) {
    auto node = Node::make(*this, std::move(name));
    roots_.push_back(node);
    markVisualChange();
    return *node;
}

Node* Scene::find(std::string_view name) const {
    for (const auto& root : roots_) {
        if (Node* found = findActive(*root, name)) {
            return found;
        }
    }
    return nullptr;
}

void Scene::visit(const std::function<void(Node&)>& visitor, bool includeInactive) const {
    // The root list is walked directly, so a visitor must not add, remove or reorder roots.
    for (const auto& root : roots_) {
        visitNode(*root, visitor, includeInactive);
    }
}

void Scene::update(float dt) {
    std::vector<Scheduled> scheduled;
    scheduled.reserve(64);
    for (const auto& root : roots_) {
        collectBehaviours(*root, scheduled);
    }
    // All first-time starts of the frame run before its updates.
    for (auto& entry : scheduled) {
        // The locked pointers keep both objects in memory through the call, even if the behaviour
        // destroys its own node.
        auto node = entry.node.lock();
        auto component = entry.component.lock();
        if (!node || !component) {
            continue;
        }
        auto& behaviour = static_cast<Behaviour&>(*component->behaviour_);
        if (!behaviour.started_ && behaviour.awoken_ && behaviour.isActiveAndEnabled()) {
            // Set before the call, so a start that throws is not repeated and the behaviour goes
            // on to its updates.
            behaviour.started_ = true;
            guarded(behaviour, "start", [&] { behaviour.start(); });
        }
    }
    for (auto& entry : scheduled) {
        auto node = entry.node.lock();
        auto component = entry.component.lock();
        if (!node || !component) {
            continue;
        }
        auto& behaviour = static_cast<Behaviour&>(*component->behaviour_);
        // Checked again, since a start or an earlier update may have disabled or destroyed it.
        // Behaviours created during this frame are not in the list and wait for the next.
        if (behaviour.started_ && behaviour.isActiveAndEnabled()) {
            guarded(behaviour, "update", [&] { behaviour.update(dt); });
        }
    }
}

void Scene::queueDestroy(Node& node) {
    pendingDestroy_.push_back(node.weak_from_this());
}

void Scene::endFrame() {
    // A destroy may request further destroys (onDestroy handlers); run until none is left.
    while (!pendingDestroy_.empty()) {
        // The batch is moved out first, because onDestroy handlers can add to the queue while it
        // is being worked through.
        auto pending = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& weak : pending) {
            if (auto node = weak.lock()) {
                destroyNode(*node);
            }
        }
    }
}

void Scene::unload() {
    auto roots = roots_;
    for (const auto& root : roots) {
        if (!root->dontDestroyOnLoad()) {
            destroyNode(*root);
        }
    }
}

void Scene::updateTransforms() const {
    // Reading the matrix is enough to refresh a stale cache; inactive nodes are included.
    visit([](Node& node) { node.worldMatrix(); }, true);
}

void Scene::setCanvasSize(Vec2 size) {
    canvasSize_ = size;
    markVisualChange();
    for (const auto& root : roots_) {
        // The walk stops at a node already marked stale, so the root is marked valid first to make
        // it run.
        root->cacheValid_ = true;
        root->invalidateTransform();
    }
}

Scene::ConstructionScope::ConstructionScope(Scene& scene) : scene_(scene) {
    ++scene_.constructionDepth_;
}

Scene::ConstructionScope::~ConstructionScope() {
    // Nested scopes only count down; the outermost one does the waking, and from then on refreshes
    // run directly.
    if (--scene_.constructionDepth_ > 0) {
        return;
    }
    // Wake what was built, in the order it was built (parents before children).
    while (!scene_.pendingWake_.empty()) {
        // Callbacks may open scopes of their own that use this same queue, so the batch is taken
        // out before any of it runs.
        auto pending = std::move(scene_.pendingWake_);
        scene_.pendingWake_.clear();
        for (auto& entry : pending) {
            if (auto node = entry.node.lock(); node && !node->destroyed()) {
                if (entry.recursive) {
                    scene_.refreshLifecycle(*node);
                } else {
                    // A node with three behaviours is queued three times; the first pass wakes
                    // them all and the others usually find nothing due.
                    scene_.refreshNode(*node);
                }
            }
        }
    }
}

void Scene::refreshLifecycle(Node& subtree) {
    if (constructionDepth_ > 0) {
        pendingWake_.push_back({subtree.weak_from_this(), true});
        return;
    }
    refreshNode(subtree);
    // Copied because the callbacks may add, move or destroy children during the loop.
    auto children = subtree.children_;
    for (const auto& child : children) {
        if (!child->destroyed()) {
            refreshLifecycle(*child);
        }
    }
}

void Scene::refreshNode(Node& node) {
    auto components = node.components_;
    for (const auto& component : components) {
        if (component->behaviour_ != nullptr && component->alive()) {
            refreshBehaviour(*component->behaviour_);
        }
    }
}

void Scene::refreshBehaviour(Behaviour& behaviour) {
    Node& node = behaviour.node();
    if (constructionDepth_ > 0) {
        pendingWake_.push_back({node.weak_from_this(), false});
        return;
    }
    // Both are held until the end, as awake or onEnable may destroy the node or remove the
    // behaviour.
    auto keepNode = node.shared_from_this();
    auto keepBehaviour = behaviour.weakSelf().lock();
    if (!behaviour.alive()) {
        return;
    }
    // The enabled flag plays no part here: a disabled behaviour on an active node gets awake, but
    // no onEnable.
    if (!behaviour.awoken_ && node.activeInHierarchy()) {
        // Set before the call, because awake may change activity and come back into this method.
        behaviour.awoken_ = true;
        guarded(behaviour, "awake", [&] { behaviour.awake(); });
    }
    // Worked out after awake, which may have disabled or destroyed the behaviour. enableCalled_
    // then makes onEnable and onDisable alternate.
    const bool wanted = behaviour.awoken_ && behaviour.isActiveAndEnabled();
    if (wanted && !behaviour.enableCalled_) {
        behaviour.enableCalled_ = true;
        guarded(behaviour, "onEnable", [&] { behaviour.onEnable(); });
    } else if (!wanted && behaviour.enableCalled_) {
        behaviour.enableCalled_ = false;
        guarded(behaviour, "onDisable", [&] { behaviour.onDisable(); });
    }
}

void Scene::endBehaviour(Behaviour& behaviour) {
    if (behaviour.enableCalled_) {
        behaviour.enableCalled_ = false;
        guarded(behaviour, "onDisable", [&] { behaviour.onDisable(); });
    }
    // A behaviour whose node was never active was not woken, so it gets no onDestroy.
    if (behaviour.awoken_) {
        guarded(behaviour, "onDestroy", [&] { behaviour.onDestroy(); });
    }
}

void Scene::markDestroyed(Node& node, std::vector<std::shared_ptr<Node>>& subtree) {
    node.destroyed_ = true;
    subtree.push_back(node.shared_from_this());
    for (const auto& child : node.children_) {
        markDestroyed(*child, subtree);
    }
}

void Scene::destroyNode(Node& node) {
    if (node.destroyed_) {
        return;
    }
    // Mark first so handles read none and nothing re-enters; keep the memory until the end.
    std::vector<std::shared_ptr<Node>> subtree;
    markDestroyed(node, subtree);
    for (const auto& member : subtree) {
        // Copied because onDisable or onDestroy may remove components from the node.
        auto components = member->components_;
        for (const auto& component : components) {
            if (component->behaviour_ != nullptr && !component->destroyed_) {
                endBehaviour(*component->behaviour_);
            }
        }
    }
    for (const auto& member : subtree) {
        for (const auto& component : member->components_) {
            component->destroyed_ = true;
        }
        member->lifeToken_.reset();
    }
    // Only the top node is unlinked; its descendants stay attached below it and are released with
    // it unless something else holds them.
    auto& siblings = node.parent_ ? node.parent_->children_ : roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&node](const std::shared_ptr<Node>& n) { return n.get() == &node; });
    if (it != siblings.end()) {
        markVisualChange(node);
        siblings.erase(it);
    }
}

void Scene::detachComponent(Node& node, Component& component) {
    auto it =
        std::find_if(node.components_.begin(), node.components_.end(),
                     [&component](const std::shared_ptr<Component>& c) { return c.get() == &component; });
    if (it == node.components_.end() || component.destroyed_) {
        return;
    }
    // Keeps the component in memory after it leaves the list, so the caller's reference lasts to
    // the end of this method.
    auto keep = *it;
    if (component.behaviour_ != nullptr) {
        endBehaviour(*component.behaviour_);
    }
    component.destroyed_ = true;
    markVisualChange(node);
    // Searched again because the callbacks may have changed the list and made the first iterator
    // invalid.
    auto again = std::find(node.components_.begin(), node.components_.end(), keep);
    if (again != node.components_.end()) {
        node.components_.erase(again);
    }
}

} // namespace engine
