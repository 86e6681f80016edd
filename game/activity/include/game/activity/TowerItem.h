#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameEnums.h"
#include "game/data/ActivityTowerData.h"

#include <memory>

namespace VantyrGame::Games {

/// How far a tower floor is: no level won, one or two won, all three won.
enum class TowerItemState { Lock = 0, UnLock = 1, Finished = 2 };

/// The look of a floor view: which background (0 locked normal, 1 locked piece, 2 reached),
/// whether the progress image shows and its fill, and which mark (0 padlock, 1 number, 2 piece,
/// 3 piece earned). Plain value.
struct TowerFloorLook {
    int background = 0;
    bool progressShown = false;
    float fill = 0.0f;
    int mark = 0;

    friend bool operator==(const TowerFloorLook&, const TowerFloorLook&) = default;
};

/// The state of a floor with `finishCount` of its three levels won. Stateless.
TowerItemState TowerStateOf(int finishCount);

/// The look of a floor of `type` in `state` with progress `progress` (0..1). Stateless.
TowerFloorLook TowerLookOf(TowerItemType type, TowerItemState state, float progress);

/// One floor view of the tower window, on a copy of the template's floor view. Children: the
/// backgrounds "img_LockNormalBG", "img_LockClipBG", "img_UnLockBG", the progress fill
/// "img_Progress", the marks "img_Lock", "img_Clip", "img_ClipCompleted", the number
/// "txt_Number" and the "you are here" mark "img_Here". Owned by its node; main thread only.
class TowerItem : public engine::Behaviour {
public:
    static constexpr int kLevelsPerFloor = 3;

    engine::ComponentRef<engine::Image> img_Progress;
    engine::ComponentRef<engine::Image> img_LockNormalBG;
    engine::ComponentRef<engine::Image> img_LockClipBG;
    engine::ComponentRef<engine::Image> img_UnLockBG;
    engine::ComponentRef<engine::Image> img_Lock;
    engine::ComponentRef<engine::Image> img_Clip;
    engine::ComponentRef<engine::Image> img_ClipCompleted;
    engine::ComponentRef<engine::Text> txt_Number;
    /// The "you are here" mark beside the floor the player plays next.
    engine::ComponentRef<engine::Image> img_Here;
    /// The view's index in the window's floor list, 0 for the bottom floor.
    int towerID = 0;
    std::shared_ptr<ActivityTowerData> nowTower;
    TowerItemType itemType = TowerItemType::Normal;
    TowerItemState itemState = TowerItemState::Lock;

    /// Binds the view to floor `data` at index `id` and shows its look.
    void InitTowerItem(int id, std::shared_ptr<ActivityTowerData> data);
    /// Works the state out again and shows the look that goes with it.
    void FlashTowerItemState();
    /// Marks the floor the player plays next (or not, `next` false): it looks open, with no
    /// padlock, and carries the "you are here" mark. Call after FlashTowerItemState.
    void ShowNextToPlay(bool next);
    /// True while the view is marked as the floor to play next.
    bool IsNextToPlay() const { return nextToPlay_; }
    /// The state from the floor's levels won.
    void FlashItemState();
    /// Shows background `i` only (0 locked normal, 1 locked piece, 2 reached).
    void ChangeLockBG(int i);
    /// 0 hides the progress image; 1 shows it filled to the floor's progress.
    void ChangeProgressState(int i);
    /// Shows mark `i` only (0 padlock, 1 number, 2 piece, 3 piece earned).
    void ChangeDiGo(int i);
    /// The look shown now.
    const TowerFloorLook& Look() const { return look_; }

protected:
    void awake() override;
    // Floor views are copies of the template's view: their links must point into the copy.
    void onCloned(const engine::CloneMap& map) override;

private:
    float Progress() const;

    TowerFloorLook look_;
    bool nextToPlay_ = false;
};

} // namespace VantyrGame::Games
