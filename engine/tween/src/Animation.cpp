#include "engine/tween/Tween.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Frame times summed in floating point land a hair short of round offsets; a position this
// close to the end counts as the end, so a 1 s tween of 0.1 s frames ends on the tenth.
constexpr double kEndTolerance = 1e-5;

// Endless loops wrap their play position every so many pairs of loops, so a pulse that runs
// for hours keeps its precision and its ping-pong phase.
constexpr double kWrapLoopPairs = 64.0;

} // namespace

double Animation::span() const {
    const double d = loopDuration_;
    if (d <= 0.0) {
        return delay;
    }
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return delay + d * std::max(loops, 1);
}

float Animation::mapLocal(int loop, float local) const {
    const float d = loopDuration_;
    const float a = (loopType == LoopType::Yoyo && loop % 2 == 1) ? d - local : local;
    return evaluateEase(ease, a * inverseLoopDuration_) * d;
}

void Animation::renderStep(int loop, float fromLocal, float toLocal, bool includeFrom, bool fire) {
    renderLoop(mapLocal(loop, fromLocal), mapLocal(loop, toLocal), includeFrom, fire);
}

void Animation::locate(double p, int& loop, float& local) const {
    const double d = loopDuration_;
    if (p <= 0.0) {
        loop = 0;
        local = 0.0f;
        return;
    }
    double whole = std::floor(p * inverseLoopDuration_);
    double rest = p - whole * d;
    // A position on a loop boundary belongs to the loop it ends.
    if (rest < kEndTolerance && whole >= 1.0) {
        whole -= 1.0;
        rest += d;
    }
    if (loops > 0 && whole > loops - 1) {
        whole = loops - 1;
        rest = d;
    }
    loop = whole < static_cast<double>(std::numeric_limits<int>::max()) ? static_cast<int>(whole) : 0;
    local = static_cast<float>(std::clamp(rest, 0.0, d));
}

void Animation::renderSpans(double p0, double p1, bool first, bool fire) {
    int k0 = 0;
    int k1 = 0;
    float u0 = 0.0f;
    float u1 = 0.0f;
    locate(p0, k0, u0);
    locate(p1, k1, u1);
    const float length = loopDuration_;
    const bool restart = loopType == LoopType::Restart;
    if (k0 == k1) {
        renderStep(k0, u0, u1, first, fire);
    } else if (k1 > k0) {
        renderStep(k0, u0, length, first, fire);
        // Loops skipped over within one step are not replayed one by one: the loop just
        // before the current one is enough to fire its callbacks once.
        for (int k = std::max(k0 + 1, k1 - 1); k <= k1 && !rootKilled(); ++k) {
            if (restart) {
                rewindLoop();
            }
            renderStep(k, 0.0f, k == k1 ? u1 : length, restart, fire);
        }
    } else {
        renderStep(k0, u0, 0.0f, false, fire);
        if (!rootKilled()) {
            if (restart) {
                renderLoop(mapLocal(k1, 0.0f), mapLocal(k1, length), true, false);
            }
            renderStep(k1, length, u1, false, fire);
        }
    }
}

void Animation::goTo(double newPosition, bool fire) {
    const double total = span();
    if (total - newPosition < kEndTolerance) {
        newPosition = total;
    }
    newPosition = std::clamp(newPosition, 0.0, total);
    const bool first = !started_;
    if (!first && newPosition == position_) {
        return;
    }
    const double previous = position_;
    position_ = newPosition;

    double p1 = newPosition - delay;
    if (p1 < 0.0) {
        if (first) {
            return;
        }
        p1 = 0.0;
    }
    started_ = true;
    const double d = loopDuration_;
    if (d <= 0.0) {
        renderLoop(0.0f, 0.0f, first, fire);
    } else {
        if (rendersSpans_) {
            renderSpans(first ? 0.0 : std::max(previous - delay, 0.0), p1, first, fire);
        } else {
            // A single property needs only where it ends up, however many loops it passed.
            int loop = 0;
            float local = 0.0f;
            locate(p1, loop, local);
            renderLoop(0.0f, mapLocal(loop, local), first, fire);
        }
        if (loops < 0 && p1 > 2.0 * d * kWrapLoopPairs) {
            position_ = delay + std::fmod(p1, 2.0 * d);
        }
    }
    if (rootKilled()) {
        return;
    }
    if (fire && onUpdate) {
        onUpdate();
    }
    if (fire && onComplete && newPosition >= total && (first || previous < total)) {
        onComplete();
    }
}

void Animation::kill(bool complete) {
    if (killed) {
        return;
    }
    if (parent != nullptr) {
        log::warning("a tween inside a sequence is killed with its sequence");
        return;
    }
    if (complete && !finished) {
        try {
            const double total = span();
            if (std::isfinite(total)) {
                goTo(total, true);
            } else {
                const double d = loopDuration_;
                const double played = std::max(position_ - delay, 0.0);
                goTo(delay + std::max(std::ceil(played / d), 1.0) * d, true);
                if (!killed && onComplete) {
                    onComplete();
                }
            }
        } catch (const std::exception& e) {
            log::error(std::string("tween failed: ") + e.what());
        } catch (...) {
            log::error("tween failed: unknown exception");
        }
    }
    killed = true;
}

bool Animation::rootKilled() const {
    const Animation* a = this;
    while (a->parent != nullptr) {
        a = a->parent;
    }
    return a->killed;
}

} // namespace engine::detail
