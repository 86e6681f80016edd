/*
 * Turns pointer input into calls on the PointerListener components of scene nodes. dispatch passes
 * each event to deliver, which raycasts on a press and records in pressed_, by pointer id, the
 * node that hears the press and the node that may be dragged. Later moves and the release are
 * served from that record, not from whatever then lies under the pointer; only the click check
 * raycasts again. The calls to listeners go through send, which rechecks the node first.
 */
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

// Climbs from the hit node, itself included, to the nearest node with an enabled listener. The
// climb stops there even when that node is not interactable, and the result is then null, so the
// press is swallowed rather than passed to a listening ancestor.
Node* listenerTarget(Node* hit) {
    for (Node* node = hit; node != nullptr; node = node->parent()) {
        if (hasListener(*node)) {
            return ui::interactable(*node) ? node : nullptr;
        }
    }
    return nullptr;
}

bool takesDrags(const Node& node) {
    for (PointerListener* listener : node.getAll<PointerListener>()) {
        if (listener->enabled() && listener->takesDrags()) {
            return true;
        }
    }
    return false;
}

// Same climb, but nodes whose listeners take no drags are passed over. A press on an item inside a
// draggable list can thus have the item as its target and the list as its drag target.
Node* dragListenerTarget(Node* hit) {
    for (Node* node = hit; node != nullptr; node = node->parent()) {
        if (takesDrags(*node)) {
            return ui::interactable(*node) ? node : nullptr;
        }
    }
    return nullptr;
}

using Handler = void (PointerListener::*)(const PointerEvent&);

// Every enabled listener on the node hears the event; one that throws is reported and the rest still hear it.
void send(Node& node, Handler handler, const PointerEvent& event, const char* what) {
    // Checked on every send, because a handler that ran earlier for the same input may have
    // destroyed, deactivated or disabled this node.
    if (node.destroyed() || !node.activeInHierarchy() || !ui::interactable(node)) {
        return;
    }
    // References are gathered before the first call because a handler may destroy or disable other
    // listeners; those are skipped below. A listener added meanwhile does not hear this event.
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

Node* PointerDispatcher::dragTargetAt(const Scene& scene, Vec2 point) {
    return dragListenerTarget(ui::raycast(scene, point));
}

void PointerDispatcher::dispatch(Input& input, const Scene& scene) {
    for (const PointerInput& happening : input.takeEvents()) {
        deliver(happening, scene);
    }
}

// The result points into pressed_, so it is good only until that vector next changes.
PointerDispatcher::Pressed* PointerDispatcher::findPressed(int pointerId) {
    for (Pressed& pressed : pressed_) {
        if (pressed.pointerId == pointerId) {
            return &pressed;
        }
    }
    return nullptr;
}

void PointerDispatcher::deliver(const PointerInput& happening, const Scene& scene) {
    // Listeners may change the scene while they hear an event, so each step works on a copy of
    // the pointer's record and re-reads its nodes through their handles.
    const PointerEvent& event = happening.event;
    switch (happening.kind) {
    case PointerInput::Kind::Down: {
        Node* hit = ui::raycast(scene, event.position);
        const NodeRef target(listenerTarget(hit));
        const NodeRef dragTarget(dragListenerTarget(hit));
        // A Down for an id that is still recorded replaces the old record, which keeps at most one
        // record per pointer.
        std::erase_if(pressed_, [&](const Pressed& p) { return p.pointerId == event.pointerId; });
        pressed_.push_back({event.pointerId, target, dragTarget, false});
        if (Node* node = target.get()) {
            send(*node, &PointerListener::pointerDown, event, "pointerDown");
        }
        if (Node* node = dragTarget.get()) {
            send(*node, &PointerListener::pointerPotentialDrag, event, "pointerPotentialDrag");
        }
        break;
    }
    case PointerInput::Kind::Move: {
        Pressed* pressed = findPressed(event.pointerId);
        // A move without a recorded press, such as hovering, reaches no listener.
        if (pressed == nullptr) {
            break;
        }
        // True for one move per press at most. The distance runs from the press position, not the
        // previous move, and reaching the threshold exactly is enough: with a threshold of 10, an
        // offset of (6, 8) starts the drag.
        const bool begins = !pressed->dragging && pressed->dragTarget &&
                            (event.position - event.pressPosition).length() >= kDragThreshold;
        NodeRef handedOver;
        if (begins) {
            pressed->dragging = true;
            // A different drag target takes the press over: the old target hears pointerUp now
            // and, with its handle cleared, gets no further drag or click from this press. When
            // both are the same node, it stays the target and hears pointerDrag as well as
            // pointerDragMove.
            if (!(pressed->target == pressed->dragTarget)) {
                handedOver = pressed->target;
                pressed->target = NodeRef();
            }
        }
        // Copied after the changes above, so the move that begins a drag also sends the first
        // pointerDragMove.
        const Pressed state = *pressed;
        if (Node* node = handedOver.get()) {
            send(*node, &PointerListener::pointerUp, event, "pointerUp");
        }
        if (begins) {
            if (Node* node = state.dragTarget.get()) {
                send(*node, &PointerListener::pointerBeginDrag, event, "pointerBeginDrag");
            }
        }
        if (Node* node = state.target.get()) {
            send(*node, &PointerListener::pointerDrag, event, "pointerDrag");
        }
        if (state.dragging) {
            if (Node* node = state.dragTarget.get()) {
                send(*node, &PointerListener::pointerDragMove, event, "pointerDragMove");
            }
        }
        break;
    }
    case PointerInput::Kind::Up: {
        Pressed* pressed = findPressed(event.pointerId);
        if (pressed == nullptr) {
            break;
        }
        const Pressed state = *pressed;
        std::erase_if(pressed_, [&](const Pressed& p) { return p.pointerId == event.pointerId; });
        if (Node* node = state.target.get()) {
            send(*node, &PointerListener::pointerUp, event, "pointerUp");
        }
        // Read again because pointerUp may have destroyed the node. A click needs a fresh raycast
        // at the release point to find the same target, in the scene as pointerUp left it.
        Node* node = state.target.get();
        if (node != nullptr && targetAt(scene, event.position) == node) {
            send(*node, &PointerListener::pointerClick, event, "pointerClick");
        }
        if (state.dragging) {
            if (Node* dragNode = state.dragTarget.get()) {
                send(*dragNode, &PointerListener::pointerEndDrag, event, "pointerEndDrag");
            }
        }
        break;
    }
    }
}

} // namespace engine
