/*
 * Keeps idle copies of one template for reuse. take hands out an idle element, or builds one when
 * there is none, and tells it which pool it belongs to. The element comes back through Push, at
 * once or after a delay that update counts down, and pushNow then switches it off and lists it, or
 * destroys it when the list is full. References whose element is gone are swept out before the
 * list is used.
 */
#include "game/core/PoolCaCheObj.h"

#include "engine/platform/Log.h"
#include "game/core/ResourceManager.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>

namespace VantyrGame {

// The idle list and the pending returns are left out, so a copied pool starts empty and does not
// hand out the original's elements.
PoolCaCheObj::PoolCaCheObj(const PoolCaCheObj& other)
    : engine::Behaviour(other), prefPath(other.prefPath), poolMaxCount(other.poolMaxCount),
      componetName(other.componetName), template_(other.template_) {}

// Loads on first use and keeps the result, so prefPath no longer matters once a load has
// succeeded. A failed load is tried again at the next call.
std::shared_ptr<const engine::Template> PoolCaCheObj::GetTemplate() {
    if (!template_) {
        template_ = ResourceManager::Instance().GetRes<engine::Template>(prefPath);
    }
    return template_;
}

PoolCaCheElement* PoolCaCheObj::makeElement(engine::Node* parentTran) {
    auto tmpl = GetTemplate();
    if (!tmpl) {
        engine::log::error("pool '" + node().name() + "' has no element template (prefPath '" + prefPath +
                           "')");
        return nullptr;
    }
    engine::Node& copy = parentTran ? tmpl->instantiate(*parentTran) : tmpl->instantiate(node().scene());
    auto* element = dynamic_cast<PoolCaCheElement*>(copy.getByTypeName(componetName));
    if (element == nullptr) {
        engine::log::error("pool '" + node().name() + "': template '" + tmpl->name() +
                           "' has no pooled element '" + componetName + "'");
        // The copy is already in the scene, so without this each failed attempt would leave a node
        // behind.
        copy.destroyImmediate();
    }
    return element;
}

PoolCaCheElement* PoolCaCheObj::take(engine::Node* parentTran, const engine::Vec3* position,
                                     bool isLocalPos) {
    // Idle elements whose node went with a destroyed parent cannot be handed out again.
    std::erase_if(poolComponetList, [](const auto& ref) { return !ref; });
    if (poolComponetList.empty()) {
        tempMono.reset(makeElement(parentTran));
        if (!tempMono) {
            return nullptr;
        }
        tempObj = tempMono->node();
    } else {
        // pushNow adds at the back, so the element that has been idle longest goes out first.
        tempMono = poolComponetList.front();
        tempObj = tempMono->node();
        // Local values stay, so an element keeps the template's scale under any parent.
        tempObj->setParent(parentTran, false);
        poolComponetList.erase(poolComponetList.begin());
    }
    tempObj->setActive(true);
    // A null position leaves the element where the template or its last use put it.
    if (position != nullptr) {
        if (isLocalPos) {
            tempObj->setLocalPosition(*position);
        } else {
            tempObj->setWorldPosition(*position);
        }
    }
    PoolCaCheElement* element = tempMono.get();
    if (element != nullptr) {
        element->OutPool(this);
    }
    return element;
}

// A delay of zero or less returns the element at once. With a longer one it stays active and
// unlisted until update finds it due.
void PoolCaCheObj::Push(PoolCaCheElement* element, float delaytime) {
    engine::ComponentRef<PoolCaCheElement> ref(element);
    if (delaytime > 0.0f) {
        delayed_.push_back({delaytime, ref});
        return;
    }
    pushNow(ref);
}

void PoolCaCheObj::pushNow(const engine::ComponentRef<PoolCaCheElement>& element) {
    std::erase_if(poolComponetList, [](const auto& ref) { return !ref; });
    PoolCaCheElement* live = element.get();
    const bool idle = live != nullptr && std::any_of(poolComponetList.begin(), poolComponetList.end(),
                                                     [live](const auto& ref) { return ref.get() == live; });
    // An element pushed twice is listed once, or two callers could be given the same one. This
    // comes before the limit check, which would otherwise destroy an element that is still listed.
    if (idle) {
        live->node().setActive(false);
        return;
    }
    // The limit counts idle elements, not those in use. With a limit of 5 and 5 idle the next one
    // is destroyed; a limit of 0 keeps none.
    if (static_cast<std::int64_t>(poolComponetList.size()) >= poolMaxCount) {
        if (live != nullptr) {
            live->node().destroy();
        }
        return;
    }
    if (live != nullptr) {
        live->node().setActive(false);
        poolComponetList.push_back(element);
    }
}

void PoolCaCheObj::update(float dt) {
    if (delayed_.empty()) {
        return;
    }
    // Due elements are gathered first and returned after delayed_ has been cleaned, so a Push made
    // during a return cannot disturb the loop. A delay of 0.5 with steps of 0.2 falls due on the
    // third update.
    std::vector<engine::ComponentRef<PoolCaCheElement>> due;
    for (auto& pending : delayed_) {
        pending.remaining -= dt;
        if (pending.remaining <= 0.0f) {
            due.push_back(pending.element);
        }
    }
    std::erase_if(delayed_, [](const DelayedPush& pending) { return pending.remaining <= 0.0f; });
    for (const auto& element : due) {
        // One failing return must not stop the others.
        try {
            pushNow(element);
        } catch (const std::exception& e) {
            engine::log::info(std::string("delayed return to pool '") + node().name() +
                              "' failed: " + e.what());
        }
    }
}

// Absent keys keep their present values. A wrong type throws, and fields read before it stay
// changed.
void PoolCaCheObj::deserialize(const nlohmann::json& fields) {
    if (auto it = fields.find("prefPath"); it != fields.end()) {
        if (!it->is_string()) {
            throw std::invalid_argument("'prefPath' must be a string");
        }
        prefPath = it->get<std::string>();
    }
    if (auto it = fields.find("poolMaxCount"); it != fields.end()) {
        if (!it->is_number_integer()) {
            throw std::invalid_argument("'poolMaxCount' must be an integer");
        }
        poolMaxCount = it->get<std::int32_t>();
    }
    if (auto it = fields.find("componetName"); it != fields.end()) {
        if (!it->is_string()) {
            throw std::invalid_argument("'componetName' must be a string");
        }
        componetName = it->get<std::string>();
    }
}

} // namespace VantyrGame
