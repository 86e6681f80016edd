#pragma once

#include <memory>
#include <utility>

namespace engine {

/// The lifetime a task, delayed call or tween is tied to, kept as a weak pointer so the
/// timing code never depends on what owns it. An empty pointer means "no owner" (runs
/// until done); a pointer that was given and has since expired means "owner is gone".
/// Plain value; main thread.
class OwnerToken {
public:
    OwnerToken() = default;
    /// Takes the owner's lifetime; an empty pointer gives a token without owner.
    OwnerToken(std::weak_ptr<const void> owner) // NOLINT(google-explicit-constructor)
        : owner_(std::move(owner)), hasOwner_(!isEmpty(owner_)) {}

    /// True once an owner was given and no longer exists.
    bool expired() const { return hasOwner_ && owner_.expired(); }
    /// True when the token was made from a (possibly already expired) owner.
    bool hasOwner() const { return hasOwner_; }

private:
    static bool isEmpty(const std::weak_ptr<const void>& owner) {
        const std::weak_ptr<const void> none;
        return !owner.owner_before(none) && !none.owner_before(owner);
    }

    std::weak_ptr<const void> owner_;
    bool hasOwner_ = false;
};

} // namespace engine
