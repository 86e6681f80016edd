#pragma once

#include "engine/time/FrameClock.h"
#include "engine/time/OwnerToken.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Interpolate.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class TweenRunner;

namespace detail {

/// The shared state behind a Tween handle: settings, play position and the rendering of one
/// loop, which the value, path and sequence kinds supply. Main thread only.
class Animation {
public:
    virtual ~Animation() = default;

    /// Length of one loop in seconds.
    float loopDuration() const { return loopDuration_; }
    /// Renders loop time `to` (already mapped through ping-pong and ease); a sequence fires
    /// the callbacks between `from` and `to` when `fire` is set (`from` itself only with
    /// includeFrom).
    virtual void renderLoop(float from, float to, bool includeFrom, bool fire) = 0;
    /// Puts every part back to loop time 0 without callbacks (the start of a restarted loop).
    virtual void rewindLoop() {}

    /// Delay plus all loops; infinite for endless loops.
    double span() const;
    /// Moves the play position (seconds from the start, delay included) and renders it.
    void goTo(double position, bool fire);
    /// True once the position has reached the end of the last loop.
    bool reachedEnd() const { return started_ && position_ >= span(); }
    /// Seconds played so far, delay included.
    double playPosition() const { return position_; }
    /// Ends the animation; with `complete` it first jumps to its end (an endless one to the
    /// end of its current loop) and runs the completion callback.
    void kill(bool complete);
    /// True when this animation or the sequence holding it has been killed.
    bool rootKilled() const;
    /// True once the animation has rendered its first position.
    bool started() const { return started_; }

    // The fields read every frame come first, so one frame touches few cache lines.
protected:
    void setLoopDuration(float seconds) {
        loopDuration_ = seconds;
        inverseLoopDuration_ = seconds > 0.0f ? 1.0f / seconds : 0.0f;
    }

    double position_ = 0.0;
    float loopDuration_ = 0.0f;
    float inverseLoopDuration_ = 0.0f;
    bool started_ = false;
    /// Set by kinds whose loop rendering needs every span passed (sequences with callbacks);
    /// a single property only needs the position it ends at.
    bool rendersSpans_ = false;

public:
    bool paused = false;
    bool killed = false;
    bool finished = false;
    bool backwards = false;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    TimeBase timeBase = TimeBase::Scaled;
    int loops = 1;
    float delay = 0.0f;
    Animation* parent = nullptr;
    TweenRunner* runner = nullptr;
    const void* target = nullptr;
    OwnerToken owner;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onRewind;

private:
    void locate(double p, int& loop, float& local) const;
    void renderSpans(double p0, double p1, bool first, bool fire);
    void renderStep(int loop, float fromLocal, float toLocal, bool includeFrom, bool fire);
    float mapLocal(int loop, float local) const;
};

/// A property tween: reads the start with the getter on first render, writes with the setter.
template <class T> class ValueAnimation final : public Animation {
public:
    ValueAnimation(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {
        setLoopDuration(duration);
    }

    void renderLoop(float, float to, bool, bool) override {
        if (!start_) {
            start_ = getter_();
        }
        const float progress = loopDuration_ > 0.0f ? to * inverseLoopDuration_ : 1.0f;
        setter_(tweenLerp(*start_, end_, progress));
    }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T end_;
    std::optional<T> start_;
};

/// Catmull-Rom curve from the value at start through the way points at constant speed; V
/// is any vector type with float members x, y and z.
template <class V> class PathAnimation final : public Animation {
public:
    PathAnimation(std::function<V()> getter, std::function<void(const V&)> setter, std::vector<V> points,
                  float duration, int resolution)
        : getter_(std::move(getter)), setter_(std::move(setter)), points_(std::move(points)),
          resolution_(resolution < 1 ? 1 : resolution) {
        setLoopDuration(duration);
    }

    void renderLoop(float, float to, bool, bool) override {
        if (!prepared_) {
            prepare();
        }
        const float progress = loopDuration_ > 0.0f ? to * inverseLoopDuration_ : 1.0f;
        setter_(pointAtDistance(progress * lengths_.back()));
    }

private:
    static V make(float x, float y, float z) {
        V v{};
        v.x = x;
        v.y = y;
        v.z = z;
        return v;
    }
    // Uniform Catmull-Rom between p1 and p2 with neighbours p0 and p3.
    static V curve(const V& p0, const V& p1, const V& p2, const V& p3, float t) {
        const float t2 = t * t;
        const float t3 = t2 * t;
        auto axis = [&](float a, float b, float c, float d) {
            return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                           (3.0f * b - a - 3.0f * c + d) * t3);
        };
        return make(axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z));
    }
    static float distance(const V& a, const V& b) {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        const float dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    V controlPoint(int i) const {
        // The ends mirror their neighbour so the curve leaves and arrives along the path.
        const int last = static_cast<int>(knots_.size()) - 1;
        if (i < 0) {
            return make(2.0f * knots_[0].x - knots_[1].x, 2.0f * knots_[0].y - knots_[1].y,
                        2.0f * knots_[0].z - knots_[1].z);
        }
        if (i > last) {
            return make(2.0f * knots_[last].x - knots_[last - 1].x,
                        2.0f * knots_[last].y - knots_[last - 1].y,
                        2.0f * knots_[last].z - knots_[last - 1].z);
        }
        return knots_[i];
    }
    V sample(int segment, float t) const {
        return curve(controlPoint(segment - 1), controlPoint(segment), controlPoint(segment + 1),
                     controlPoint(segment + 2), t);
    }
    void prepare() {
        prepared_ = true;
        knots_.clear();
        knots_.push_back(getter_());
        knots_.insert(knots_.end(), points_.begin(), points_.end());
        samples_.clear();
        lengths_.assign(1, 0.0f);
        samples_.push_back(knots_.front());
        const int segments = static_cast<int>(knots_.size()) - 1;
        for (int s = 0; s < segments; ++s) {
            for (int k = 1; k <= resolution_; ++k) {
                const V p = sample(s, static_cast<float>(k) / static_cast<float>(resolution_));
                lengths_.push_back(lengths_.back() + distance(samples_.back(), p));
                samples_.push_back(p);
            }
        }
    }
    V pointAtDistance(float d) const {
        if (samples_.size() < 2 || lengths_.back() <= 0.0f) {
            return samples_.back();
        }
        if (d <= 0.0f) {
            return samples_.front();
        }
        if (d >= lengths_.back()) {
            return samples_.back();
        }
        std::size_t i = 1;
        while (lengths_[i] < d) {
            ++i;
        }
        const float piece = lengths_[i] - lengths_[i - 1];
        const float f = piece > 0.0f ? (d - lengths_[i - 1]) / piece : 0.0f;
        const int segment = static_cast<int>((i - 1) / static_cast<std::size_t>(resolution_));
        const float k = static_cast<float>((i - 1) % static_cast<std::size_t>(resolution_)) + f;
        return sample(segment, k / static_cast<float>(resolution_));
    }

    std::function<V()> getter_;
    std::function<void(const V&)> setter_;
    std::vector<V> points_;
    int resolution_;
    bool prepared_ = false;
    std::vector<V> knots_;
    std::vector<V> samples_;
    std::vector<float> lengths_;
};

} // namespace detail

/// Handle to one animation: a property tween, a path tween or a sequence. Copies share the
/// animation; it keeps running while registered with a runner even when every handle is
/// gone. Settings are read from the first update on. Main thread only.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::Animation> core) : core_(std::move(core)) {}

    Tween& setEase(Ease ease);
    /// Number of loops, -1 for endless; ping-pong (Yoyo) plays every second loop backwards.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    /// Seconds to wait before the first loop.
    Tween& setDelay(float seconds);
    /// Scaled (default) or real time; only a playing (outermost) animation uses it.
    Tween& setTimeBase(TimeBase base);
    /// The object this animation moves, for TweenRunner::killTarget; not dereferenced.
    Tween& setTarget(const void* target);
    /// The animation stops silently (no callbacks) once the owner has expired.
    Tween& setOwner(std::weak_ptr<const void> owner);
    /// Called once when the animation reaches its end or is killed with completion.
    Tween& onComplete(std::function<void()> callback);
    /// Called after every step that rendered a new position.
    Tween& onUpdate(std::function<void()> callback);

    /// Hands the animation to the process-wide runner (Tweens); it starts with the next update.
    Tween& play();
    /// Plays from the current position back to the start on the process-wide runner (again,
    /// if it had finished), then runs onRewind and ends. A killed animation stays killed.
    Tween& playBackwards();
    /// Called once when playing backwards reaches the start.
    Tween& onRewind(std::function<void()> callback);
    /// Stops the animation; with complete it first jumps to its end and runs onComplete.
    void kill(bool complete = false);
    /// Holds or continues the play position.
    void pause();
    void resume();

    /// Registered, not paused, not yet finished or killed.
    bool isPlaying() const;
    /// Registered and not yet finished or killed (paused counts as active).
    bool isActive() const;
    /// Length of one loop in seconds (0 for an empty handle).
    float duration() const;
    /// Seconds played so far, delay included.
    double elapsed() const;
    explicit operator bool() const { return core_ != nullptr; }

    /// The shared state (for the runner and sequences).
    const std::shared_ptr<detail::Animation>& core() const { return core_; }

protected:
    std::shared_ptr<detail::Animation> core_;
};

/// Tweens and callbacks at time offsets in seconds, played as one animation. Build it before
/// its first update; the tweens put into it belong to it from then on and follow its clock,
/// target and owner (their own time base, target and owner are not used). Main thread only.
class Sequence : public Tween {
public:
    /// An empty sequence of length 0.
    Sequence();

    /// Puts the tween at the current end of the sequence.
    Sequence& append(Tween tween);
    /// Puts the tween at the start time of the last appended or inserted tween.
    Sequence& join(Tween tween);
    /// Puts the tween at the given offset; the sequence grows to hold it.
    Sequence& insert(float at, Tween tween);
    /// Lengthens the sequence by an empty stretch.
    Sequence& appendInterval(float seconds);
    /// Calls fn at the current end of the sequence.
    Sequence& appendCallback(std::function<void()> fn);
    /// Calls fn when the play position passes the offset (either way, in ping-pong).
    Sequence& insertCallback(float at, std::function<void()> fn);
};

/// A tween of any value with tweenLerp (floats, ints, float arrays, vector types) from the
/// getter's value at its start to `end`; getter and setter must stay valid while it runs
/// (tie it to their object with setOwner).
template <class T>
Tween tweenTo(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
    return Tween(std::make_shared<detail::ValueAnimation<T>>(std::move(getter), std::move(setter),
                                                             std::move(end), duration));
}

/// A float tween; see tweenTo.
inline Tween tweenFloat(std::function<float()> getter, std::function<void(const float&)> setter, float end,
                        float duration) {
    return tweenTo<float>(std::move(getter), std::move(setter), end, duration);
}

/// A constant-speed Catmull-Rom path from the getter's value through the way points;
/// `resolution` samples per segment measure its length. V needs float members x, y, z.
template <class V>
Tween tweenPath(std::function<V()> getter, std::function<void(const V&)> setter, std::vector<V> points,
                float duration, int resolution = 10) {
    return Tween(std::make_shared<detail::PathAnimation<V>>(std::move(getter), std::move(setter),
                                                            std::move(points), duration, resolution));
}

} // namespace engine
