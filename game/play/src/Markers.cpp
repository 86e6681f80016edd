#include "game/play/Markers.h"

#include "engine/scene/BehaviourRegistry.h"
#include "game/core/PoolCaCheObj.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace VantyrGame::Games {

namespace {
constexpr float kPopHalf = 0.1f;
constexpr float kLightStep = 0.12f;
constexpr float kRedLife = 1.0f;
constexpr float kShakeTime = 0.3f;
constexpr float kPulsePeriod = 1.0f;

void SetSpriteKey(engine::Node& node, const char* key) {
    if (auto* image = node.get<engine::Image>()) {
        image->setSpriteKey(key);
    }
}
} // namespace

void GreenCircleModel::OutPool(PoolCaCheObj* pool) {
    PoolCaCheElement::OutPool(pool);
    popTime_ = -1.0f;
    lightTime_ = -1.0f;
    node().setLocalScale({1.0f, 1.0f});
    SetSpriteKey(node(), "ui/marker_green");
}

void GreenCircleModel::ShowGreenCircle() {
    node().setActive(true);
    popTime_ = 0.0f;
}

void GreenCircleModel::ShowLight(float delay) {
    lightTime_ = -delay - 1e-6f;
}

void GreenCircleModel::update(float dt) {
    if (popTime_ >= 0.0f) {
        popTime_ += dt;
        const float t = std::min(popTime_, 2 * kPopHalf);
        const float s = t < kPopHalf ? 1.0f + 0.1f * t / kPopHalf : 1.1f - 0.1f * (t - kPopHalf) / kPopHalf;
        node().setLocalScale({s, s});
        if (popTime_ >= 2 * kPopHalf) {
            popTime_ = -1.0f;
        }
    }
    if (lightTime_ != -1.0f) {
        lightTime_ += dt;
        if (lightTime_ < 0.0f) {
            return;
        }
        if (lightTime_ < kLightStep) {
            SetSpriteKey(node(), "ui/marker_green_yellow");
        } else if (lightTime_ < 2 * kLightStep) {
            SetSpriteKey(node(), "ui/marker_green_orange");
        } else {
            SetSpriteKey(node(), "ui/marker_green");
            lightTime_ = -1.0f;
        }
    }
}

void RedCircleModel::OutPool(PoolCaCheObj* pool) {
    PoolCaCheElement::OutPool(pool);
    time_ = -1.0f;
}

void RedCircleModel::ShowRedCircle() {
    time_ = 0.0f;
    node().setLocalRotation(0.0f);
    InPool(kRedLife);
}

void RedCircleModel::update(float dt) {
    if (time_ < 0.0f) {
        return;
    }
    time_ += dt;
    const float shake =
        time_ < kShakeTime ? 12.0f * std::sin(time_ * 60.0f) * (1.0f - time_ / kShakeTime) : 0.0f;
    node().setLocalRotation(shake);
    const float fade = std::clamp(1.0f - (time_ - 0.5f) / 0.5f, 0.0f, 1.0f);
    if (auto* image = node().get<engine::Image>()) {
        engine::Color c = image->color();
        c.a = fade;
        image->setColor(c);
    }
    if (engine::Node* ring = node().findChild("img_Di")) {
        const float spread = 0.6f + std::min(time_ / 0.6f, 1.0f) * 0.9f;
        ring->setLocalScale({spread, spread});
        if (auto* image = ring->get<engine::Image>()) {
            image->setColor({1.0f, 1.0f, 1.0f, std::clamp(1.0f - time_ / 0.6f, 0.0f, 1.0f)});
        }
    }
}

void TipCircleModel::ShowTipCircle() {
    node().setActive(true);
    time_ = 0.0f;
}

void TipCircleModel::HideTipCircle() {
    time_ = -1.0f;
    node().setLocalScale({1.0f, 1.0f});
    InPool(0.0f);
}

void TipCircleModel::update(float dt) {
    if (time_ < 0.0f) {
        return;
    }
    time_ += dt;
    const float s = 1.0f + 0.1f * std::sin(time_ * 2.0f * std::numbers::pi_v<float> / kPulsePeriod);
    node().setLocalScale({s, s});
}

void PointEffect::Fly(std::vector<engine::Vec3> points, float seconds, std::function<void()> onArrive) {
    points_ = std::move(points);
    duration_ = std::max(seconds, 1e-3f);
    onArrive_ = std::move(onArrive);
    time_ = 0.0f;
    if (!points_.empty()) {
        node().setWorldPosition(points_.front());
    }
}

engine::Vec3 PointEffect::PointAt(float fraction) const {
    if (points_.size() < 2) {
        return points_.empty() ? engine::Vec3{} : points_.front();
    }
    std::vector<float> lengths;
    float total = 0.0f;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const engine::Vec3 d = points_[i] - points_[i - 1];
        lengths.push_back(std::hypot(d.x, d.y));
        total += lengths.back();
    }
    float along = fraction * total;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (along <= lengths[i] || i + 1 == lengths.size()) {
            const float f = lengths[i] > 0.0f ? std::clamp(along / lengths[i], 0.0f, 1.0f) : 1.0f;
            return points_[i] + (points_[i + 1] - points_[i]) * f;
        }
        along -= lengths[i];
    }
    return points_.back();
}

void PointEffect::update(float dt) {
    if (time_ < 0.0f) {
        return;
    }
    time_ += dt;
    const float fraction = std::min(time_ / duration_, 1.0f);
    node().setWorldPosition(PointAt(fraction));
    if (fraction >= 1.0f) {
        time_ = -1.0f;
        auto arrive = std::move(onArrive_);
        onArrive_ = nullptr;
        InPool(0.0f);
        if (arrive) {
            arrive();
        }
    }
}

void RegisterMarkerBehaviours() {
    using engine::BehaviourRegistry;
    BehaviourRegistry::add<GreenCircleModel>("GreenCircleModel");
    BehaviourRegistry::add<RedCircleModel>("RedCircleModel");
    BehaviourRegistry::add<TipCircleModel>("TipCircleModel");
    BehaviourRegistry::add<PointEffect>("PointEffect");
    BehaviourRegistry::add<OrangePointEffect>("OrangePointEffect");
}

} // namespace VantyrGame::Games
