#include "engine/tween/Tween.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Endless loops wrap their play position every so many pairs of loops, so a pulse that runs
// for hours keeps float precision and its ping-pong phase.
constexpr float kWrapLoopPairs = 64.0f;

} // namespace

float Animation::span() const {
    const float d = loopDuration();
    if (d <= 0.0f) {
        return delay;
    }
    if (loops < 0) {
        return std::numeric_limits<float>::infinity();
    }
    return delay + d * static_cast<float>(std::max(loops, 1));
}

float Animation::mapLocal(int loop, float local) const {
    const float d = loopDuration();
    const float a = (loopType == LoopType::Yoyo && loop % 2 == 1) ? d - local : local;
    return evaluateEase(ease, a / d) * d;
}

void Animation::renderStep(int loop, float fromLocal, float toLocal, bool includeFrom, bool fire) {
    renderLoop(mapLocal(loop, fromLocal), mapLocal(loop, toLocal), includeFrom, fire);
}

void Animation::goTo(float newPosition, bool fire) {
    const float total = span();
    newPosition = std::clamp(newPosition, 0.0f, total);
    const bool first = !started_;
    if (!first && newPosition == position_) {
        return;
    }
    const float previous = position_;
    position_ = newPosition;

    float p1 = newPosition - delay;
    if (p1 < 0.0f) {
        if (first) {
            return;
        }
        p1 = 0.0f;
    }
    started_ = true;
    const float d = loopDuration();
    if (d <= 0.0f) {
        renderLoop(0.0f, 0.0f, first, fire);
    } else {
        const int lastLoop = loops < 0 ? std::numeric_limits<int>::max() : std::max(loops, 1) - 1;
        auto locate = [&](float p, int& loop, float& local) {
            if (p <= 0.0f) {
                loop = 0;
                local = 0.0f;
                return;
            }
            const float whole = std::ceil(p / d) - 1.0f;
            loop = static_cast<int>(std::clamp(whole, 0.0f, static_cast<float>(lastLoop)));
            local = std::clamp(p - static_cast<float>(loop) * d, 0.0f, d);
        };
        const float p0 = first ? 0.0f : std::max(previous - delay, 0.0f);
        int k0 = 0;
        int k1 = 0;
        float u0 = 0.0f;
        float u1 = 0.0f;
        locate(p0, k0, u0);
        locate(p1, k1, u1);
        const bool restart = loopType == LoopType::Restart;
        if (k0 == k1) {
            renderStep(k0, u0, u1, first, fire);
        } else if (k1 > k0) {
            renderStep(k0, u0, d, first, fire);
            // Loops skipped over within one step are not replayed one by one: the loop just
            // before the current one is enough to fire its callbacks once.
            for (int k = std::max(k0 + 1, k1 - 1); k <= k1 && !rootKilled(); ++k) {
                if (restart) {
                    rewindLoop();
                }
                renderStep(k, 0.0f, k == k1 ? u1 : d, restart, fire);
            }
        } else {
            renderStep(k0, u0, 0.0f, false, fire);
            if (!rootKilled()) {
                if (restart) {
                    renderLoop(mapLocal(k1, 0.0f), mapLocal(k1, d), true, false);
                }
                renderStep(k1, d, u1, false, fire);
            }
        }
        if (loops < 0 && p1 > 2.0f * d * kWrapLoopPairs) {
            position_ = delay + std::fmod(p1, 2.0f * d);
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
    if (killed || finished) {
        return;
    }
    if (parent != nullptr) {
        log::warning("a tween inside a sequence is killed with its sequence");
        return;
    }
    if (complete) {
        try {
            const float total = span();
            if (std::isfinite(total)) {
                goTo(total, true);
            } else {
                const float d = loopDuration();
                const float played = std::max(position_ - delay, 0.0f);
                goTo(delay + std::max(std::ceil(played / d), 1.0f) * d, true);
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
