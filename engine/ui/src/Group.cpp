/*
 * Sets a group's alpha by two routes: setAlpha clamps to 0..1 and reports a change, while
 * deserialize rejects values outside that range.
 */
#include "engine/ui/Group.h"

#include "FieldReaders.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void Group::setAlpha(float alpha) {
    // Compares after clamping, so setting 1.5 on a group already at 1 reports nothing.
    if (const float clamped = std::clamp(alpha, 0.0f, 1.0f); clamped != alpha_) {
        alpha_ = clamped;
        visualChange();
    }
}

void Group::deserialize(const nlohmann::json& fields) {
    const float alpha = fields::readNumber(fields, "alpha", alpha_);
    if (alpha < 0.0f || alpha > 1.0f) {
        throw std::invalid_argument("'alpha' must lie in 0..1");
    }
    alpha_ = alpha;
    interactable_ = fields::readBool(fields, "interactable", interactable_);
    blocksRaycasts_ = fields::readBool(fields, "blocksRaycasts", blocksRaycasts_);
}

} // namespace engine
