#include "engine/input/PointerDispatcher.h"

#include "engine/input/PointerListener.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Raycast.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

bool hasListener(const Node& node) {
    for (PointerListener* listener : node.getAll<PointerListener>()) {
        if (listener->enabled()) {
            return true;
        }
    }
    return false;
}

Node* listenerTarget(Node* hit) {
    for (Node* node = hit; node != nullptr; node = node->parent()) {
        if (hasListener(*node)) {
            return ui::interactable(*node) ? node : nullptr;
        }
    }
    return nullptr;
}

using Handler = void (PointerListener::*)(const PointerEvent&);

// Every enabled listener on the node hears the event; one that throws is reported and the rest still hear it.
void send(Node& node, Handler handler, const PointerEvent& event, const char* what) {
    if (node.destroyed() || !node.activeInHierarchy() || !ui::interactable(node)) {
        return;
    }
    std::vector<ComponentRef<PointerListener>> listeners;
    for (PointerListener* listener : node.getAll<PointerListener>()) {
        listeners.emplace_back(listener);
    }
    for (auto& ref : listeners) {
        PointerListener* listener = ref.get();
        if (listener == nullptr || !listener->isActiveAndEnabled()) {
            continue;
        }
        try {
            (listener->*handler)(event);
        } catch (const std::exception& e) {
            log::error(listener->typeName() + "." + what + " on '" + node.path() + "' threw: " + e.what());
        } catch (...) {
            log::error(listener->typeName() + "." + what + " on '" + node.path() +
                       "' threw a non-standard exception");
        }
    }
}

} // namespace

Node* PointerDispatcher::targetAt(const Scene& scene, Vec2 point) {
    return listenerTarget(ui::raycast(scene, point));
}

void PointerDispatcher::dispatch(Input& input, const Scene& scene) {
    for (const PointerInput& happening : input.takeEvents()) {
        deliver(happening, scene);
    }
}

PointerDispatcher::Pressed* PointerDispatcher::findPressed(int pointerId) {
    for (Pressed& pressed : pressed_) {
        if (pressed.pointerId == pointerId) {
            return &pressed;
        }
    }
    return nullptr;
}

void PointerDispatcher::deliver(const PointerInput& happening, const Scene& scene) {
    const PointerEvent& event = happening.event;
    switch (happening.kind) {
    case PointerInput::Kind::Down: {
        Node* target = targetAt(scene, event.position);
        std::erase_if(pressed_, [&](const Pressed& p) { return p.pointerId == event.pointerId; });
        pressed_.push_back({event.pointerId, NodeRef(target)});
        if (target != nullptr) {
            send(*target, &PointerListener::pointerDown, event, "pointerDown");
        }
        break;
    }
    case PointerInput::Kind::Move: {
        Pressed* pressed = findPressed(event.pointerId);
        if (pressed == nullptr) {
            break;
        }
        if (Node* target = pressed->target.get()) {
            send(*target, &PointerListener::pointerDrag, event, "pointerDrag");
        }
        break;
    }
    case PointerInput::Kind::Up: {
        Pressed* pressed = findPressed(event.pointerId);
        if (pressed == nullptr) {
            break;
        }
        NodeRef target = pressed->target;
        std::erase_if(pressed_, [&](const Pressed& p) { return p.pointerId == event.pointerId; });
        if (Node* node = target.get()) {
            send(*node, &PointerListener::pointerUp, event, "pointerUp");
        }
        Node* node = target.get();
        if (node != nullptr && targetAt(scene, event.position) == node) {
            send(*node, &PointerListener::pointerClick, event, "pointerClick");
        }
        break;
    }
    }
}

} // namespace engine
