#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "game/core/PoolCaCheElement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VantyrGame {

/// One pool of one kind of element, a behaviour on its own node: hands out idle elements (or
/// fresh copies of the template), takes them back, keeps at most `poolMaxCount` idle. Delayed
/// returns count the scaled frame time this behaviour receives, so they wait while the pool's
/// node is inactive. Main thread only.
class PoolCaCheObj : public engine::Behaviour {
public:
    /// Built-in resource path of the element template; used only when `template_` is not set.
    std::string prefPath;
    std::int32_t poolMaxCount = 0;
    /// Type name of the element component on a fresh copy of the template.
    std::string componetName;
    /// The element template (the field the game's data calls "template"); filled from prefPath on first need.
    std::shared_ptr<const engine::Template> template_;
    /// Idle elements, oldest first.
    std::vector<engine::ComponentRef<PoolCaCheElement>> poolComponetList;
    /// Scratch: the element being handed out, and its node.
    engine::ComponentRef<PoolCaCheElement> tempMono;
    engine::NodeRef tempObj;

    PoolCaCheObj() = default;
    /// Copies the settings (paths, counts, template); the copy starts with no elements.
    PoolCaCheObj(const PoolCaCheObj& other);

    std::vector<engine::ComponentRef<PoolCaCheElement>>& Pool() { return poolComponetList; }

    /// An element under `parentTran` (nullptr: a root), active, with this pool as its poolCache;
    /// nullptr when it is not a T, or when no element can be made (logged).
    template <class T> T* Get(engine::Node* parentTran) {
        return dynamic_cast<T*>(take(parentTran, nullptr, false));
    }
    /// The same, placed at `position`: in the parent's space when `isLocalPos`, else in the world.
    template <class T> T* Get(engine::Vec3 position, engine::Node* parentTran, bool isLocalPos) {
        return dynamic_cast<T*>(take(parentTran, &position, isLocalPos));
    }
    /// Takes an element back: at once for a delay of 0 or less, else after that many seconds.
    void Push(PoolCaCheElement* element, float delaytime);
    /// The template, loaded from prefPath through ResourceManager when not set (retried on failure).
    std::shared_ptr<const engine::Template> GetTemplate();

    /// Members: prefPath, poolMaxCount, componetName.
    void deserialize(const nlohmann::json& fields) override;

protected:
    void update(float dt) override;

private:
    struct DelayedPush {
        float remaining = 0.0f;
        engine::ComponentRef<PoolCaCheElement> element;
    };

    PoolCaCheElement* take(engine::Node* parentTran, const engine::Vec3* position, bool isLocalPos);
    PoolCaCheElement* makeElement(engine::Node* parentTran);
    void pushNow(const engine::ComponentRef<PoolCaCheElement>& element);

    std::vector<DelayedPush> delayed_;
};

} // namespace VantyrGame
