#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Group.h"
#include "engine/ui/Image.h"
#include "game/config/ItemColorInfo.h"
#include "game/core/UICLickHelper.h"

#include <functional>
#include <string>

namespace VantyrGame::Games {

/// One tile over a postcard's picture: its cover, its lock mark (which pulses while the tile is
/// the selected one), the ring of a started tile and that ring's fill. Children: "img_di",
/// "img_lock", "img_Circle", "img_Progress" and the tap area "btn_Click"; the tile's own node
/// carries the group. Owned by its node (tiles are copies of a page's first tile); main thread.
class ActivityItem : public UICLickHelper {
public:
    /// Colour id of the selected tile's look.
    static constexpr int kSelectedColor = 0;
    /// The mark of the tile to play, in place of its padlock.
    static constexpr const char* kPlayMark = "ui/icon_play";
    /// The pulse of the selected tile's lock mark: up to this scale, back, over these times.
    static constexpr float kPulseScale = 1.15f;
    static constexpr float kPulseSeconds = 0.35f;
    static constexpr float kPulseBackAt = 0.7f;
    /// The fade of an uncovered tile.
    static constexpr float kFinishSeconds = 0.5f;

    int index = 0;
    engine::ComponentRef<engine::Group> group;
    engine::ComponentRef<engine::Image> img_di;
    engine::ComponentRef<engine::Image> img_lock;
    engine::ComponentRef<engine::Image> img_Circle;
    engine::ComponentRef<engine::Image> img_Progress;
    engine::NodeRef btn_Click;
    GetColorItemCFG getColorCFG;
    /// Hears the tile's index when the player taps it.
    std::function<void(int)> onClick;
    engine::Tween seq;

    /// Makes this tile number `index`, with the tap handler and the colour lookup.
    void Init(int index, std::function<void(int)> onClick, GetColorItemCFG getColorCFG);
    /// The player's tap: the tap sound, then `onClick(index)`.
    void CLick();
    /// true: invisible and untouchable (an uncovered tile); false: visible and touchable.
    void SetShowState(bool isFinish);
    /// Shows the tile with `progress` (0..1, the ring only once started) in colour set `color`;
    /// `kSelectedColor` (the tile to play) shows the play mark in place of the padlock and
    /// starts its pulse, any other set shows the padlock and stops it.
    void Flash(float progress, int color);
    /// Fades the tile out, then leaves it untouchable and calls `callback`.
    void FinishHide(std::function<void()> callback);
    /// Stops the pulse and puts the lock mark back to its size.
    void StopPulse();
    /// True while the lock mark pulses.
    bool Pulsing() const { return seq.isActive(); }

protected:
    void awake() override;
    // Tiles are copies of the first tile: their links must point into the copy.
    void onCloned(const engine::CloneMap& map) override;

private:
    /// The padlock's sprite key, as the template gives it.
    std::string lockMark_;
};

} // namespace VantyrGame::Games
