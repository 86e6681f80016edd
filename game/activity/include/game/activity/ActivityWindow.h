#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "game/activity/ActivityPageItemPoint.h"
#include "game/activity/ActivityWindowPageItem.h"
#include "game/config/ActivityCFG.h"
#include "game/config/ItemColorInfo.h"
#include "game/ui/GameDragHelper.h"
#include "game/ui/WindowBase.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantyrGame::Games {

/// What the postcard window is opened with: the running postcard activity's schedule entry (an
/// entry of the activity table, which outlives the window) and the seconds it has left.
struct ActivityWindowOpening {
    const ActivityOpenInfoCFG* activityInfo = nullptr;
    double reduceTime = 0.0;

    /// The array form [activityInfo (const ActivityOpenInfoCFG*), reduceTime (double)].
    static ActivityWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The postcard activity window: the activity's postcards one a page (swiped, or turned with
/// the arrows), the tiles of the postcard in the centre, Start for the selected tile, the
/// countdown, back, how-to-play and settings. It stays open under the play window while a
/// tile's levels are played; the postcard result window hands back through `QuitFlash` and
/// `WinFlash`, and the last tile of a postcard completes it (the record finished today, the
/// next postcard unlocked, the tools granted, the won window opened). Children: "group_This",
/// "obj_Back", "obj_Tips", "obj_Set", "txt_EventName", "txt_EndsIn", "txt_EndTime", the page
/// "pageItem" (an `ActivityWindowPageItem`) under the swipe area "dragHelper" (a
/// `GameDragHelper`), the dot "pointsItem" (an `ActivityPageItemPoint`), the buttons
/// "obj_Start", "obj_ReStart", "obj_Continue", "obj_Last", "obj_Next" with their texts
/// "txt_Start", "txt_ReStart", "txt_Continue", "txt_Last", "txt_Next", and "txt_Lock". Made
/// once by the window manager; main thread only.
class ActivityWindow : public TypedWindow<ActivityWindowOpening> {
public:
    /// The distance between two pages and the time of a turn.
    static constexpr float kContentWidth = 1080.0f;
    static constexpr float kTurnSeconds = 0.2f;

    const ActivityOpenInfoCFG* activityInfo = nullptr;
    double reduceTime = 0.0;
    bool isOpen = false;
    bool isInit = false;
    int nowPage = 0;
    int minPage = 0;
    int maxPage = 0;
    /// The left, centre and right pages, in that order.
    std::vector<engine::ComponentRef<ActivityWindowPageItem>> pageItems;
    /// One dot per postcard.
    std::vector<engine::ComponentRef<ActivityPageItemPoint>> pointsItems;
    float contentWidth = kContentWidth;
    bool isAni = false;
    engine::Tween sequence;
    std::string setingInfo1;
    std::string setingInfo2;

    engine::ComponentRef<engine::Group> group_This;
    engine::NodeRef obj_Back;
    engine::NodeRef obj_Tips;
    engine::NodeRef obj_Set;
    engine::ComponentRef<engine::Text> txt_EventName;
    engine::ComponentRef<engine::Text> txt_EndsIn;
    engine::ComponentRef<engine::Text> txt_EndTime;
    engine::ComponentRef<ActivityWindowPageItem> pageItem;
    engine::ComponentRef<ActivityPageItemPoint> pointsItem;
    engine::ComponentRef<GameDragHelper> dragHelper;
    engine::NodeRef obj_Start;
    engine::ComponentRef<engine::Text> txt_Start;
    engine::NodeRef obj_ReStart;
    engine::ComponentRef<engine::Text> txt_ReStart;
    engine::NodeRef obj_Continue;
    engine::ComponentRef<engine::Text> txt_Continue;
    engine::NodeRef obj_Last;
    engine::ComponentRef<engine::Text> txt_Last;
    engine::NodeRef obj_Next;
    engine::ComponentRef<engine::Text> txt_Next;
    engine::ComponentRef<engine::Text> txt_Lock;

    void AwakeWindow() override;
    void Open(const ActivityWindowOpening& opening) override;
    void CloseWindow() override;

    /// Back from a tile's level that was lost or left: the centre postcard drawn again with the
    /// same tile selected.
    void QuitFlash();
    /// Back from tile `index` of the centre postcard with its three levels won: the tile fades
    /// and the progress counts it, then the next unfinished tile is selected or the postcard is
    /// complete. A tile whose record is not complete is only drawn again (as `QuitFlash`).
    void WinFlash(int index);
    /// The colour set of `id`; none (logged) when the tables lack it.
    std::optional<ItemColorInfo> GetColorCFG(int id) const;

    /// The page-turn actions (also the arrows' and the swipe's) and the swipe's test.
    void OnLeft();
    void OnRight();
    bool JudgeIsCanDrage(bool isLeft) const;
    /// The tap handlers of the window's buttons.
    void ClickBack();
    void ClickTips();
    void ClickSetting();
    /// Start, continue and restart alike: the selected tile's level; `action` names the event.
    void ClickStart(const char* action);

    /// The centre page and the postcard on it (-1 for none).
    ActivityWindowPageItem* CentrePage() const;
    int CurrentCardID() const;
    /// The centre page's selected tile, -1 for none.
    int SelectedTile() const;

    /// The window of the active game scene, made on first request; none without a window manager.
    static ActivityWindow* Get();

protected:
    void update(float dt) override;

private:
    void BuildPages();
    void ShowNeighbours();
    void SetClickItem();
    void OnActivitySelectChange();
    void HideButtons();
    void Turn(bool next);
    void OnPageEnd();
    void FlashPoints();
    void CompletePostcard();
    void OpenWonWindow(const ActivityCardItemCFG& card);
    int CardAt(int page) const;
    void SetInteractable(bool interactable);

    /// The activity the pages were built for.
    int builtActivity_ = -1;
};

} // namespace VantyrGame::Games
