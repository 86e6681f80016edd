#pragma once

#include "engine/scene/Behaviour.h"

#include <nlohmann/json_fwd.hpp>

namespace VantyrGame {

/// Stretches a UI part on screens taller than the design height: when it first wakes and the
/// screen is taller than `height`, the part's size becomes (0, (screen height - height) x
/// value), `value` 0 counting as 1. Template fields "value" and "height". Main thread only.
class SelfAdaptionHelper : public engine::Behaviour {
public:
    float value = 0.0f;
    float height = 1920.0f;

    /// The screen height in pixels the helper compares with; the app sets the window's.
    static void SetScreenHeight(float pixels);
    static float ScreenHeight();

    void deserialize(const nlohmann::json& fields) override;

protected:
    void awake() override;

private:
    static inline float screenHeight_ = 1920.0f;
};

} // namespace VantyrGame
