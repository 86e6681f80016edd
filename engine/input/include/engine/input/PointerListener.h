#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Behaviour.h"

#include <functional>

namespace engine {

/// Receives the pointer events of its node: press on the node (or on a child without a
/// listener), drag and release for the pointer that pressed here, click when that pointer is
/// released over the same node. Derive and override the handlers. Main thread.
///
/// `pointerDrag` hears every move of the pressing pointer from the press on. A listener that
/// also wants the drag life cycle (a paged view, a slider) returns true from `takesDrags`; it
/// then gets `pointerPotentialDrag` at the press, `pointerBeginDrag` once the pointer has
/// moved kDragThreshold from its press point, `pointerDragMove` for that move and every later
/// one, and `pointerEndDrag` at the release, even when the press landed on a child of it
/// that has its own listener.
class PointerListener : public Behaviour {
public:
    virtual void pointerDown(const PointerEvent& event) { (void)event; }
    virtual void pointerUp(const PointerEvent& event) { (void)event; }
    virtual void pointerClick(const PointerEvent& event) { (void)event; }
    virtual void pointerDrag(const PointerEvent& event) { (void)event; }

    /// Whether the dispatcher sends this listener the drag life cycle below; read at each press.
    virtual bool takesDrags() const { return false; }
    virtual void pointerPotentialDrag(const PointerEvent& event) { (void)event; }
    virtual void pointerBeginDrag(const PointerEvent& event) { (void)event; }
    virtual void pointerDragMove(const PointerEvent& event) { (void)event; }
    virtual void pointerEndDrag(const PointerEvent& event) { (void)event; }
};

/// A listener whose handlers are callbacks set from outside (any may stay empty). It takes the
/// drag life cycle while any of its four drag life cycle callbacks is set. Main thread.
class PointerCallbacks : public PointerListener {
public:
    using Callback = std::function<void(const PointerEvent&)>;

    Callback onPress;
    Callback onRelease;
    Callback onClick;
    Callback onDrag;

    Callback onPotentialDrag;
    Callback onBeginDrag;
    Callback onDragMove;
    Callback onEndDrag;

    void pointerDown(const PointerEvent& event) override { call(onPress, event); }
    void pointerUp(const PointerEvent& event) override { call(onRelease, event); }
    void pointerClick(const PointerEvent& event) override { call(onClick, event); }
    void pointerDrag(const PointerEvent& event) override { call(onDrag, event); }

    bool takesDrags() const override { return onPotentialDrag || onBeginDrag || onDragMove || onEndDrag; }
    void pointerPotentialDrag(const PointerEvent& event) override { call(onPotentialDrag, event); }
    void pointerBeginDrag(const PointerEvent& event) override { call(onBeginDrag, event); }
    void pointerDragMove(const PointerEvent& event) override { call(onDragMove, event); }
    void pointerEndDrag(const PointerEvent& event) override { call(onEndDrag, event); }

private:
    static void call(const Callback& callback, const PointerEvent& event) {
        if (callback) {
            callback(event);
        }
    }
};

} // namespace engine
