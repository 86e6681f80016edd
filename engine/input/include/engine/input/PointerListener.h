#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Behaviour.h"

#include <functional>

namespace engine {

/// Receives the pointer events of its node: press on the node (or on a child without a
/// listener), drag and release for the pointer that pressed here, click when that pointer is
/// released over the same node. Derive and override the handlers. Main thread.
class PointerListener : public Behaviour {
public:
    virtual void pointerDown(const PointerEvent& event) { (void)event; }
    virtual void pointerUp(const PointerEvent& event) { (void)event; }
    virtual void pointerClick(const PointerEvent& event) { (void)event; }
    virtual void pointerDrag(const PointerEvent& event) { (void)event; }
};

/// A listener whose handlers are callbacks set from outside (any may stay empty). Main thread.
class PointerCallbacks : public PointerListener {
public:
    using Callback = std::function<void(const PointerEvent&)>;

    Callback onPress;
    Callback onRelease;
    Callback onClick;
    Callback onDrag;

    void pointerDown(const PointerEvent& event) override { call(onPress, event); }
    void pointerUp(const PointerEvent& event) override { call(onRelease, event); }
    void pointerClick(const PointerEvent& event) override { call(onClick, event); }
    void pointerDrag(const PointerEvent& event) override { call(onDrag, event); }

private:
    static void call(const Callback& callback, const PointerEvent& event) {
        if (callback) {
            callback(event);
        }
    }
};

} // namespace engine
