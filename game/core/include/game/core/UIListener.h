#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/input/PointerListener.h"

#include <any>
#include <functional>
#include <optional>
#include <vector>

namespace VantyrGame {

/// The loosely typed argument array a click registration hands to its callbacks.
using ObjectArray = std::vector<std::any>;

/// Added on demand to a UI node that receives pointer callbacks: one callback of each kind and
/// one shared argument array. Main thread only.
class UIListener : public engine::PointerListener {
public:
    /// Gets the pointer record and `args` (an empty array while `args` is none).
    using Callback = std::function<void(const engine::PointerEvent&, const ObjectArray&)>;

    UIListener() = default;
    /// A copy hears nothing: registrations belong to the code that made them, not to copies.
    UIListener(const UIListener& other) : engine::PointerListener(other) {}

    Callback onClick;
    Callback onClickDown;
    Callback onClickUp;
    Callback onDrag;
    std::optional<ObjectArray> args;

    void pointerClick(const engine::PointerEvent& eventData) override { call(onClick, eventData); }
    void pointerDown(const engine::PointerEvent& eventData) override { call(onClickDown, eventData); }
    void pointerUp(const engine::PointerEvent& eventData) override { call(onClickUp, eventData); }
    void pointerDrag(const engine::PointerEvent& eventData) override { call(onDrag, eventData); }

private:
    void call(const Callback& callback, const engine::PointerEvent& eventData) const {
        static const ObjectArray none;
        if (callback) {
            callback(eventData, args ? *args : none);
        }
    }
};

} // namespace VantyrGame
