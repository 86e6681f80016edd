#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/activity/ActivityItem.h"
#include "game/config/ActivityCFG.h"
#include "game/config/ItemColorInfo.h"
#include "game/data/ActivityCardData.h"

#include <functional>
#include <memory>
#include <vector>

namespace VantyrGame::Games {

/// One page of the postcard window: a postcard's picture under its n x n tiles, the lock cover
/// of a locked postcard and the progress text. Children: "obj_Progress" (the progress text's
/// band, shown while the postcard has tiles) holding "txt_Progress", "img_ActivityPic",
/// "di_Lock", "grid_Group" holding the first tile "item" (an `ActivityItem`). The tiles grow on
/// demand as copies of the first. Reads the postcard table and records through `Records()`.
/// Owned by its node (the window's pages are copies of the first); main thread.
class ActivityWindowPageItem : public engine::Behaviour {
public:
    /// The side of the square the tiles share.
    static constexpr int kGridSize = 900;
    /// The bounce of a completed page: up, then back, over these times.
    static constexpr float kFinishScale = 1.15f;
    static constexpr float kFinishUpSeconds = 0.3f;
    static constexpr float kFinishBackSeconds = 0.15f;

    engine::NodeRef rect_this;
    engine::NodeRef obj_Progress;
    engine::ComponentRef<engine::Text> txt_Progress;
    engine::ComponentRef<engine::Image> img_ActivityPic;
    engine::NodeRef di_Lock;
    engine::NodeRef grid_Group;
    engine::ComponentRef<ActivityItem> item;
    /// The tiles, tile i at index i; more than the postcard's are kept hidden.
    std::vector<engine::ComponentRef<ActivityItem>> items;
    const ActivityCardItemCFG* cardCFG = nullptr;
    std::shared_ptr<ActivityCardData> cardData;
    GetColorItemCFG getColorCFG;
    /// Hears that the player selected a tile.
    std::function<void()> onItemSelectChange;
    /// Each tile's progress (levels won of three, 0..1).
    std::vector<float> progress;
    int totalCount = 0;
    int nowFinishCount = 0;
    /// The selected tile, -1 for none.
    int lastClickid = -1;

    /// Takes the colour lookup and the selection handler; the first tile becomes tile 0.
    void Init(GetColorItemCFG getColorCFG, std::function<void()> onItemSelectChange);
    /// Shows postcard `cardID` (its record made on first request) with no tile selected; a
    /// locked or finished postcard shows its picture without tiles. `isLog` logs the showing.
    void Flash(int cardID, bool isLog);
    /// Selects tile `index` as the player's tap does, without the tap's sound.
    void ClickItem(int index);
    /// A tap on tile `index`: nothing for the selected or an uncovered tile; otherwise the
    /// previous selection gets its own colours back, this tile the selected look, and the
    /// selection handler hears of it.
    void OnClickItem(int index);
    /// Forgets the selection and reads every tile's progress from the record again.
    void FlashProgress();
    /// Fades tile `index` out and counts it in the progress text; `callback` at the end.
    void Finish(int index, std::function<void()> callback);
    /// The completed page's bounce with the progress text emptied; `callback` at the end.
    void FinishThisPage(std::function<void()> callback);
    /// Tile `index`, made (with the tiles before it) from the first tile when missing; none for
    /// a negative index or without a first tile.
    ActivityItem* GetItem(int index);
    /// The postcard shown, -1 for none.
    int CardID() const { return cardCFG != nullptr ? cardCFG->cardId : -1; }
    /// The side of a tile's cell for a postcard of `lineCount` tiles a row (whole pixels).
    static int CellSize(int lineCount);

protected:
    void awake() override;
    void onCloned(const engine::CloneMap& map) override;

private:
    void HideTiles(std::size_t from);
    void ShowProgressText();
    int ColorOf(int index) const;
    void PlaceTile(ActivityItem& tile, int index, int lineCount) const;

    engine::Tween bounce_;
};

} // namespace VantyrGame::Games
