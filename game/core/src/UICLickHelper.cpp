/*
 * Registers click, press, release and drag callbacks on a node: each public method names its slot
 * by member pointer, and `store` fills it on the node's `UIListener`, adding one if needed and
 * replacing the slot's earlier callback.
 */
#include "game/core/UICLickHelper.h"

namespace VantyrGame {

void UICLickHelper::store(engine::Node& go, UIListener::Callback UIListener::*slot,
                          UIListener::Callback callback, std::optional<ObjectArray> args) {
    UIListener& listener = go.getOrAdd<UIListener>();
    listener.*slot = std::move(callback);
    // `args` is one field for all four slots: new arguments replace those of earlier
    // registrations, while omitting them leaves the old ones in place.
    if (args) {
        listener.args = std::move(args);
    }
}

void UICLickHelper::OnClick(engine::Node& go, UIListener::Callback clickCB, std::optional<ObjectArray> args) {
    store(go, &UIListener::onClick, std::move(clickCB), std::move(args));
}

void UICLickHelper::OnClickDown(engine::Node& go, UIListener::Callback clickDownCB,
                                std::optional<ObjectArray> args) {
    store(go, &UIListener::onClickDown, std::move(clickDownCB), std::move(args));
}

void UICLickHelper::OnClickUp(engine::Node& go, UIListener::Callback clickUpCB,
                              std::optional<ObjectArray> args) {
    store(go, &UIListener::onClickUp, std::move(clickUpCB), std::move(args));
}

void UICLickHelper::OnDrag(engine::Node& go, UIListener::Callback dragCB, std::optional<ObjectArray> args) {
    store(go, &UIListener::onDrag, std::move(dragCB), std::move(args));
}

} // namespace VantyrGame
