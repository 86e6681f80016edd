#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "game/play/DelayedCalls.h"
#include "game/play/GameWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace VantyrGame::Games {

/// The tutorial: the play window over a level of its own (the built-in template
/// "ClickArea_NewGuide", never downloaded) with five differences, three lives, no clock and a
/// hint stock of its own, teaching in turn tapping a difference (tap hands on the first hint),
/// pinching (pinch hands after the first find) and the hint button (after the second find, with
/// the dimming mask and an instruction). A replay offers the skip button after the third find.
/// Won, it clears the player's tutorial switch and opens the win window with the tutorial's
/// record. Made once by the window manager (template "NewGuideWindow"); main thread.
class NewGuideWindow : public GameWindow {
public:
    /// The hints of every start, whatever the player's own stock.
    static constexpr int kTipsPerStart = 4;
    /// Where the hands stand from the place they point at, in canvas px (y down): a tap hand
    /// 100 below its spot, a pinch hand 60 right of and 50 below it. The hand pictures put their
    /// finger tip near the spot from there. The hint button sits at the bottom edge of the
    /// screen, so its hand stands 100 above it, turned to point down.
    static constexpr engine::Vec2 kTapHandOffset{0.0f, 100.0f};
    static constexpr engine::Vec2 kScaleHandOffset{60.0f, 50.0f};
    static constexpr engine::Vec2 kTipsHandOffset{0.0f, -100.0f};
    static constexpr float kTipsFadeSeconds = 0.25f;

    /// The tutorial's level template, an inactive child made from the built-in template when
    /// the window is first created; each start plays a copy of it.
    engine::NodeRef obj_ClickArea;
    /// The hint button area: hidden until the second find, then faded in.
    engine::ComponentRef<engine::Group> group_Tips;
    /// Tap hands in the zoom controller's hint layer (T over the upper picture, D over the lower)
    /// and inside the pictures (T1, D1: they zoom with them).
    engine::NodeRef obj_ClickShou_T;
    engine::NodeRef obj_ClickShou_D;
    engine::NodeRef obj_ClickShou_T1;
    engine::NodeRef obj_ClickShou_D1;
    /// The hand that points at the hint button.
    engine::NodeRef clickShou_Tips;
    /// Pinch hands on the upper and the lower picture.
    engine::NodeRef obj_ScaleShou_T;
    engine::NodeRef obj_ScaleShou_D;
    engine::NodeRef obj_NewGuideTips;
    engine::NodeRef mask_NewGuideZheZhao;
    /// A second tap area of the hint button, above the mask.
    engine::NodeRef obj_TisBtn;
    engine::NodeRef obj_Skip;
    /// UTC seconds when the tutorial was started.
    std::int64_t enterTime = 0;
    bool isCanSkip = false;
    int tipsCount = kTipsPerStart;
    bool isListenerScale = false;
    bool isListenerScaleEnd = false;
    /// The clock of `enterTime` and `GetEnterTime`: UTC seconds since 1970; tests set their own.
    std::function<std::int64_t()> now;

    /// Starts (or restarts) the tutorial: `_isCanSkip` whether the skip button is offered after
    /// the third find, `arg` the origin sent to analytics (0 first start, 1 replay, 2 restart
    /// after losing), `isOuLive` keeps the skip setting of the previous start.
    void StartNewGuide(bool _isCanSkip, int arg, bool isOuLive);

    void AwakeWindow() override;
    void Open(const GameWindowOpening& opening) override;
    void CloseWindow() override;
    void InitTipsState() override;
    void ShowTips(bool isClickPoint) override;
    void OnGameChange(DifferenceEvent eventName, const DifferenceEventInfo& infos) override;
    void ScoreValueChange(int changeValue) override;
    void JudgeIsGameOver() override;
    void LoadGameSource(const std::string& levelID) override;
    void JudgeIsGameCompleted() override;
    void UpdateGameInfo() override;
    void InitLevelState() override;

    /// Shows the four tap hands at `pos` (upper and lower picture) or hides them.
    void SetClickShouPos(const std::array<engine::Vec3, 2>& pos, bool isShow);
    /// Shows the two pinch hands at `pos` or hides them.
    void SetScaleShouPos(const std::array<engine::Vec3, 2>& pos, bool isShow);
    /// Shows the hint-button hand at `pos` (the button) or hides it.
    void SetClickHandTips(bool isShow, engine::Vec3 pos);
    /// Attaches (or removes) the pinch-start listener on the zoom controller.
    void SetScaleListener(bool isListener, std::function<void()> listener);
    /// Attaches (or removes) the pinch-end listener on the zoom controller.
    void SetScaleEndListener(bool isListener, std::function<void()> onListenerEnd);
    /// A pinch started during the pinch lesson: the lesson's hands go.
    void OnScaleFingerHideListener();
    /// The pinch ended: before the second find the tap hands come back on the next spot.
    void OnScaleActionEnd();
    /// The hint-button lesson: the hint area fades in, the hand, the mask and the instruction.
    void ShowTipsIcon();
    /// Seconds since the tutorial was started.
    std::int64_t GetEnterTime() const;
    /// The skip or back button's confirmed leave: the window closes and the home music plays
    /// again; the tutorial switch stays as it is.
    void OnCloseWindow();

    /// The window of the active game scene, made on first request; none without a window manager.
    static NewGuideWindow* Get();

protected:
    void update(float dt) override;

private:
    /// The leave dialog of the skip and back buttons.
    void AskToLeave();
    void ShowSkip(bool show);
    void ShowLessonMask(bool show);
    std::array<engine::Vec3, 2> NextSpotPositions();
    void PlaceHand(const engine::NodeRef& hand, engine::Vec3 at, engine::Vec2 offset, bool show);
    std::int64_t Now() const;

    /// The back button, shown from the start of a skippable (replayed) tutorial.
    engine::NodeRef obj_Back_;
    engine::NodeRef obj_TipsLayer_;
    engine::ComponentRef<engine::Text> txt_Tips_;
    engine::NodeRef img_Ad_;
    engine::NodeRef obj_Tips_;
    engine::NodeRef obj_Undo_;
    engine::NodeRef obj_LifeState_;
    engine::NodeRef obj_TimeState_;
    DelayedCalls lessonCalls_;
    float tipsFade_ = -1.0f;
    int start_ = 0;
};

} // namespace VantyrGame::Games
