/*
 * Plays a timeline of child tweens and callbacks by turning each stretch of sequence time into
 * goTo calls and callback calls. The base class handles delay, easing and loops, and hands
 * renderLoop one stretch within a single loop at a time. Children are moved only from here, and
 * each insert stretches the loop duration to cover the new item.
 */
#include "SequenceAnimation.h"

#include <algorithm>

namespace engine::detail {

namespace {

// Offsets are round numbers while play positions are sums of frame times: an offset this
// close to the play position counts as reached.
constexpr float kOffsetTolerance = 1e-5f;

double childPosition(float sequenceTime, const SequenceAnimation::Item& item) {
    // A child at offset 2 with a span of 1.5 gets position 1 at sequence time 3 and stays at 1.5
    // from 3.5 on.
    return std::clamp(static_cast<double>(sequenceTime) - item.at, 0.0, item.tween->span());
}

} // namespace

void SequenceAnimation::renderLoop(float from, float to, bool includeFrom, bool fire) {
    if (to >= from) {
        for (auto& item : items_) {
            if (item.callback) {
                // The start of a stretch is left out so that a callback at 0.5 fires in the step
                // 0.4 to 0.5 and not again in 0.5 to 0.6. includeFrom lets one at the very start
                // of a loop fire.
                const bool after = from + kOffsetTolerance < item.at || (includeFrom && from <= item.at);
                if (fire && after && item.at <= to + kOffsetTolerance) {
                    item.callback();
                }
            } else if (item.tween->started() || to + kOffsetTolerance >= item.at) {
                item.tween->goTo(childPosition(to, item), fire);
            }
            // A callback or setter may have killed the whole sequence, so later items must not
            // run.
            if (rootKilled()) {
                return;
            }
        }
        return;
    }
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->callback) {
            if (fire && to <= it->at + kOffsetTolerance && it->at + kOffsetTolerance < from) {
                it->callback();
            }
        } else if (it->tween->started()) {
            it->tween->goTo(childPosition(to, *it), fire);
        }
        if (rootKilled()) {
            return;
        }
    }
}

void SequenceAnimation::rewindLoop() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween && it->tween->started()) {
            // Rewinding is silent; children that never started have nothing to undo.
            it->tween->goTo(0.0, false);
        }
    }
}

void SequenceAnimation::insertItem(Item item) {
    // upper_bound puts an item after those with the same offset, so ties run in insertion order.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.at,
                               [](float offset, const Item& existing) { return offset < existing.at; });
    items_.insert(at, std::move(item));
}

void SequenceAnimation::insertTween(float at, std::shared_ptr<Animation> tween) {
    at = std::max(at, 0.0f);
    tween->parent = this;
    lastStart_ = at;
    // The span is read once, so the child's delay and loops must be set before this call: offset
    // 1, delay 0.5 and three 2 s loops give a length of 7.5.
    setLoopDuration(std::max(loopDuration_, at + static_cast<float>(tween->span())));
    insertItem(Item{at, std::move(tween), {}});
}

void SequenceAnimation::insertCallback(float at, std::function<void()> callback) {
    at = std::max(at, 0.0f);
    setLoopDuration(std::max(loopDuration_, at));
    insertItem(Item{at, nullptr, std::move(callback)});
}

void SequenceAnimation::appendInterval(float seconds) {
    setLoopDuration(loopDuration_ + std::max(seconds, 0.0f));
}

} // namespace engine::detail
