#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyUIMouthItem.h"
#include "game/daily/GameTimeAndSourceManager.h"
#include "game/ui/DailyTabPage.h"
#include "game/ui/GameDragHelper.h"

#include <array>
#include <string>

namespace VantyrGame {

/// The main window's Daily tab: one month at a time (the middle of three panels, the side ones
/// drawn ahead with the neighbouring offered months so a turn is seamless), the arrows and
/// swipes between the offered months, the selected day and its start button, and the medal of
/// a newly finished day. Children: the panel "mouthItem" (copied into three), the swipe area
/// "drag" holding it, "txt_Title", "obj_Left"/"obj_Right" in the fading groups "group_L" /
/// "group_R", "obj_Start" with "txt_Start", "obj_Continue", "obj_ReStart", "txt_Finish".
/// Set up once by the main window; main thread only.
class DailyUIPage : public DailyTabPage {
public:
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kArrowFadeSeconds = 0.25f;

    /// Left, middle (the month shown) and right panel; re-ordered at every turn.
    std::array<engine::ComponentRef<DailyUIMouthItem>, 3> mouthInfo;
    engine::ComponentRef<GameDragHelper> drag;
    engine::ComponentRef<engine::Text> txt_Title;
    engine::NodeRef obj_Left;
    engine::NodeRef obj_Right;
    engine::ComponentRef<engine::Group> group_L;
    engine::ComponentRef<engine::Group> group_R;
    engine::NodeRef obj_Start;
    engine::ComponentRef<engine::Text> txt_Start;
    engine::NodeRef obj_Continue;
    engine::ComponentRef<engine::Text> txt_Continue;
    engine::NodeRef obj_ReStart;
    engine::ComponentRef<engine::Text> txt_ReStart;
    engine::ComponentRef<engine::Text> txt_Finish;
    int minYear = 0;
    int minMouth = 0;
    int maxYear = 0;
    int maxMouth = 0;
    int nowYear = 0;
    int nowMouth = 0;
    int nowDay = 0;
    float contentWidth = 1080.0f;
    std::string nowChooseLevelID;
    bool isAni = false;
    engine::Tween sequence;

    /// `infos`: [first year, first month, last year, last month] as ints (an opening by name).
    void Init(const ObjectArray& infos) override;
    void Init(const OfferedMonths& months) override;
    void Flash() override;
    void GetMedalAni(int year, int mouth, int day, engine::Vec3 pos) override;

    /// A day was selected in the middle panel.
    void OnGameChoose(const std::string& levelID);
    /// Turns to the earlier / later month (drag or arrow); ignored while a turn animates.
    void OnLeft();
    void OnRight();
    bool JudgeIsCanDrage(bool isLeftCanDrage) const;
    bool IsHaveLeftPage() const;
    bool IsHaveRightPage() const;
    /// Selects the middle month's default day, or shows the finished text when none is left.
    void ManualClickDayItem();
    /// Today's date, with (nowYear, nowMouth) clamped into the offered months.
    void GetNowTime();

    /// The panel in view.
    DailyUIMouthItem* Middle() const { return mouthInfo[1].get(); }
    OfferedMonths Range() const { return {minYear, minMouth, maxYear, maxMouth}; }

private:
    void Turn(bool toLeft);
    void OnPageEnd(bool isLeft);
    void ClearSelection();
    void NamePanels();
    void HandPanelsToDrag();
    void FadeArrows(bool animate);
    void OnStart();
};

} // namespace VantyrGame
