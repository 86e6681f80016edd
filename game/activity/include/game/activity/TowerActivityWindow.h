#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Group.h"
#include "engine/ui/Text.h"
#include "game/activity/TowerItem.h"
#include "game/activity/TowerScrollView.h"
#include "game/config/ActivityCFG.h"
#include "game/data/ActivityDataAsset.h"
#include "game/data/ActivityTowerData.h"
#include "game/ui/WindowBase.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VantyrGame::Games {

/// What the tower window is opened with: the running tower activity's schedule entry (an entry
/// of the activity table, which outlives the window) and the seconds it has left.
struct TowerActivityWindowOpening {
    const ActivityOpenInfoCFG* activityInfo = nullptr;
    double reduceTime = 0.0;

    /// The array form [activityInfo (const ActivityOpenInfoCFG*), reduceTime (double)].
    static TowerActivityWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// How the tower window stretches on a screen taller than 16:9: half of the extra height (in
/// design units of a 1080-wide screen) goes to each decorative fill and to the scroll area.
struct TowerTallScreen {
    static constexpr float kDesignRatio = 1.7777778f;
    static constexpr float kDesignWidth = 1080.0f;
    static constexpr float kDesignHeight = 1920.0f;

    bool stretched = false;
    /// Half of the extra height: the fills' height, and what the scroll area grows by.
    float half = 0.0f;

    /// The stretch of a `width` x `height` screen; nothing for 16:9 or wider. Stateless.
    static TowerTallScreen Of(float width, float height);
};

/// The tower activity window: the activity's floors bottom-up in a scroll area that opens on
/// the lowest unfinished floor, one floor view (`TowerItem`) per floor of the activity, built
/// from the activity's floor list on a copy of the template's floor row; the countdown of the
/// time left; the Play button while a floor is unfinished; back, how-to-play and settings.
/// Children: "group_This", "obj_Back", "obj_Tips", "obj_Set", "txt_EventName", "txt_EndTime",
/// "scrollRect" (a `TowerScrollView`) holding "content", whose first child holds the floor row
/// "obj_Row" with its floor view, and the tower's top "img_Top"; "obj_Play" with "txt_Play";
/// the fills "img_GreenMask", "trans_GreenFill", "img_PurpleMask", "trans_PurpleFill". Made
/// once by the window manager; main thread only.
class TowerActivityWindow : public TypedWindow<TowerActivityWindowOpening> {
public:
    /// Height of one floor row and of the space kept below the bottom floor and above the top.
    static constexpr float kRowHeight = 170.0f;
    static constexpr float kBaseHeight = 260.0f;
    static constexpr float kTopHeight = 300.0f;

    engine::ComponentRef<engine::Group> group_This;
    engine::NodeRef obj_Back;
    engine::NodeRef obj_Tips;
    engine::NodeRef obj_Set;
    engine::ComponentRef<engine::Text> txt_EventName;
    engine::ComponentRef<engine::Text> txt_EndTime;
    engine::NodeRef content;
    engine::NodeRef obj_Play;
    engine::ComponentRef<engine::Text> txt_Play;
    engine::ComponentRef<TowerScrollView> scrollRect;
    engine::NodeRef img_GreenMask;
    engine::NodeRef trans_GreenFill;
    engine::NodeRef img_PurpleMask;
    engine::NodeRef trans_PurpleFill;
    bool isOpen = false;
    double reduceTime = 0.0;
    /// The floor views, bottom floor first; as many are in use as the activity has floors.
    std::vector<engine::ComponentRef<TowerItem>> towerItems;
    std::string leftString;
    std::shared_ptr<ActivityDataAsset> activityDataAsset;
    const ActivityOpenInfoCFG* activityInfo = nullptr;
    std::shared_ptr<ActivityTowerDataInfo> towerDataInfo;
    std::string setingInfo1;
    std::string setingInfo2;

    void AwakeWindow() override;
    void Open(const TowerActivityWindowOpening& opening) override;
    /// Refreshes every floor view and the Play button, and scrolls to the next floor to play.
    void Flash();
    /// The floor views of the current activity (the first `FloorCount()` of `towerItems`).
    int FloorCount() const { return floorCount_; }
    /// Applies the stretch of a `width` x `height` screen to the fills and the scroll area.
    void FitScreen(float width, float height);

    /// The tap handlers of the window's buttons.
    void ClickBack();
    void ClickPlay();
    void ClickTips();
    void ClickSetting();

    /// The window of the active game scene, made on first request; none without a window manager.
    static TowerActivityWindow* Get();

protected:
    void update(float dt) override;

private:
    void BuildFloors(const std::vector<std::shared_ptr<ActivityTowerData>>& floors);
    void ScrollToNextFloor();
    float FloorCentre(int index) const;

    engine::NodeRef rows_;
    engine::NodeRef rowTemplate_;
    engine::NodeRef top_;
    int floorCount_ = 0;
};

} // namespace VantyrGame::Games
