#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/GameDragHelper.h"
#include "game/ui/WindowBase.h"

#include <array>
#include <string_view>
#include <vector>

namespace VantyrGame::Games {

/// What the tower's how-to-play window is opened with: nothing.
struct TowerActivityRuleWindowOpening {
    /// The array form: any array, nothing read.
    static TowerActivityRuleWindowOpening FromArray(const ObjectArray&, std::string_view) { return {}; }
};

/// The tower's how-to-play carousel: three pages turned by the next button or a swipe, a dot
/// per page, the end button on the last page, and a finger that taps its way across the first
/// page's picture in a loop. Children: the pages "rect_Page0".."rect_Page2" under the swipe
/// area "drageHelper", the dots "obj_Point0".."obj_Point2" each lit by its child "img_On",
/// "group_This", "obj_Next" with "txt_Next", "obj_End" with "txt_End", "img_Finger", the tap
/// highlight "obj_lan", "txt_Title", "txt_Des1".."txt_Des3". Made once by the window manager;
/// main thread only.
class TowerActivityRuleWindow : public TypedWindow<TowerActivityRuleWindowOpening> {
public:
    static constexpr float kTurnSeconds = 0.2f;
    /// The finger's loop runs at this fraction of its tween time: 1.35 s of it last 4.5 s.
    static constexpr float kFingerTimeScale = 0.3f;
    static constexpr float kFingerLoopSeconds = 1.35f;

    engine::ComponentRef<GameDragHelper> drageHelper;
    std::array<engine::NodeRef, 3> rects_Pages;
    std::vector<engine::NodeRef> points;
    engine::ComponentRef<engine::Group> group_This;
    engine::Tween sequence;
    engine::NodeRef obj_Next;
    engine::NodeRef obj_End;
    engine::ComponentRef<engine::Image> img_Finger;
    engine::NodeRef obj_lan;
    int nowPage = 0;
    int minPage = 0;
    int maxPage = 2;
    bool isAni = false;
    float contentWidth = 870.0f;
    engine::ComponentRef<engine::Text> txt_Title;
    engine::ComponentRef<engine::Text> txt_Des1;
    engine::ComponentRef<engine::Text> txt_Des2;
    engine::ComponentRef<engine::Text> txt_Des3;
    engine::ComponentRef<engine::Text> txt_Next;
    engine::ComponentRef<engine::Text> txt_End;
    engine::Tween seq;

    void AwakeWindow() override;
    void Open(const TowerActivityRuleWindowOpening& opening) override;

    /// The previous page (a swipe to the right).
    void OnLeft();
    /// The next page (the next button or a swipe to the left).
    void OnRight();
    /// Whether a swipe may turn towards the previous page (`isLeft`) or the next one.
    bool JudgeIsCanDrge(bool isLeft) const;
    /// The page index `p` read round the ends: past the last page is the first, before the
    /// first is the last. Stateless.
    static int WrapPage(int p, int maxPage);
    /// The dots and buttons of the current page.
    void FlashPage();

    /// The window of the active game scene, made on first request; none without a window manager.
    static TowerActivityRuleWindow* Get();

private:
    void BuildFinger();
    void Turn(bool forward);
    engine::Node& Page(int p) const;
};

} // namespace VantyrGame::Games
