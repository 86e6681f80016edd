#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Math.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/DifferenceWhiteLight.h"

#include <array>
#include <functional>
#include <vector>

namespace VantyrGame::Games {

/// Zoom and pan of the two level pictures: a pinch on the upper or lower picture zooms the
/// upper one between 1x and 3x, one finger pans it while it still covers its frame, and the
/// lower picture copies its scale and offset every frame. Also animates both back to normal,
/// and shows a hint: the dimmed screen, the highlight and copies of the found marks above the
/// dimming. Reads the frame's touches from `engine::Input::current()`; on the desktop the
/// mouse wheel zooms too. Lives on the play window's level object; main thread.
///
/// Template (descendants): "border_Up" (the upper frame, a RectMask), "obj_UpPart" and
/// "obj_DownPart" (the pictures), "obj_UpScaler"/"txt_UpScaler" and
/// "obj_DownScaler"/"txt_DownScaler" (read-outs), "obj_TipsDim" (dimming image),
/// "obj_WhiteLight_Up"/"obj_WhiteLight_Down" (DifferenceWhiteLight), "obj_GreenCircle" (found
/// mark template), "trans_GreenCircleParent" with "trans_GreenCircleUp"/"trans_GreenCircleDown".
class DifferencesZoomMoveHelper : public engine::Behaviour {
public:
    static constexpr float kMinScale = 1.0f;
    static constexpr float kMaxScale = 3.0f;
    /// Finger-distance change, in pixels, that adds 1 to the scale.
    static constexpr float kPinchPixelsPerScale = 200.0f;
    /// Scale added by one wheel step.
    static constexpr float kWheelStep = 0.1f;
    static constexpr float kBackToNormalSeconds = 0.1f;
    static constexpr float kTipsSeconds = 0.2f;
    static constexpr float kTipsDimAlpha = 0.5f;
    static constexpr const char* kPictureTag = "Pic";

    engine::NodeRef border1;
    engine::NodeRef pic1;
    engine::NodeRef pic2;
    engine::NodeRef obj_UpScaler;
    engine::ComponentRef<engine::Text> txt_UpScaler;
    engine::NodeRef obj_DownScaler;
    engine::ComponentRef<engine::Text> txt_DownScaler;
    engine::ComponentRef<engine::Image> zhezhao;
    std::array<engine::ComponentRef<DifferenceWhiteLight>, 2> whiteGos;
    engine::NodeRef obj_GreenCircle;
    engine::NodeRef trans_GreenCircleParent;
    std::array<engine::NodeRef, 2> trans_GreenCircleTrans;
    bool isZomming = false;
    bool isTwoTouch = false;
    engine::Vec3 firstTouch{};
    engine::Vec3 secondTouch{};
    float doubleTouchLastDistance = 0.0f;
    float doubleTouchCurrentDistance = 0.0f;
    /// The frame's world corners: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    std::array<engine::Vec3, 4> StartCorners{};
    std::function<void()> onScleTrigger;
    std::function<void()> onScaleEnd;
    bool isOpenScale = true;
    int lastFPSTouchCount = 0;
    engine::Sequence zoomSeq;
    engine::Sequence tipsCircle;
    bool isInTips = false;
    std::array<engine::Vec3, 2> tipsPos{};

    /// Records the frame's corners and hides the dimming and the read-outs; once, after the
    /// play window is made.
    void Init();
    void SetScaleState(bool isCanScale) { isOpenScale = isCanScale; }
    void SetOnScaleTrigger(std::function<void()> onScle) { onScleTrigger = std::move(onScle); }
    void SetOnScaleEndAction(std::function<void()> _onScaleEnd) { onScaleEnd = std::move(_onScaleEnd); }
    /// Both pictures back to 1x at the origin over 0.1 s, gestures ignored meanwhile; then `action`.
    void BackToNormalSize(std::function<void()> action);
    /// Dims the screen and brings both pictures back to normal over 0.2 s, then shows the
    /// hint layer's found marks and runs `action`.
    void ShowTipsCircle(std::function<void()> action);
    /// The same without touching the pictures' size or the read-outs.
    void ShowTipsCircleNoScale(std::function<void()> action);
    /// Shows each picture's highlight at its position.
    void InitTipsPos(const std::array<engine::Vec3, 2>& pos);
    /// Hides the dimming, the hint layer's found marks and both highlights.
    void HideTips();
    /// A found mark in the hint layer at each picture's world position, as big as the given
    /// world sizes (the spot's own marker) or as the template when none are given.
    void AddGreenCircle(const std::vector<engine::Vec3>& pos,
                        const std::vector<engine::Vec2>& worldSizes = {});
    /// Removes every found mark of the hint layer.
    void ClearGreenCircle();
    /// Shows or hides both zoom read-outs.
    void ChangeScalerState(bool isShow);
    /// True when the upper picture covers its whole frame.
    bool IsInEdge() const { return IsInEdge({0.0f, 0.0f}); }
    /// True when the upper picture moved by `delta` (canvas pixels) would cover its frame.
    bool IsInEdge(engine::Vec2 delta) const;
    /// Moves the upper picture back so that an edge that came inside its frame lies on it.
    void AdjustPosition();
    /// The topmost interface object under the first touch (under the canvas origin without
    /// one), or none.
    engine::Node* GetCurrentTouch() const;

protected:
    void awake() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    /// False when the pinch went past 1x and the frame's work ends at once.
    bool Pinch(const engine::Input& input);
    void WheelZoom(float steps, engine::Vec2 at);
    void CopyToLowerPicture();
    void UpdateReadOuts();
    void ShowTips(std::function<void()> action, bool scalePictures);
    static bool IsPicture(const engine::Node* hit);
};

} // namespace VantyrGame::Games
