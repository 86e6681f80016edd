#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace VantyrGame {

/// A list of subscribers called in the order they were added. Main thread; a handler may
/// add or remove subscribers while it runs (the change applies to the next raise).
template <class... Args> class ContentEvent {
public:
    using Handler = std::function<void(Args...)>;

    /// Adds a subscriber; the id removes it again.
    int add(Handler handler) {
        subscribers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void remove(int id) {
        std::erase_if(subscribers_, [id](const auto& entry) { return entry.first == id; });
    }
    bool hasSubscribers() const { return !subscribers_.empty(); }
    std::size_t count() const { return subscribers_.size(); }

    void raise(Args... args) const {
        const auto snapshot = subscribers_;
        for (const auto& [id, handler] : snapshot) {
            handler(args...);
        }
    }

private:
    std::vector<std::pair<int, Handler>> subscribers_;
    int lastId_ = 0;
};

} // namespace VantyrGame
