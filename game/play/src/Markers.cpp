/*
 * Animates pooled circle marks and flying points. A show or move call binds the child images,
 * restores the starting look, places and activates the node, and plays a fresh sequence. The first
 * Bind hides the node, so it has to run before activation. Red circles and flying points return to
 * the pool from a callback late in their own sequence, while green and tip circles stay until
 * HideModel.
 */
#include "game/play/Markers.h"

#include "MarkerParts.h"
#include "engine/scene/BehaviourRegistry.h"
#include "engine/tween/NodeTweens.h"
#include "game/play/DifferenceCompletedObj.h"
#include "game/play/DifferenceLifeObj.h"
#include "game/play/FireworksEffect.h"
#include "game/play/TesselUvPlay_Image.h"

namespace VantyrGame::Games {

namespace {
using namespace markerparts;

constexpr float kPop = 0.1f;
constexpr float kLightStep = 0.08f;
constexpr float kSwing = 0.1f;
// Keep this even: odd-numbered swings turn back to 0, so an even count leaves the circle upright.
constexpr int kSwings = 6;
constexpr float kRockAngle = -15.0f;
constexpr float kRingStart = 0.2f;
constexpr float kRingGrow = 0.3f;
constexpr float kRedFadeStart = 0.5f;
constexpr float kRedFade = 0.5f;
constexpr float kRedLife = 1.0f;
constexpr float kTipStartScale = 2.0f;
constexpr float kTipPulse = 2.0f;
constexpr float kFlight = 0.5f;
// Must not be less than kFlight + kGlowFade (0.5 + 0.3 = 0.8), or the point goes back to the pool
// before its glow has faded.
constexpr float kFlightLife = 0.9f;
constexpr float kOrangeFirstLeg = 0.3f;
constexpr float kOrangePath = 1.1f;
// Measured from the start of the flight. The path ends at 0.3 + 1.1 = 1.4, so arrival is signalled
// 0.05 before the movement stops.
constexpr float kOrangeArrive = 1.35f;
constexpr float kOrangeLife = 2.0f;
constexpr float kGlowFade = 0.3f;
constexpr int kPathResolution = 10;

void Scale(const engine::ComponentRef<engine::Image>& image, float s) {
    if (engine::Image* i = image.get()) {
        i->node().setLocalScale({s, s});
    }
}

void Hide(PoolCaCheElement& element) {
    element.node().setActive(false);
}
} // namespace

// ---- GreenCircleModel

bool GreenCircleModel::Bind() {
    if (!bound_) {
        // Set before the lookups, so a missing image is logged once and not on every call. The
        // return value still tells each caller whether all the images were found.
        bound_ = true;
        img_GreenCircle.reset(ChildImage(*this, 0, "img_GreenCircle"));
        img_GreenCircleHuang.reset(ChildImage(*this, 1, "img_GreenCircleHuang"));
        img_GreenCircleCheng.reset(ChildImage(*this, 2, "img_GreenCircleCheng"));
        // Runs on the first Bind only; later calls, such as from GetCirclePos, leave a visible
        // mark alone.
        Hide(*this);
    }
    return img_GreenCircle && img_GreenCircleHuang && img_GreenCircleCheng;
}

void GreenCircleModel::awake() {
    Bind();
}

void GreenCircleModel::onDestroy() {
    clickSeq.kill();
    finishSeq.kill();
}

// Stops both sequences, so steps left over from an earlier use cannot act on the mark in its new
// one.
void GreenCircleModel::OutPool(PoolCaCheObj* pool) {
    PoolCaCheElement::OutPool(pool);
    clickSeq.kill();
    finishSeq.kill();
}

void GreenCircleModel::ShowModel(engine::Vec3 pos) {
    const bool complete = Bind();
    // A mark handed back mid-flash keeps the flash's lights and swell until it is shown again.
    Show(img_GreenCircleHuang, false);
    Show(img_GreenCircleCheng, false);
    node().setLocalScale({1.0f, 1.0f});
    node().setWorldPosition(pos);
    node().setAsLastSibling();
    node().setActive(true);
    // Restarted even when an image is missing, so an old pop ends in any case; the mark then stays
    // visible without animation.
    engine::Sequence& seq = Restart(clickSeq, node());
    if (!complete) {
        return;
    }
    engine::Node& circle = img_GreenCircle->node();
    circle.setLocalScale({1.0f, 1.0f});
    // The circle swells to 1.1 by 0.1 and is back at 1.0 by 0.2.
    seq.insert(0.0f, engine::scaleTo(circle, {1.1f, 1.1f}, kPop));
    seq.insert(kPop, engine::scaleTo(circle, {1.0f, 1.0f}, kPop));
    seq.play();
}

void GreenCircleModel::HideModel() {
    clickSeq.kill();
    Hide(*this);
    InPool(0.0f);
}

void GreenCircleModel::ShowLightChange(float startTime) {
    if (!Bind()) {
        return;
    }
    engine::Sequence& seq = Restart(finishSeq, node());
    // The callbacks hold copies of the references, so Show checks for the image when the step runs
    // and not when it is scheduled.
    const engine::ComponentRef<engine::Image> yellow = img_GreenCircleHuang;
    const engine::ComponentRef<engine::Image> orange = img_GreenCircleCheng;
    seq.insertCallback(startTime, [yellow] { Show(yellow, true); });
    seq.insertCallback(startTime + kLightStep, [orange] { Show(orange, true); });
    seq.insert(startTime + kLightStep, engine::scaleTo(node(), {1.1f, 1.1f}, kLightStep));
    seq.insertCallback(startTime + 2 * kLightStep, [orange] { Show(orange, false); });
    seq.insert(startTime + 2 * kLightStep, engine::scaleTo(node(), {1.0f, 1.0f}, kLightStep));
    seq.insertCallback(startTime + 3 * kLightStep, [yellow] { Show(yellow, false); });
    seq.play();
}

engine::Vec3 GreenCircleModel::GetCirclePos() {
    Bind();
    // Without the image, the mark's own position stands in.
    return img_GreenCircle ? img_GreenCircle->node().worldPosition() : node().worldPosition();
}

// ---- RedCircleModel

bool RedCircleModel::Bind() {
    if (!bound_) {
        bound_ = true;
        img_Di.reset(ChildImage(*this, 0, "img_Di"));
        img_RedCircle.reset(ChildImage(*this, 1, "img_RedCircle"));
        Hide(*this);
    }
    return img_Di && img_RedCircle;
}

void RedCircleModel::awake() {
    Bind();
}

void RedCircleModel::onDestroy() {
    seq.kill();
}

void RedCircleModel::ShowModel(engine::Vec3 pos) {
    const bool complete = Bind();
    // The previous run faded the circle to 0, so its opacity has to be restored before reuse.
    SetAlpha(img_RedCircle, 1.0f);
    SetAlpha(img_Di, 0.0f);
    // The ring grows from its own size every time, also when the mark comes back from the pool.
    Scale(img_Di, 1.0f);
    // This position is local to the parent, unlike the world positions the green and tip circles
    // take.
    node().setLocalPosition(pos);
    node().setAsLastSibling();
    node().setActive(true);
    engine::Sequence& s = Restart(seq, node());
    if (complete) {
        engine::Node& red = img_RedCircle->node();
        red.setLocalRotation(0.0f);
        // Even swings turn to -15 and odd ones back to 0, each taking 0.1, so the sixth ends at 0
        // at time 0.6.
        for (int swing = 0; swing < kSwings; ++swing) {
            s.insert(static_cast<float>(swing) * kSwing,
                     engine::rotateTo(red, swing % 2 == 0 ? kRockAngle : 0.0f, kSwing));
        }
        // The ring grows and fades in from 0.2 to 0.5. Its fade-out starts at 0.5, just as the
        // fade-in ends, so the two do not compete for the opacity.
        s.insert(kRingStart, engine::scaleTo(img_Di->node(), {1.8f, 1.8f}, kRingGrow));
        s.insert(kRingStart, engine::fadeTo(*img_Di, 0.4f, kRingGrow));
        s.insert(kRedFadeStart, engine::fadeTo(*img_Di, 0.0f, kRedFade));
        s.insert(kRedFadeStart, engine::fadeTo(*img_RedCircle, 0.0f, kRedFade));
    }
    // Kept outside the check above so that a mark with missing images also returns to the pool.
    s.insertCallback(kRedLife, [this] { InPool(0.0f); });
    s.play();
}

// ---- TipCircleModel

bool TipCircleModel::Bind() {
    if (!bound_) {
        bound_ = true;
        img_TipCircle.reset(ChildImage(*this, 0, "img_TipCircle"));
        Hide(*this);
    }
    return static_cast<bool>(img_TipCircle);
}

void TipCircleModel::awake() {
    Bind();
}

void TipCircleModel::onDestroy() {
    t.kill();
}

void TipCircleModel::ShowModel(engine::Vec3 pos) {
    const bool complete = Bind();
    // The old pulse is stopped before the scale is set, as it would otherwise go on changing it.
    t.kill();
    Scale(img_TipCircle, kTipStartScale);
    node().setWorldPosition(pos);
    node().setActive(true);
    if (!complete) {
        return;
    }
    t = engine::scaleTo(img_TipCircle->node(), {1.0f, 1.0f}, kTipPulse);
    // Loops without end, from scale 2 to 1 and back, 2.0 each way, so it runs until t is killed.
    t.setLoops(-1, engine::LoopType::Yoyo).setEase(engine::Ease::InOutSine).play();
}

void TipCircleModel::HideModel() {
    Bind();
    t.kill();
    Scale(img_TipCircle, kTipStartScale);
    Hide(*this);
    // Back to the pool, so that every hint does not leave another hidden circle behind.
    InPool(0.0f);
}

// ---- PointEffect and OrangePointEffect

bool PointEffect::Bind() {
    if (!bound_) {
        bound_ = true;
        ps.reset(ChildImage(*this, 0, "ps"));
        Hide(*this);
    }
    return static_cast<bool>(ps);
}

void PointEffect::awake() {
    Bind();
}

void PointEffect::onDestroy() {
    moveSeq.kill();
}

// Common start of both flights: returns moveSeq emptied and not yet playing, for the caller to
// fill. Opacity is set back to 1 because StopParticles faded it out at the end of the last flight.
engine::Sequence& PointEffect::BeginFlight(engine::Vec3 pos) {
    Bind();
    engine::Sequence& seq = Restart(moveSeq, node());
    SetAlpha(ps, 1.0f);
    Show(ps, true);
    node().setWorldPosition(pos);
    node().setActive(true);
    return seq;
}

engine::Tween PointEffect::StopParticles() {
    if (engine::Image* glow = ps.get()) {
        return engine::fadeTo(*glow, 0.0f, kGlowFade);
    }
    // An empty sequence lets callers insert the result without checking for an image.
    return engine::Sequence();
}

// The point arrives and runs the action at 0.5, its glow is gone by 0.8, and it returns to the
// pool at 0.9.
void PointEffect::MoveTo(engine::Vec3 pos, engine::Vec3 targetPos, std::function<void()> action) {
    engine::Sequence& seq = BeginFlight(pos);
    seq.insert(0.0f, engine::moveWorldTo(node(), targetPos, kFlight));
    seq.insertCallback(kFlight, [action = std::move(action)] {
        // Calling an empty std::function throws, so a flight without an action is allowed for
        // here.
        if (action) {
            action();
        }
    });
    seq.insert(kFlight, StopParticles());
    seq.insertCallback(kFlightLife, [this] { InPool(0.0f); });
    seq.play();
}

void OrangePointEffect::MoveTo(engine::Vec3 startPos, const std::vector<engine::Vec3>& targetPos,
                               engine::Vec3 endPos, std::function<void()> action) {
    engine::Sequence& seq = BeginFlight(startPos);
    // The first target gets its own leg and the rest form the path. Targets A and B with end E
    // give a leg to A, then a path through B to E. With no targets, the leg goes straight to
    // endPos and the path holds only that same point.
    const engine::Vec3 first = targetPos.empty() ? endPos : targetPos.front();
    std::vector<engine::Vec3> path;
    if (targetPos.size() > 1) {
        path.assign(targetPos.begin() + 1, targetPos.end());
    }
    path.push_back(endPos);
    seq.insert(0.0f, engine::moveWorldTo(node(), first, kOrangeFirstLeg));
    seq.insert(kOrangeFirstLeg, engine::moveWorldPath(node(), std::move(path), kOrangePath, kPathResolution));
    seq.insertCallback(kOrangeArrive, [action = std::move(action)] {
        if (action) {
            action();
        }
    });
    seq.insert(kOrangeArrive, StopParticles());
    // The glow has faded by 1.35 + 0.3 = 1.65, before the point is handed back at 2.0.
    seq.insertCallback(kOrangeLife, [this] { InPool(0.0f); });
    seq.play();
}

// Each string is the key its type is registered under and is not derived from the class, so
// renaming a class leaves its key unchanged.
void RegisterMarkerBehaviours() {
    using engine::BehaviourRegistry;
    BehaviourRegistry::add<GreenCircleModel>("GreenCircleModel");
    BehaviourRegistry::add<RedCircleModel>("RedCircleModel");
    BehaviourRegistry::add<TipCircleModel>("TipCircleModel");
    BehaviourRegistry::add<PointEffect>("PointEffect");
    BehaviourRegistry::add<OrangePointEffect>("OrangePointEffect");
    BehaviourRegistry::add<DifferenceCompletedObj>("DifferenceCompletedObj");
    BehaviourRegistry::add<DifferenceLifeObj>("DifferenceLifeObj");
    BehaviourRegistry::add<TesselUvPlay_Image>("TesselUvPlay_Image");
    BehaviourRegistry::add<FireworksEffect>("FireworksEffect");
}

} // namespace VantyrGame::Games
