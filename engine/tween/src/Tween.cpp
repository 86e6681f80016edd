/*
 * Implements the handles callers use to set up and control animations. A Tween shares ownership of
 * its core, so copies of a handle act on the same animation; setters write into the core and
 * return the handle for chaining, and do nothing on an empty one. A Sequence is a Tween whose core
 * is a SequenceAnimation, and it takes in other tweens after canNest accepts them. Playing goes
 * through the shared runner, which reads the flags set here on its next update.
 */
#include "engine/tween/Tween.h"

#include "SequenceAnimation.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween& Tween::setEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
    }
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (core_) {
        // Any negative count means endless and is stored as -1; 0 becomes 1.
        core_->loops = count < 0 ? -1 : std::max(count, 1);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (core_) {
        core_->delay = std::max(seconds, 0.0f);
    }
    return *this;
}

Tween& Tween::setTimeBase(TimeBase base) {
    if (core_) {
        core_->timeBase = base;
    }
    return *this;
}

Tween& Tween::setTarget(const void* target) {
    if (core_) {
        core_->target = target;
    }
    return *this;
}

Tween& Tween::setOwner(std::weak_ptr<const void> owner) {
    if (core_) {
        core_->owner = OwnerToken(std::move(owner));
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (core_) {
        core_->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    if (core_) {
        core_->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::play() {
    Tweens::play(*this);
    return *this;
}

Tween& Tween::playBackwards() {
    if (!core_ || core_->killed || core_->parent != nullptr) {
        log::warning("only a live tween that is not inside a sequence plays backwards");
        return *this;
    }
    // Only the direction changes, not the position, so a running tween turns round where it is and
    // a finished 1 s tween runs from 1 back to 0.
    core_->backwards = true;
    // This must come before play(), which refuses finished tweens. A tween that finished during
    // the current update still has its runner, and clearing the flag is enough to keep it in the
    // list.
    if (core_->finished) {
        core_->finished = false;
    }
    if (core_->runner == nullptr) {
        Tweens::play(*this);
    }
    return *this;
}

Tween& Tween::onRewind(std::function<void()> callback) {
    if (core_) {
        core_->onRewind = std::move(callback);
    }
    return *this;
}

void Tween::kill(bool complete) {
    if (core_) {
        core_->kill(complete);
    }
}

void Tween::pause() {
    if (core_) {
        core_->paused = true;
    }
}

void Tween::resume() {
    if (core_) {
        core_->paused = false;
    }
}

bool Tween::isActive() const {
    // A tween not yet played has no runner, nor has one nested in a sequence, so both count as
    // inactive; a paused one is still active.
    return core_ && core_->runner != nullptr && !core_->killed && !core_->finished;
}

bool Tween::isPlaying() const {
    return isActive() && !core_->paused;
}

float Tween::duration() const {
    // This is the length of one loop without the delay, whereas elapsed() counts delay and loops:
    // with a delay of 0.5 and three 2 s loops, duration is 2 and elapsed ends at 6.5.
    return core_ ? core_->loopDuration() : 0.0f;
}

double Tween::elapsed() const {
    return core_ ? core_->playPosition() : 0.0f;
}

namespace {

detail::SequenceAnimation& sequenceOf(const std::shared_ptr<detail::Animation>& core) {
    // The cast holds because the Sequence constructor creates the core as a SequenceAnimation.
    return static_cast<detail::SequenceAnimation&>(*core);
}

// A tween can be in one place only: playing on its own or inside one sequence.
bool canNest(const Tween& tween) {
    const auto& core = tween.core();
    if (!core) {
        log::warning("an empty tween handle was put into a sequence");
        return false;
    }
    if (core->parent != nullptr || core->runner != nullptr) {
        log::warning("a tween that is already playing or in a sequence was put into a sequence");
        return false;
    }
    if (core->loops < 0) {
        log::warning("an endless tween inside a sequence plays one loop");
        // An endless tween has an infinite span, which would make the sequence's length infinite
        // too. This changes the tween itself.
        core->loops = 1;
    }
    return true;
}

} // namespace

Sequence::Sequence() : Tween(std::make_shared<detail::SequenceAnimation>()) {}

Sequence& Sequence::append(Tween tween) {
    if (canNest(tween)) {
        auto& sequence = sequenceOf(core_);
        sequence.insertTween(sequence.length(), tween.core());
    }
    return *this;
}

Sequence& Sequence::join(Tween tween) {
    if (canNest(tween)) {
        auto& sequence = sequenceOf(core_);
        // Joins at the start of the tween inserted last, by whichever method: after a 2 s append
        // at 0, a joined 3 s tween also starts at 0 and the next append starts at 3.
        sequence.insertTween(sequence.lastStart(), tween.core());
    }
    return *this;
}

Sequence& Sequence::insert(float at, Tween tween) {
    if (canNest(tween)) {
        sequenceOf(core_).insertTween(at, tween.core());
    }
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    sequenceOf(core_).appendInterval(seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    auto& sequence = sequenceOf(core_);
    // The callback sits at the current end, and a tween appended next gets the same offset but
    // comes after it in the order.
    sequence.insertCallback(sequence.length(), std::move(fn));
    return *this;
}

Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
    sequenceOf(core_).insertCallback(at, std::move(fn));
    return *this;
}

} // namespace engine
