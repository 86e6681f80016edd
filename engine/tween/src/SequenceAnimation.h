#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

/// The animation behind Sequence: items ordered by offset, rendered in time order going
/// forward and in reverse order going back, so the earliest tween of a property wins at
/// the start and the latest at the end.
class SequenceAnimation final : public Animation {
public:
    struct Item {
        float at = 0.0f;
        std::shared_ptr<Animation> tween;
        std::function<void()> callback;
    };

    SequenceAnimation() { rendersSpans_ = true; }

    void renderLoop(float from, float to, bool includeFrom, bool fire) override;
    void rewindLoop() override;

    void insertTween(float at, std::shared_ptr<Animation> tween);
    void insertCallback(float at, std::function<void()> callback);
    void appendInterval(float seconds);
    float length() const { return loopDuration_; }
    float lastStart() const { return lastStart_; }

private:
    void insertItem(Item item);

    std::vector<Item> items_;
    float lastStart_ = 0.0f;
};

} // namespace engine::detail
