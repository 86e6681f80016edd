/*
 * Enlarges a node on screens taller than its reference height. The screen height must be set
 * before awake, which reads it once.
 */
#include "game/ui/SelfAdaptionHelper.h"

#include "engine/scene/Node.h"

#include <nlohmann/json.hpp>

namespace VantyrGame {

void SelfAdaptionHelper::SetScreenHeight(float pixels) {
    screenHeight_ = pixels;
}

float SelfAdaptionHelper::ScreenHeight() {
    return screenHeight_;
}

void SelfAdaptionHelper::deserialize(const nlohmann::json& fields) {
    value = fields.value("value", value);
    height = fields.value("height", height);
}

void SelfAdaptionHelper::awake() {
    if (screenHeight_ > height) {
        // A zero value counts as 1: screen 2400, height 1920 gives 480, or 240 with value 0.5.
        const float factor = value == 0.0f ? 1.0f : value;
        node().setSizeDelta({0.0f, (screenHeight_ - height) * factor});
    }
}

} // namespace VantyrGame
