#include "game/play/NewGuideHand.h"

#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace VantyrGame::Games {

namespace {
// One cycle: the press (or the spread) in the first half, the way back and a rest in the second.
float Spread(float phase) {
    if (phase < 0.4f) {
        return 0.5f - 0.5f * std::cos(phase / 0.4f * 3.14159265f);
    }
    if (phase < 0.8f) {
        return 0.5f + 0.5f * std::cos((phase - 0.4f) / 0.4f * 3.14159265f);
    }
    return 0.0f;
}
} // namespace

void NewGuideHand::deserialize(const nlohmann::json& fields) {
    if (auto it = fields.find("pinch"); it != fields.end()) {
        if (!it->is_boolean()) {
            throw std::invalid_argument("'pinch' must be true or false");
        }
        pinch = it->get<bool>();
    }
}

void NewGuideHand::awake() {
    hand_ = node().findDescendant("img_Hand");
    ripple_ = node().findDescendant("img_Ripple");
    for (int i = 0; i < 2; ++i) {
        tips_[i] = node().findDescendant(i == 0 ? "img_Tip0" : "img_Tip1");
        if (engine::Node* tip = tips_[i].get()) {
            tipRest_[i] = tip->anchoredPosition();
        }
    }
}

void NewGuideHand::onEnable() {
    time_ = 0.0f;
    Pose(0.0f);
}

void NewGuideHand::update(float dt) {
    time_ = std::fmod(time_ + dt, kPeriod);
    Pose(time_ / kPeriod);
}

void NewGuideHand::Pose(float phase) {
    const float s = Spread(phase);
    if (pinch) {
        // The two finger tips move apart along the diagonal through their rest places.
        for (int i = 0; i < 2; ++i) {
            if (engine::Node* tip = tips_[i].get()) {
                const float away = (i == 0 ? -1.0f : 1.0f) * kPinchReach * s;
                tip->setAnchoredPosition({tipRest_[i].x + away, tipRest_[i].y - away});
            }
        }
        return;
    }
    if (engine::Node* hand = hand_.get()) {
        const float scale = 1.0f - 0.1f * s;
        hand->setLocalScale({scale, scale});
    }
    if (engine::Node* ring = ripple_.get()) {
        // The ring spreads from the finger tip once the press is down, fading as it grows.
        const bool spreading = phase >= 0.3f && phase < 0.9f;
        ring->setActive(spreading);
        if (spreading) {
            const float t = (phase - 0.3f) / 0.6f;
            const float scale = 0.3f + 0.9f * t;
            ring->setLocalScale({scale, scale});
            if (auto* image = ring->get<engine::Image>()) {
                engine::Color color = image->color();
                color.a = 1.0f - t;
                image->setColor(color);
            }
        }
    }
}

} // namespace VantyrGame::Games
