/*
 * Zooms and drags a pair of matching pictures by touch or mouse wheel and drives the dimmed hint
 * display over them. The upper picture, pic1, takes the changes; CopyToLowerPicture then repeats
 * its local scale and position on pic2, so both show the same part. While zoomed, pic1 has to go
 * on covering the frame that Init stores in StartCorners, which IsInEdge tests and AdjustPosition
 * restores. update reads the input each frame, and isZomming shuts it out while a tween sequence
 * runs. awake binds the nodes, so it has to run before Init.
 */
#include "game/play/DifferencesZoomMoveHelper.h"

#include "engine/input/Input.h"
#include "engine/scene/Bind.h"
#include "engine/scene/Scene.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace VantyrGame::Games {

namespace {

// Layout floats rarely meet exactly; a picture within this much of its frame covers it.
constexpr float kEdgeSlack = 0.01f;

engine::Rect Bounds(const engine::Node& node) {
    return engine::ui::canvasBounds(node);
}

float Distance(engine::Vec2 a, engine::Vec2 b) {
    return (a - b).length();
}

} // namespace

// Index 0 of whiteGos and trans_GreenCircleTrans is the upper picture and index 1 the lower; the
// position arrays passed to InitTipsPos and AddGreenCircle must follow the same order.
void DifferencesZoomMoveHelper::awake() {
    engine::Node& root = node();
    border1 = &engine::bindChild<engine::Node>(root, "border_Up");
    pic1 = &engine::bindChild<engine::Node>(root, "obj_UpPart");
    pic2 = &engine::bindChild<engine::Node>(root, "obj_DownPart");
    obj_UpScaler = &engine::bindChild<engine::Node>(root, "obj_UpScaler");
    txt_UpScaler.reset(&engine::bindChild<engine::Text>(root, "txt_UpScaler"));
    obj_DownScaler = &engine::bindChild<engine::Node>(root, "obj_DownScaler");
    txt_DownScaler.reset(&engine::bindChild<engine::Text>(root, "txt_DownScaler"));
    zhezhao.reset(&engine::bindChild<engine::Image>(root, "obj_TipsDim"));
    whiteGos[0].reset(&engine::bindChild<DifferenceWhiteLight>(root, "obj_WhiteLight_Up"));
    whiteGos[1].reset(&engine::bindChild<DifferenceWhiteLight>(root, "obj_WhiteLight_Down"));
    obj_GreenCircle = &engine::bindChild<engine::Node>(root, "obj_GreenCircle");
    trans_GreenCircleParent = &engine::bindChild<engine::Node>(root, "trans_GreenCircleParent");
    trans_GreenCircleTrans[0] = &engine::bindChild<engine::Node>(root, "trans_GreenCircleUp");
    trans_GreenCircleTrans[1] = &engine::bindChild<engine::Node>(root, "trans_GreenCircleDown");
    // The circle is a template for AddGreenCircle to clone, so it stays hidden itself and each
    // clone is switched on separately.
    obj_GreenCircle->setActive(false);
}

void DifferencesZoomMoveHelper::onDestroy() {
    zoomSeq.kill();
    tipsCircle.kill();
}

void DifferencesZoomMoveHelper::Init() {
    const engine::Rect frame = Bounds(*border1);
    const float left = frame.x, top = frame.y, right = frame.x + frame.width, bottom = frame.y + frame.height;
    // The order is bottom-left, top-left, top-right, bottom-right. For a frame at x 10, y 20, 300
    // wide and 200 high, corner 0 is (10, 220) and corner 2 is (310, 20); those two hold all four
    // edges.
    StartCorners = {engine::Vec3{left, bottom, 0}, engine::Vec3{left, top, 0}, engine::Vec3{right, top, 0},
                    engine::Vec3{right, bottom, 0}};
    zhezhao->node().setActive(false);
    trans_GreenCircleParent->setActive(false);
    ChangeScalerState(false);
}

// Tells whether the picture, shifted by delta, would still cover the frame on all four sides. For
// a frame from x 0 to 300 and a picture from -5 to 320, a delta of 4 leaves the left edge at -1
// and passes, while 8 puts it at 3 and fails.
bool DifferencesZoomMoveHelper::IsInEdge(engine::Vec2 delta) const {
    if (!pic1) {
        return false;
    }
    const engine::Rect pic = Bounds(*pic1);
    const float left = pic.x + delta.x, top = pic.y + delta.y;
    const float right = left + pic.width, bottom = top + pic.height;
    // Canvas y grows downwards: corner 0 is the frame's bottom-left, corner 2 its top-right.
    return left <= StartCorners[0].x + kEdgeSlack && bottom >= StartCorners[0].y - kEdgeSlack &&
           right >= StartCorners[2].x - kEdgeSlack && top <= StartCorners[2].y + kEdgeSlack;
}

// Moves pic1 by what is missing on each axis. With the frame's right edge at 300 and the picture's
// at 290, dx is -10, and subtracting it shifts the picture 10 to the right. One call mends one
// side per axis, testing right before left and bottom before top.
void DifferencesZoomMoveHelper::AdjustPosition() {
    if (!pic1) {
        return;
    }
    const engine::Rect pic = Bounds(*pic1);
    const float a = pic.x, e = pic.x + pic.width;  // left, right
    const float f = pic.y, b = pic.y + pic.height; // top, bottom
    const float c = StartCorners[0].x, g = StartCorners[2].x;
    const float h = StartCorners[2].y, d = StartCorners[0].y;
    // An edge that came inside the frame goes back onto it; an axis with no such edge keeps
    // the half-pixel nudge the zoom has always had.
    const float dx = e <= g ? e - g : a >= c ? a - c : 0.5f;
    const float dy = b <= d ? b - d : f >= h ? f - h : -0.5f;
    const engine::Vec3 world = pic1->worldPosition();
    pic1->setWorldPosition({world.x - dx, world.y - dy, world.z});
}

// Asks for the node under the first finger. A second finger's position plays no part, so a pinch
// belongs to whatever touch 0 is on.
engine::Node* DifferencesZoomMoveHelper::GetCurrentTouch() const {
    const engine::Input& input = engine::Input::current();
    const engine::Vec2 point = input.touchCount() > 0 ? input.touch(0).position : engine::Vec2{0.0f, 0.0f};
    return engine::ui::raycast(node().scene(), point);
}

bool DifferencesZoomMoveHelper::IsPicture(const engine::Node* hit) {
    return hit != nullptr && hit->tag() == kPictureTag;
}

void DifferencesZoomMoveHelper::update(float /*dt*/) {
    const engine::Input& input = engine::Input::current();
    if (input.wheelSteps() != 0.0f && !isZomming && isOpenScale) {
        WheelZoom(input.wheelSteps(), input.mousePosition());
    }
    // Without a finger the canvas origin is asked, which is never a picture.
    if (isZomming || input.touchCount() == 0 || !IsPicture(GetCurrentTouch())) {
        return;
    }
    if (isOpenScale) {
        if (input.touchCount() > 1) {
            // False means Pinch has already reset and copied both pictures, so the rest of the
            // frame is skipped.
            if (!Pinch(input)) {
                return;
            }
        } else if (lastFPSTouchCount > 1 && onScaleEnd) {
            onScaleEnd();
        }
    }
    lastFPSTouchCount = input.touchCount();
    if (input.touchCount() == 1 && pic1) {
        const engine::Vec2 delta = input.touch(0).deltaPosition;
        // A step that would uncover the frame on either axis is dropped whole, not cut to the part
        // that fits.
        if (IsInEdge(delta)) {
            const engine::Vec3 world = pic1->worldPosition();
            pic1->setWorldPosition({world.x + delta.x, world.y + delta.y, world.z});
        }
    }
    CopyToLowerPicture();
    UpdateReadOuts();
}

// Turns the change in finger distance since the last frame into a change of scale: if
// kPinchPixelsPerScale were 400, spreading from 200 to 240 pixels would add 0.1. Returns false
// when the pinch went below kMinScale and the frame is finished here.
bool DifferencesZoomMoveHelper::Pinch(const engine::Input& input) {
    if (isInTips) {
        HideTips();
    }
    if (onScleTrigger) {
        onScleTrigger();
    }
    const engine::Touch& one = input.touch(0);
    const engine::Touch& two = input.touch(1);
    // The second finger's first frame sets the starting distance, so the difference is 0 at first
    // and the picture does not jump.
    if (two.phase == engine::TouchPhase::Began) {
        isTwoTouch = true;
        firstTouch = {one.position.x, one.position.y, 0.0f};
        secondTouch = {two.position.x, two.position.y, 0.0f};
        doubleTouchLastDistance = Distance(one.position, two.position);
    }
    if (isTwoTouch && pic1) {
        firstTouch = {one.position.x, one.position.y, 0.0f};
        secondTouch = {two.position.x, two.position.y, 0.0f};
        doubleTouchCurrentDistance = Distance(one.position, two.position);
        const float scale = pic1->localScale().x +
                            (doubleTouchCurrentDistance - doubleTouchLastDistance) / kPinchPixelsPerScale;
        pic1->setLocalScale({scale, scale});
        // doubleTouchLastDistance keeps its old value here. If a picture at the minimum was last
        // measured at 200 pixels, pinching to 150 and back to 180 still gives a scale below the
        // minimum; growth starts again past 200.
        if (scale < kMinScale) {
            pic1->setLocalScale({kMinScale, kMinScale});
            pic1->setLocalPosition({0.0f, 0.0f, 0.0f});
            CopyToLowerPicture();
            UpdateReadOuts();
            return false; // pinched in past 1x: this frame ends at normal size
        }
        if (!IsInEdge()) {
            AdjustPosition();
        }
        const float clamped = std::clamp(scale, kMinScale, kMaxScale);
        pic1->setLocalScale({clamped, clamped});
        doubleTouchLastDistance = doubleTouchCurrentDistance;
    }
    if (two.phase == engine::TouchPhase::Ended) {
        isTwoTouch = false;
        firstTouch = {};
        secondTouch = {};
        if (onScaleEnd) {
            onScaleEnd();
        }
    }
    return true;
}

void DifferencesZoomMoveHelper::WheelZoom(float steps, engine::Vec2 at) {
    engine::Node* hit = engine::ui::raycast(node().scene(), at);
    if (!IsPicture(hit) || !pic1 || !pic2) {
        return;
    }
    if (isInTips) {
        HideTips();
    }
    if (onScleTrigger) {
        onScleTrigger();
    }
    // The point under the cursor stays put: on the lower picture, the same picture point
    // of the upper one.
    const bool onLower = hit == pic2.get() || hit->isChildOf(*pic2);
    // Both pictures share scale and local position, so a point's local coordinates on pic2 name
    // the same spot on pic1.
    const engine::Vec2 anchor = onLower ? pic1->localToWorld(pic2->worldToLocal(at)) : at;
    const float before = pic1->localScale().x;
    const float after = std::clamp(before + steps * kWheelStep, kMinScale, kMaxScale);
    if (after <= kMinScale) {
        pic1->setLocalScale({kMinScale, kMinScale});
        pic1->setLocalPosition({0.0f, 0.0f, 0.0f});
    } else {
        const engine::Vec3 world = pic1->worldPosition();
        // Distances from the anchor grow by the same ratio as the picture. With the cursor at 100,
        // the picture at 160 and a scale going from 1 to 1.5, the new position is 100 + 60 * 1.5 =
        // 190; the point that was 60 to its left is now 90 to its left, again at 100.
        const float ratio = after / before;
        pic1->setLocalScale({after, after});
        pic1->setWorldPosition(
            {anchor.x + (world.x - anchor.x) * ratio, anchor.y + (world.y - anchor.y) * ratio, world.z});
        // Zooming out near an edge can uncover the frame on both sides of an axis in turn.
        for (int i = 0; i < 2 && !IsInEdge(); ++i) {
            AdjustPosition();
        }
    }
    CopyToLowerPicture();
    UpdateReadOuts();
    if (onScaleEnd) {
        onScaleEnd();
    }
}

void DifferencesZoomMoveHelper::CopyToLowerPicture() {
    if (pic1 && pic2) {
        pic2->setLocalScale(pic1->localScale());
        pic2->setLocalPosition(pic1->localPosition());
    }
}

void DifferencesZoomMoveHelper::UpdateReadOuts() {
    if (!pic1) {
        return;
    }
    // The rounded number also decides whether the labels show: 1.254 reads 125%, while 1.004 reads
    // 100% and hides them as at normal size.
    const long percent = std::lround(pic1->localScale().x * 100.0f);
    const std::string text = std::to_string(percent) + "%";
    for (auto* label : {txt_UpScaler.get(), txt_DownScaler.get()}) {
        if (label != nullptr) {
            label->setText(text);
        }
    }
    ChangeScalerState(percent > 100);
}

void DifferencesZoomMoveHelper::ChangeScalerState(bool isShow) {
    for (engine::Node* readOut : {obj_UpScaler.get(), obj_DownScaler.get()}) {
        if (readOut != nullptr) {
            readOut->setActive(isShow);
        }
    }
}

void DifferencesZoomMoveHelper::BackToNormalSize(std::function<void()> action) {
    zoomSeq.kill();
    isZomming = true;
    zoomSeq = engine::Sequence();
    for (engine::Node* picture : {pic1.get(), pic2.get()}) {
        if (picture != nullptr) {
            zoomSeq.insert(0.0f, engine::scaleTo(*picture, {1.0f, 1.0f}, kBackToNormalSeconds));
            zoomSeq.insert(0.0f, engine::moveLocalTo(*picture, {0.0f, 0.0f, 0.0f}, kBackToNormalSeconds));
        }
    }
    engine::ComponentRef<DifferencesZoomMoveHelper> self(this);
    zoomSeq.insertCallback(kBackToNormalSeconds, [self, action = std::move(action)] {
        // The flag is cleared before action runs, so action may start another zoom and the
        // isZomming it sets will hold.
        if (self) {
            self->isZomming = false;
            self->UpdateReadOuts();
        }
        if (action) {
            action();
        }
    });
    zoomSeq.setOwner(node().lifetimeToken());
    zoomSeq.play();
}

void DifferencesZoomMoveHelper::ShowTipsCircle(std::function<void()> action) {
    ShowTips(std::move(action), true);
}

void DifferencesZoomMoveHelper::ShowTipsCircleNoScale(std::function<void()> action) {
    ShowTips(std::move(action), false);
}

void DifferencesZoomMoveHelper::ShowTips(std::function<void()> action, bool scalePictures) {
    tipsCircle.kill();
    // HideTips clears isInTips and switches the dimming off, so it has to come before the lines
    // that turn both on.
    HideTips();
    engine::Color dim = zhezhao->color();
    dim.a = 0.0f;
    zhezhao->setColor(dim);
    zhezhao->node().setActive(true);
    isZomming = true;
    isInTips = true;
    if (scalePictures) {
        ChangeScalerState(false);
    }
    tipsCircle = engine::Sequence();
    tipsCircle.insert(0.0f, engine::fadeTo(*zhezhao, kTipsDimAlpha, kTipsSeconds));
    if (scalePictures) {
        for (engine::Node* picture : {pic1.get(), pic2.get()}) {
            if (picture != nullptr) {
                tipsCircle.insert(0.0f, engine::scaleTo(*picture, {1.0f, 1.0f}, kTipsSeconds));
                tipsCircle.insert(0.0f, engine::moveLocalTo(*picture, {0.0f, 0.0f, 0.0f}, kTipsSeconds));
            }
        }
    }
    engine::ComponentRef<DifferencesZoomMoveHelper> self(this);
    tipsCircle.insertCallback(kTipsSeconds, [self, action = std::move(action)] {
        if (self && self->trans_GreenCircleParent) {
            self->trans_GreenCircleParent->setActive(true);
        }
        // action runs while input is still locked, and self is tested again afterwards because
        // action may have destroyed the component.
        if (action) {
            action();
        }
        if (self) {
            self->isZomming = false;
        }
    });
    tipsCircle.setOwner(node().lifetimeToken());
    tipsCircle.play();
}

void DifferencesZoomMoveHelper::InitTipsPos(const std::array<engine::Vec3, 2>& pos) {
    tipsPos = pos;
    for (std::size_t i = 0; i < whiteGos.size(); ++i) {
        if (whiteGos[i]) {
            whiteGos[i]->ShowTips(pos[i]);
        }
    }
}

// Leaves tipsCircle running, because its callback still has to clear isZomming; killing it here
// would keep the input locked.
void DifferencesZoomMoveHelper::HideTips() {
    if (zhezhao) {
        zhezhao->node().setActive(false);
    }
    if (trans_GreenCircleParent) {
        trans_GreenCircleParent->setActive(false);
    }
    for (auto& light : whiteGos) {
        if (light) {
            light->InitStartState();
        }
    }
    isInTips = false;
}

void DifferencesZoomMoveHelper::AddGreenCircle(const std::vector<engine::Vec3>& pos,
                                               const std::vector<engine::Vec2>& worldSizes) {
    if (!obj_GreenCircle) {
        return;
    }
    for (std::size_t i = 0; i < trans_GreenCircleTrans.size() && i < pos.size(); ++i) {
        engine::Node* layer = trans_GreenCircleTrans[i].get();
        if (layer == nullptr) {
            continue;
        }
        engine::Node& mark = obj_GreenCircle->clone(layer);
        mark.setWorldPosition(pos[i]);
        if (i < worldSizes.size()) {
            // setSize works in the layer's local units: a mark 120 wide in the world, on a layer
            // scaled by 1.5, gets 80.
            const engine::Vec2 scale = layer->worldScale();
            mark.setSize({worldSizes[i].x / scale.x, worldSizes[i].y / scale.y});
        }
        mark.setActive(true);
    }
}

void DifferencesZoomMoveHelper::ClearGreenCircle() {
    // Both layers are emptied whole, even when they somehow hold different counts.
    for (const engine::NodeRef& layer : trans_GreenCircleTrans) {
        if (!layer) {
            continue;
        }
        for (const auto& mark : layer->children()) {
            mark->destroy();
        }
    }
}

} // namespace VantyrGame::Games
