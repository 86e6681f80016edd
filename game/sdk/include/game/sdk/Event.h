#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace OrbelSDK {

/// Ends one subscription when it is destroyed; safe whichever of it and its event ends first.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void reset() {
        if (cancel_) {
            std::exchange(cancel_, nullptr)();
        }
    }

private:
    std::function<void()> cancel_;
};

/// A list of subscribers raised in subscription order; raising with none does nothing.
/// Main thread only.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a subscriber for as long as the returned subscription lives.
    [[nodiscard]] Subscription subscribe(Handler handler) {
        int id = state_->nextId++;
        state_->handlers.emplace(id, std::move(handler));
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto state = weak.lock()) {
                state->handlers.erase(id);
            }
        });
    }

    /// Calls every subscriber present when raising starts.
    void raise(Args... args) const {
        auto handlers = state_->handlers;
        for (auto& [id, handler] : handlers) {
            handler(args...);
        }
    }

    std::size_t subscriberCount() const { return state_->handlers.size(); }

private:
    struct State {
        std::map<int, Handler> handlers;
        int nextId = 1;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace OrbelSDK
