#pragma once

#include "engine/tween/Tween.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// Advances the playing animations once per frame, each on its own clock. An exception from
/// a setter or callback is logged as an error and ends only that animation. Main thread only.
class TweenRunner {
public:
    TweenRunner() = default;
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    /// Registers the animation; it first moves in the next update. An animation that is
    /// already playing or belongs to a sequence is left as it is (with a warning).
    Tween play(Tween tween);

    /// The frame loop's call, once per frame: scaled and real frame seconds.
    void update(float scaledDelta, float unscaledDelta);

    /// Kills every playing animation registered with this target; returns how many.
    int killTarget(const void* target, bool complete = false);
    /// Kills every playing animation.
    void killAll(bool complete = false);
    /// Animations registered and not yet finished or killed.
    std::size_t size() const;

private:
    void forget(detail::Animation& animation);

    std::vector<std::shared_ptr<detail::Animation>> active_;
    std::vector<std::shared_ptr<detail::Animation>> added_;
    bool updating_ = false;
};

/// The process-wide runner the frame loop updates; static front of TweenRunner.
class Tweens {
public:
    /// The process-wide runner; lives for the whole process.
    static TweenRunner& runner();
    /// Each forwards to the same call of runner().
    static Tween play(Tween tween) { return runner().play(std::move(tween)); }
    static void update(float scaledDelta, float unscaledDelta) {
        runner().update(scaledDelta, unscaledDelta);
    }
    static int killTarget(const void* target, bool complete = false) {
        return runner().killTarget(target, complete);
    }
    static void killAll(bool complete = false) { runner().killAll(complete); }
};

} // namespace engine
