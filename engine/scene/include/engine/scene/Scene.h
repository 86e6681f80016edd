#pragma once

#include "engine/scene/Math.h"
#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

/// The live tree of nodes: owns the root nodes, runs behaviours, performs deferred destroys.
/// One scene is "active" at a time (the first one made, or the one `makeActive` names); the
/// game's singleton helpers look there. Main thread only.
class Scene {
public:
    Scene();
    /// Destroys every node (behaviours get onDisable/onDestroy).
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The active scene, or nullptr when none exists (the game is not running).
    static Scene* active();
    void makeActive();

    /// Creates an empty, active root node at the last place (drawn above earlier roots).
    Node& createRoot(std::string name);
    const std::vector<std::shared_ptr<Node>>& roots() const { return roots_; }
    std::size_t rootCount() const { return roots_.size(); }
    Node& root(std::size_t index) const { return *roots_.at(index); }

    /// The first active node of that name anywhere (depth-first, draw order); or nullptr.
    Node* find(std::string_view name) const;
    /// The first live, enabled-or-not T on an active node; or nullptr.
    template <class T> T* findComponent() const {
        for (const auto& root : roots_) {
            if (T* found = root->getInChildren<T>(false)) {
                return found;
            }
        }
        return nullptr;
    }

    /// Visits nodes depth-first in draw order (parents before children, earlier siblings first);
    /// inactive subtrees are skipped unless asked. The visitor must not change the tree.
    void visit(const std::function<void(Node&)>& visitor, bool includeInactive = false) const;

    /// Runs start (first time) and update(dt) on every active, enabled behaviour, in draw order.
    void update(float dt);
    /// Performs the destroys requested with `Node::destroy` during the frame.
    void endFrame();
    /// Destroys at once every root not marked to survive scene loads.
    void unload();
    /// Brings every world transform up to date (the render does this implicitly on demand).
    void updateTransforms() const;

    /// The design canvas the roots are laid out in; 1080 x 1920 by default.
    Vec2 canvasSize() const { return canvasSize_; }
    void setCanvasSize(Vec2 size);

    /// While one lives, behaviours added or cloned in this scene wait with awake/onEnable until
    /// the outermost scope ends (so a whole template exists before its behaviours wake up).
    class ConstructionScope {
    public:
        explicit ConstructionScope(Scene& scene);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Scene& scene_;
    };

private:
    friend class Node;
    friend class Behaviour;
    friend class Component;

    struct Wake {
        std::weak_ptr<Node> node;
        bool recursive = false;
    };
    void refreshLifecycle(Node& subtree);
    void refreshNode(Node& node);
    void refreshBehaviour(Behaviour& behaviour);
    void endBehaviour(Behaviour& behaviour);
    void destroyNode(Node& node);
    static void markDestroyed(Node& node, std::vector<std::shared_ptr<Node>>& subtree);
    void detachComponent(Node& node, Component& component);
    void queueDestroy(Node& node);

    std::vector<std::shared_ptr<Node>> roots_;
    std::vector<std::weak_ptr<Node>> pendingDestroy_;
    std::vector<Wake> pendingWake_;
    int constructionDepth_ = 0;
    Vec2 canvasSize_{1080.0f, 1920.0f};
};

} // namespace engine
