#include "game/play/DelayedCalls.h"

namespace VantyrGame::Games {

void DelayedCalls::Advance(float dt) {
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->remaining -= dt;
        if (it->remaining <= 0.0f) {
            due.push_back(std::move(it->call));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Calls may add new ones; those wait for the next frame.
    for (auto& call : due) {
        if (call) {
            call();
        }
    }
}

} // namespace VantyrGame::Games
