#include "SequenceAnimation.h"

#include <algorithm>

namespace engine::detail {

void SequenceAnimation::renderLoop(float from, float to, bool includeFrom, bool fire) {
    if (to >= from) {
        for (auto& item : items_) {
            if (item.callback) {
                const bool passed = (from < item.at || (includeFrom && from <= item.at)) && item.at <= to;
                if (fire && passed) {
                    item.callback();
                }
            } else if (item.tween->started() || to >= item.at) {
                item.tween->goTo(std::clamp(to - item.at, 0.0f, item.tween->span()), fire);
            }
            if (rootKilled()) {
                return;
            }
        }
        return;
    }
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->callback) {
            if (fire && to <= it->at && it->at < from) {
                it->callback();
            }
        } else if (it->tween->started()) {
            it->tween->goTo(std::clamp(to - it->at, 0.0f, it->tween->span()), fire);
        }
        if (rootKilled()) {
            return;
        }
    }
}

void SequenceAnimation::rewindLoop() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween && it->tween->started()) {
            it->tween->goTo(0.0f, false);
        }
    }
}

void SequenceAnimation::insertItem(Item item) {
    auto at = std::upper_bound(items_.begin(), items_.end(), item.at,
                               [](float offset, const Item& existing) { return offset < existing.at; });
    items_.insert(at, std::move(item));
}

void SequenceAnimation::insertTween(float at, std::shared_ptr<Animation> tween) {
    at = std::max(at, 0.0f);
    tween->parent = this;
    lastStart_ = at;
    length_ = std::max(length_, at + tween->span());
    insertItem(Item{at, std::move(tween), {}});
}

void SequenceAnimation::insertCallback(float at, std::function<void()> callback) {
    at = std::max(at, 0.0f);
    length_ = std::max(length_, at);
    insertItem(Item{at, nullptr, std::move(callback)});
}

void SequenceAnimation::appendInterval(float seconds) {
    length_ += std::max(seconds, 0.0f);
}

} // namespace engine::detail
