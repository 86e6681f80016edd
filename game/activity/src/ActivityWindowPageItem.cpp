/*
 * Runs one postcard page of an activity: a picture, a lock, a square grid of tiles and a
 * finished/total counter. Init comes before Flash, because it registers the first tile, which
 * GetItem clones to fill the grid. Flash loads a postcard by id and caches its progress; taps then
 * reach OnClickItem, which keeps one selected tile in lastClickid and tells the owner. Finish and
 * FinishThisPage play the closing steps and carry the owner's callback. Locked, finished or
 * unknown postcards leave totalCount at 0, which is what makes taps on them do nothing.
 */
#include "game/activity/ActivityWindowPageItem.h"

#include "engine/platform/Log.h"
#include "engine/scene/Bind.h"
#include "engine/tween/NodeTweens.h"
#include "game/config/ActivityCFG.h"
#include "game/data/ActivityDataAsset.h"
#include "game/ui/RecordService.h"
#include "game/ui/SavedRecord.h"

#include <string>
#include <utility>

namespace VantyrGame::Games {

namespace {
// The cast relies on the mapped counterpart having the same component type as the source.
template <class T> void Remap(engine::ComponentRef<T>& ref, const engine::CloneMap& map) {
    ref.reset(static_cast<T*>(map.map(ref.get())));
}
} // namespace

// The result is a whole number, so a remainder is dropped: a side of 700 cut into 3 lines would
// give 233. A count of zero or less yields the full side instead of dividing by zero.
int ActivityWindowPageItem::CellSize(int lineCount) {
    return lineCount > 0 ? kGridSize / lineCount : kGridSize;
}

void ActivityWindowPageItem::awake() {
    engine::Node& root = node();
    rect_this = &root;
    obj_Progress = &engine::bindChild<engine::Node>(root, "obj_Progress");
    txt_Progress.reset(&engine::bindChild<engine::Text>(root, "txt_Progress"));
    img_ActivityPic.reset(&engine::bindChild<engine::Image>(root, "img_ActivityPic"));
    di_Lock = &engine::bindChild<engine::Node>(root, "di_Lock");
    grid_Group = &engine::bindChild<engine::Node>(root, "grid_Group");
    item.reset(&engine::bindChild<ActivityItem>(root, "item"));
}

// The copied references still name the source page's nodes, so each is mapped to its counterpart
// in the copy. The copy needs its own Init before use, since it starts with no tiles and no
// handlers.
void ActivityWindowPageItem::onCloned(const engine::CloneMap& map) {
    rect_this = &node();
    obj_Progress = map.map(obj_Progress.get());
    Remap(txt_Progress, map);
    Remap(img_ActivityPic, map);
    di_Lock = map.map(di_Lock.get());
    grid_Group = map.map(grid_Group.get());
    Remap(item, map);
    // The copy's tiles, postcard and handlers are its own, made by its own `Init`.
    items.clear();
    cardCFG = nullptr;
    cardData.reset();
    getColorCFG = nullptr;
    onItemSelectChange = nullptr;
    progress.clear();
    totalCount = 0;
    nowFinishCount = 0;
    lastClickid = -1;
    bounce_ = {};
}

// Needs awake first, which binds the template tile. That tile serves as tile 0 itself, and its
// handler captures this page, so it must not be shared with another page.
void ActivityWindowPageItem::Init(GetColorItemCFG colors, std::function<void()> onSelectChange) {
    getColorCFG = std::move(colors);
    onItemSelectChange = std::move(onSelectChange);
    items.clear();
    if (item) {
        items.push_back(item);
        item->Init(
            0, [this](int index) { OnClickItem(index); }, getColorCFG);
    }
}

// Grows the list on demand: with one tile present, asking for index 3 clones tiles 1, 2 and 3.
// There is no upper limit here, so callers keep the index below totalCount. Returns null for a
// negative index or when Init has registered no tile.
ActivityItem* ActivityWindowPageItem::GetItem(int index) {
    if (index < 0 || items.empty() || !items.front()) {
        return nullptr;
    }
    engine::Node& first = items.front()->node();
    engine::Node* parent = first.parent() != nullptr ? first.parent() : grid_Group.get();
    while (static_cast<int>(items.size()) <= index) {
        const int made = static_cast<int>(items.size());
        engine::Node& copy = first.clone(parent);
        copy.setName("item" + std::to_string(made));
        ActivityItem* tile = copy.get<ActivityItem>();
        // A copy without the tile component is destroyed at once, so the list holds no entry for
        // it and positions still match tile indices.
        if (tile == nullptr) {
            copy.destroyImmediate();
            return nullptr;
        }
        tile->Init(
            made, [this](int i) { OnClickItem(i); }, getColorCFG);
        items.emplace_back(tile);
    }
    return items[static_cast<std::size_t>(index)].get();
}

// Fills row by row: index 5 with 3 lines lands in column 2, row 1. With a cell of 200 and a
// centred pivot that is x = 400 + 100 and y = 200 + 100. The line count must be above zero because
// it divides here; Flash ensures that.
void ActivityWindowPageItem::PlaceTile(ActivityItem& tile, int index, int lineCount) const {
    const auto cell = static_cast<float>(CellSize(lineCount));
    engine::Node& n = tile.node();
    n.setSize({cell, cell});
    const int column = index % lineCount;
    const int row = index / lineCount;
    // Tiles are placed by their top-left corner inside the grid's square.
    n.setAnchoredPosition({cell * static_cast<float>(column) + cell * n.pivot().x,
                           cell * static_cast<float>(row) + cell * n.pivot().y});
}

// Surplus tiles are kept for reuse rather than destroyed. Pulse and show state are reset before
// hiding, so a later postcard does not inherit them.
void ActivityWindowPageItem::HideTiles(std::size_t from) {
    for (std::size_t i = from; i < items.size(); ++i) {
        if (ActivityItem* tile = items[i].get()) {
            tile->StopPulse();
            tile->SetShowState(true);
            tile->node().setActive(false);
        }
    }
}

// Everything from the previous postcard is cleared first, so an early return leaves a page with no
// selection and a zero total. isLog only controls the log line.
void ActivityWindowPageItem::Flash(int cardID, bool isLog) {
    lastClickid = -1;
    nowFinishCount = 0;
    totalCount = 0;
    progress.clear();
    bounce_.kill();
    // A bounce stopped midway would leave the page enlarged, so the scale is put back by hand.
    rect_this->setLocalScale({1.0f, 1.0f});
    if (isLog) {
        engine::log::info("ActivityWindowPageItem: postcard " + std::to_string(cardID));
    }
    const ActivityCFGDataAsset* table = Records().ActivityTable();
    auto records = SavedRecord<ActivityDataAsset>();
    cardCFG = table != nullptr ? table->GetCardCFG(cardID) : nullptr;
    cardData = records ? records->GetCardData(cardID) : nullptr;
    if (cardCFG == nullptr || !cardData) {
        // The lookup has logged what is missing: an empty page, nothing to tap.
        cardCFG = nullptr;
        HideTiles(0);
        di_Lock->setActive(false);
        txt_Progress->setText("");
        obj_Progress->setActive(false);
        img_ActivityPic->node().setActive(false);
        return;
    }
    img_ActivityPic->setSpriteKey(cardCFG->cardSourceNmae);
    img_ActivityPic->node().setActive(true);
    // Both states hide the grid and the counter. Finished wins over locked: the lock shows only
    // when the postcard is not finished.
    if (cardData->isLock || cardData->isFinish) {
        HideTiles(0);
        di_Lock->setActive(!cardData->isFinish);
        txt_Progress->setText("");
        obj_Progress->setActive(false);
        return;
    }
    obj_Progress->setActive(true);
    di_Lock->setActive(false);
    // A missing or negative line count becomes a single tile; 3 lines make 9 tiles.
    const int n = cardCFG->cardLineCount > 0 ? cardCFG->cardLineCount : 1;
    totalCount = n * n;
    // The values are indexed up to totalCount without another check, so the list must hold at
    // least that many.
    progress = cardData->GetActivityProgress(totalCount);
    for (int i = 0; i < totalCount; ++i) {
        ActivityItem* tile = GetItem(i);
        if (tile == nullptr) {
            break;
        }
        tile->node().setActive(true);
        PlaceTile(*tile, i, n);
        const float p = progress[static_cast<std::size_t>(i)];
        // Progress of 1.0 or more counts as finished. With 4 such tiles out of 9 the counter reads
        // "4/9".
        if (p >= 1.0f) {
            ++nowFinishCount;
            tile->Flash(p, ColorOf(i));
            tile->SetShowState(true);
        } else {
            tile->Flash(p, ColorOf(i));
        }
    }
    // Going from a 4 by 4 postcard to a 3 by 3 one hides tiles 9 to 15.
    HideTiles(static_cast<std::size_t>(totalCount));
    ShowProgressText();
}

// A colour list shorter than the grid is logged and gives -1, so the tile is still drawn instead
// of reading past the end.
int ActivityWindowPageItem::ColorOf(int index) const {
    if (cardCFG == nullptr || index < 0 || index >= static_cast<int>(cardCFG->colorIDs.size())) {
        engine::log::error("ActivityWindowPageItem: postcard " + std::to_string(CardID()) +
                           " names no colour for tile " + std::to_string(index));
        return -1;
    }
    return cardCFG->colorIDs[static_cast<std::size_t>(index)];
}

void ActivityWindowPageItem::ShowProgressText() {
    txt_Progress->setText(std::to_string(nowFinishCount) + "/" + std::to_string(totalCount));
}

void ActivityWindowPageItem::ClickItem(int index) {
    OnClickItem(index);
}

void ActivityWindowPageItem::OnClickItem(int index) {
    engine::log::info("ActivityWindowPageItem: tile " + std::to_string(index));
    // The range test must stay ahead of the progress lookup, which it protects. Tapping the
    // selected tile again or a finished one changes nothing and does not notify the owner.
    if (index < 0 || index >= totalCount || index == lastClickid ||
        progress[static_cast<std::size_t>(index)] >= 1.0f) {
        return;
    }
    // The old selection gets its own colour back before the new one is marked, so only one tile
    // carries the selected colour.
    if (lastClickid >= 0) {
        if (ActivityItem* previous = GetItem(lastClickid)) {
            previous->Flash(progress[static_cast<std::size_t>(lastClickid)], ColorOf(lastClickid));
        }
    }
    lastClickid = index;
    if (ActivityItem* tile = GetItem(index)) {
        tile->Flash(progress[static_cast<std::size_t>(index)], ActivityItem::kSelectedColor);
    }
    // Called last, so the owner already sees the new selection in lastClickid.
    if (onItemSelectChange) {
        onItemSelectChange();
    }
}

// Drops the selection, repainting that tile from the old values, then fetches new ones. The other
// tiles are not repainted and the finished count stays as it is; Finish raises it.
void ActivityWindowPageItem::FlashProgress() {
    if (lastClickid >= 0 && lastClickid < totalCount) {
        if (ActivityItem* previous = GetItem(lastClickid)) {
            previous->Flash(progress[static_cast<std::size_t>(lastClickid)], ColorOf(lastClickid));
        }
    }
    lastClickid = -1;
    if (!cardData || totalCount == 0) {
        return;
    }
    progress = cardData->GetActivityProgress(totalCount);
}

// Each call adds one to the count, so it is meant to run once per completed tile. With an index
// that has no tile, the callback still runs at once and the caller's chain is not left waiting.
void ActivityWindowPageItem::Finish(int index, std::function<void()> callback) {
    ActivityItem* tile = index >= 0 && index < totalCount ? GetItem(index) : nullptr;
    if (tile == nullptr) {
        if (callback) {
            callback();
        }
        return;
    }
    ++nowFinishCount;
    ShowProgressText();
    tile->FinishHide(std::move(callback));
}

// Hides the counter, then scales the page up and back to 1, one after the other, and runs the
// callback once both are done.
void ActivityWindowPageItem::FinishThisPage(std::function<void()> callback) {
    txt_Progress->setText("");
    obj_Progress->setActive(false);
    engine::log::info("完成这一页");
    bounce_.kill();
    engine::Node& page = node();
    engine::Sequence bounce;
    bounce.append(engine::scaleTo(page, {kFinishScale, kFinishScale}, kFinishUpSeconds));
    bounce.append(engine::scaleTo(page, {1.0f, 1.0f}, kFinishBackSeconds));
    bounce.appendCallback([callback = std::move(callback)] {
        if (callback) {
            callback();
        }
    });
    // Ties the bounce to the page's lifetime, because its tweens refer to the page node.
    bounce.setOwner(page.lifetimeToken());
    bounce_ = bounce;
    bounce_.play();
}

} // namespace VantyrGame::Games
