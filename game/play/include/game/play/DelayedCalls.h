#pragma once

#include <functional>
#include <vector>

namespace VantyrGame::Games {

/// Callbacks due after a number of seconds of frame time, run by the behaviour that owns
/// them from its update; dropped with their owner. Main thread.
class DelayedCalls {
public:
    /// Runs `call` once `seconds` of frame time have passed (at the next Advance for 0).
    void After(float seconds, std::function<void()> call) { pending_.push_back({seconds, std::move(call)}); }
    /// Advances by `dt` and runs every call that came due, in the order they were added.
    void Advance(float dt);
    void Clear() { pending_.clear(); }
    bool Empty() const { return pending_.empty(); }

private:
    struct Pending {
        float remaining = 0.0f;
        std::function<void()> call;
    };
    std::vector<Pending> pending_;
};

} // namespace VantyrGame::Games
