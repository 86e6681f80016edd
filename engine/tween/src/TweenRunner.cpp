/*
 * Steps the played animations once per update and lets go of those that ended. Killing and
 * finishing only set flags; the entries stay in place until the sweep after the loop, which keeps
 * indices valid while callbacks run. Tweens played during the loop join active_ after that sweep,
 * so their first step comes with the next update. The runner pointer in each animation marks it as
 * taken and is cleared when the animation leaves.
 */
#include "engine/tween/Tweens.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <string>

namespace engine {

TweenRunner::~TweenRunner() {
    // Handles can keep an animation alive longer than the runner, so the back pointers must not be
    // left dangling.
    for (auto& animation : active_) {
        animation->runner = nullptr;
    }
    for (auto& animation : added_) {
        animation->runner = nullptr;
    }
}

Tween TweenRunner::play(Tween tween) {
    const auto& core = tween.core();
    if (!core) {
        log::warning("an empty tween handle was played");
        return tween;
    }
    if (core->runner != nullptr || core->parent != nullptr || core->killed || core->finished) {
        log::warning("a tween that is already playing, finished or in a sequence was played again");
        return tween;
    }
    core->runner = this;
    (updating_ ? added_ : active_).push_back(core);
    return tween;
}

void TweenRunner::update(float scaledDelta, float unscaledDelta) {
    updating_ = true;
    // Index loop: callbacks may play new tweens (they wait in added_), never grow active_.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        detail::Animation& animation = *active_[i];
        if (animation.killed || animation.finished || animation.paused) {
            continue;
        }
        // Checked before the step, so no setter or callback of the tween runs once its owner is
        // gone.
        if (animation.owner.expired()) {
            animation.killed = true;
            continue;
        }
        const float delta = animation.timeBase == TimeBase::Scaled ? scaledDelta : unscaledDelta;
        try {
            if (animation.backwards) {
                animation.goTo(animation.playPosition() - delta, true);
                // goTo clamps at 0, so a step of 0.1 from 0.05 lands exactly there. The position
                // includes the delay, so the delay is also played back before onRewind fires.
                if (!animation.killed && animation.playPosition() <= 0.0) {
                    // Set before the callback, which therefore sees the tween as no longer active
                    // and may restart it.
                    animation.finished = true;
                    if (animation.onRewind) {
                        animation.onRewind();
                    }
                }
            } else {
                animation.goTo(animation.playPosition() + delta, true);
                // onUpdate and onComplete have already run inside goTo and may have killed the
                // tween.
                if (!animation.killed && animation.reachedEnd()) {
                    animation.finished = true;
                }
            }
        } catch (const std::exception& e) {
            log::error(std::string("tween failed: ") + e.what());
            // A throwing setter or callback ends its own tween; the rest still get their step.
            animation.killed = true;
        } catch (...) {
            log::error("tween failed: unknown exception");
            animation.killed = true;
        }
    }
    updating_ = false;
    std::erase_if(active_, [this](const std::shared_ptr<detail::Animation>& animation) {
        if (animation->killed || animation->finished) {
            // Clearing the runner lets a finished tween be played backwards later through a handle
            // that still holds it.
            forget(*animation);
            return true;
        }
        return false;
    });
    for (auto& animation : added_) {
        active_.push_back(std::move(animation));
    }
    added_.clear();
}

void TweenRunner::forget(detail::Animation& animation) {
    if (animation.runner == this) {
        animation.runner = nullptr;
    }
}

int TweenRunner::killTarget(const void* target, bool complete) {
    // Without this, a null argument would match every tween whose target is null.
    if (target == nullptr) {
        return 0;
    }
    int killed = 0;
    auto killMatching = [&](std::vector<std::shared_ptr<detail::Animation>>& list) {
        // Completing may run callbacks that play new tweens; walk by index over a stable list.
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The copy keeps the animation alive while its callbacks run, even if they make the
            // list reallocate. Tweens nested in a sequence are not in these lists and so are not
            // matched.
            auto animation = list[i];
            if (animation->target == target && !animation->killed && !animation->finished) {
                animation->kill(complete);
                ++killed;
            }
        }
    };
    killMatching(active_);
    killMatching(added_);
    return killed;
}

void TweenRunner::killAll(bool complete) {
    for (std::size_t i = 0; i < active_.size(); ++i) {
        auto animation = active_[i];
        animation->kill(complete);
    }
    for (std::size_t i = 0; i < added_.size(); ++i) {
        auto animation = added_[i];
        animation->kill(complete);
    }
}

std::size_t TweenRunner::size() const {
    // Killed or finished entries still waiting for the sweep are left out; paused ones count.
    auto live = [](const std::shared_ptr<detail::Animation>& a) { return !a->killed && !a->finished; };
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), live) +
                                    std::count_if(added_.begin(), added_.end(), live));
}

TweenRunner& Tweens::runner() {
    static TweenRunner runner;
    return runner;
}

} // namespace engine
