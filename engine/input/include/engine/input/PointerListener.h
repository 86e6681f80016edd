#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Behaviour.h"

#include <functional>

namespace engine {

/// Receives the pointer events of its node: press on the node (or a child without a listener),
/// drag and release for the pointer that pressed here, click when that pointer is released over
/// the same node. Override the handlers or set the callbacks. Main thread.
class PointerListener : public Behaviour {
public:
    using Callback = std::function<void(const PointerEvent&)>;

    Callback onPress;
    Callback onRelease;
    Callback onClick;
    Callback onDrag;

    virtual void pointerDown(const PointerEvent& event) { call(onPress, event); }
    virtual void pointerUp(const PointerEvent& event) { call(onRelease, event); }
    virtual void pointerClick(const PointerEvent& event) { call(onClick, event); }
    virtual void pointerDrag(const PointerEvent& event) { call(onDrag, event); }

private:
    static void call(const Callback& callback, const PointerEvent& event) {
        if (callback) {
            callback(event);
        }
    }
};

} // namespace engine
