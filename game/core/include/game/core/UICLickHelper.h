#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "game/core/UIListener.h"

#include <optional>

namespace VantyrGame {

/// Behaviour base of windows, pages and list items that register pointer callbacks on their UI
/// nodes. Each registration gets or adds a UIListener on the node and replaces the earlier
/// callback of its kind; `args` replaces the listener's array unless it is none. Main thread.
class UICLickHelper : public engine::Behaviour {
public:
    void OnClick(engine::Node& go, UIListener::Callback clickCB,
                 std::optional<ObjectArray> args = ObjectArray{});
    void OnClickDown(engine::Node& go, UIListener::Callback clickDownCB,
                     std::optional<ObjectArray> args = ObjectArray{});
    void OnClickUp(engine::Node& go, UIListener::Callback clickUpCB,
                   std::optional<ObjectArray> args = ObjectArray{});
    void OnDrag(engine::Node& go, UIListener::Callback dragCB,
                std::optional<ObjectArray> args = ObjectArray{});

    /// The T already on `go`, or a newly added one.
    template <class T> T& GetOrAddComponent(engine::Node& go) { return go.getOrAdd<T>(); }

private:
    static void store(engine::Node& go, UIListener::Callback UIListener::*slot, UIListener::Callback callback,
                      std::optional<ObjectArray> args);
};

} // namespace VantyrGame
