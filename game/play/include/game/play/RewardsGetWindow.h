#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UICLickHelper.h"
#include "game/data/PlayerDataAsset.h"
#include "game/play/DelayedCalls.h"
#include "game/play/LevelRewards.h"
#include "game/ui/WindowBase.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace VantyrGame::Games {

/// One reward shown in the gift window: its picture and its count. Owned by the window while
/// it is open; main thread.
class RewardsItem : public engine::Behaviour {
public:
    engine::ComponentRef<engine::Image> img_Reward;
    engine::ComponentRef<engine::Text> txt_Numbers;

    /// Shows the picture and the count at the parent's origin at 0.65 of its size.
    void InitRewards(const std::string& rewardSprite, int num);
    /// Moves the item to a world position over 0.5 s with an overshoot, growing to full size.
    void MoveRewards(engine::Vec3 pos);

protected:
    void awake() override;
    void update(float dt) override;
    // Items are copies of an awake template item: its picture and text links must point
    // into the copy before the copy is filled in.
    void onCloned(const engine::CloneMap& map) override;

private:
    engine::Vec3 from_{};
    engine::Vec3 to_{};
    float time_ = -1.0f;
};

/// What the gift window is opened with.
struct RewardsGetWindowOpening {
    RewardList rewards;

    /// The array form [rewards (RewardList)].
    static RewardsGetWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The gift window: shows rewards of a list of (type, count) pairs that the opener has granted
/// already (GrantRewards, LevelRewards.h), so closing it in any way keeps them. Collect closes it;
/// where a reward can double, "collect x2" is offered and, for a watched rewarded ad, adds each
/// such reward once more (count x 2). Made once; main thread.
class RewardsGetWindow : public TypedWindow<RewardsGetWindowOpening> {
public:
    RewardList rewardsDictionary;

    void AwakeWindow() override;
    void Open(const RewardsGetWindowOpening& opening) override;
    void CloseWindow() override;
    /// Closes the window, first adding the doubled part when `doubled`; false (and nothing
    /// added) when this opening's gift was collected already.
    bool Collect(bool doubled);
    /// True from a "collect with ad" tap until its answer (or until the wait for an answer
    /// that never comes ends); both collect buttons ignore taps meanwhile.
    bool IsAdPending() const;

    /// The window of the active game scene, made on first request; none without a window manager.
    static RewardsGetWindow* Get();

protected:
    void update(float dt) override;

private:
    void CollectWithAd();

    engine::NodeRef trans_ItemParent;
    engine::NodeRef rewardItem;
    engine::ComponentRef<engine::Image> img_Box;
    engine::NodeRef effect_Caidai;
    engine::NodeRef obj_Collectx2;
    engine::NodeRef obj_Collect;
    std::vector<engine::NodeRef> RewardPos;
    std::vector<engine::ComponentRef<RewardsItem>> rewardsList;
    DelayedCalls calls_;
    bool granted_ = false;
    // Numbers the ad requests; an opening or a closing also moves it on, so only the latest
    // request of the current opening can grant.
    int adRequest_ = 0;
    float adWait_ = 0.0f;
};

} // namespace VantyrGame::Games
