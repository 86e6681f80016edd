#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "game/ui/GameDragHelper.h"
#include "game/ui/WindowBase.h"

#include <array>
#include <string_view>
#include <vector>

namespace VantyrGame {

/// What the welcome is opened with: nothing.
struct WelcomeDailyChallangeWindowOpening {
    /// The array form: any array, nothing read.
    static WelcomeDailyChallangeWindowOpening FromArray(const ObjectArray&, std::string_view) { return {}; }
};

/// The daily challenge's welcome, shown the first time the player opens the Daily tab: two
/// pages turned by the continue button or a swipe, with a dot per page. Children: the three
/// page panels "rect_Page0".."rect_Page2" under the swipe area "drageHelper" (the first is the
/// spare that goes round; the other two are pages 0 and 1), the click group "group_This",
/// dots "obj_Point0"/"obj_Point1" each lit by its child "img_On", "txt_Title", "txt_Des1",
/// "txt_Des2", "obj_Continue" with "txt_Continue". Opened with nothing. Made once by the window
/// manager; main thread only.
class WelcomeDailyChallangeWindow : public TypedWindow<WelcomeDailyChallangeWindowOpening> {
public:
    static constexpr float kTurnSeconds = 0.2f;

    engine::NodeRef obj_Continue;
    engine::ComponentRef<engine::Text> txt_Continue;
    std::array<engine::NodeRef, 3> rects_Pages;
    engine::ComponentRef<engine::Group> group_This;
    std::vector<engine::NodeRef> points;
    engine::ComponentRef<engine::Text> txt_Title;
    engine::ComponentRef<engine::Text> txt_Des1;
    engine::ComponentRef<engine::Text> txt_Des2;
    engine::ComponentRef<GameDragHelper> drageHelper;
    int nowPage = 0;
    engine::Tween sequence;
    int minPage = 0;
    int maxPage = 1;
    bool isAni = false;
    float contentWidth = 800.0f;

    void AwakeWindow() override;
    void Open(const WelcomeDailyChallangeWindowOpening& opening) override;

    void OnLeft();
    void OnRight();
    bool JudgeIsCanDrge(bool isLeftCanDrage) const;
    void OnPageEnd();
    /// Lights the dot of the current page only.
    void FlashPoint();
    /// The x of a page panel in view order: -contentWidth, 0, +contentWidth.
    float GetPageIndex(int page) const;
    void SetClickState(bool isCanClick);

    /// The window of the active game scene, made on first request; none without a window manager.
    static WelcomeDailyChallangeWindow* Get();

private:
    void Turn(bool forward);
    void PlacePages();
    void OnContinue();
};

} // namespace VantyrGame
