/*
 * Draws one floor of the tower from its record: the win count becomes a state, the state and floor
 * type become a look, and the look selects one background, one mark and the progress fill.
 * InitTowerItem attaches the data, FlashTowerItemState redraws from it, and ShowNextToPlay
 * afterwards opens up a locked floor that is next in line. The background and mark numbers are
 * positions in the arrays of ChangeLockBG and ChangeDiGo, so those orders must match TowerLookOf.
 */
#include "game/activity/TowerItem.h"

#include "engine/scene/Bind.h"

#include <array>
#include <string>

namespace VantyrGame::Games {

namespace {
// Swaps a reference to the source row's part for the matching part of the copy; otherwise the copy
// would draw into the row it was cloned from.
template <class T> void Remap(engine::ComponentRef<T>& ref, const engine::CloneMap& map) {
    ref.reset(static_cast<T*>(map.map(ref.get())));
}

void Show(engine::Component* part, bool shown) {
    if (part != nullptr) {
        part->node().setActive(shown);
    }
}
} // namespace

// No wins mean locked, 1 up to kLevelsPerFloor - 1 unlocked, and kLevelsPerFloor or more finished.
TowerItemState TowerStateOf(int finishCount) {
    if (finishCount <= 0) {
        return TowerItemState::Lock;
    }
    return finishCount >= TowerItem::kLevelsPerFloor ? TowerItemState::Finished : TowerItemState::UnLock;
}

TowerFloorLook TowerLookOf(TowerItemType type, TowerItemState state, float progress) {
    const bool piece = type == TowerItemType::Clip;
    if (state == TowerItemState::Lock) {
        return {.background = piece ? 1 : 0, .progressShown = false, .fill = 0.0f, .mark = piece ? 2 : 0};
    }
    // An ordinary floor looks the same unlocked or finished, number included; only the fill tells
    // them apart, reaching 1 at kLevelsPerFloor wins.
    if (!piece) {
        return {.background = 2, .progressShown = true, .fill = progress, .mark = 1};
    }
    if (state == TowerItemState::UnLock) {
        return {.background = 2, .progressShown = true, .fill = progress, .mark = 2};
    }
    return {.background = 2, .progressShown = true, .fill = 1.0f, .mark = 3};
}

void TowerItem::awake() {
    engine::Node& root = node();
    img_Progress.reset(&engine::bindChild<engine::Image>(root, "img_Progress"));
    img_LockNormalBG.reset(&engine::bindChild<engine::Image>(root, "img_LockNormalBG"));
    img_LockClipBG.reset(&engine::bindChild<engine::Image>(root, "img_LockClipBG"));
    img_UnLockBG.reset(&engine::bindChild<engine::Image>(root, "img_UnLockBG"));
    img_Lock.reset(&engine::bindChild<engine::Image>(root, "img_Lock"));
    img_Clip.reset(&engine::bindChild<engine::Image>(root, "img_Clip"));
    img_ClipCompleted.reset(&engine::bindChild<engine::Image>(root, "img_ClipCompleted"));
    txt_Number.reset(&engine::bindChild<engine::Text>(root, "txt_Number"));
    img_Here.reset(&engine::bindChild<engine::Image>(root, "img_Here"));
}

// Has to list the same parts as awake: one bound there but left out here would keep pointing into
// the source row.
void TowerItem::onCloned(const engine::CloneMap& map) {
    Remap(img_Progress, map);
    Remap(img_LockNormalBG, map);
    Remap(img_LockClipBG, map);
    Remap(img_UnLockBG, map);
    Remap(img_Lock, map);
    Remap(img_Clip, map);
    Remap(img_ClipCompleted, map);
    Remap(txt_Number, map);
    Remap(img_Here, map);
}

// The type is set before the redraw because the look depends on it. Null data gives an ordinary
// floor with no wins, drawn locked.
void TowerItem::InitTowerItem(int id, std::shared_ptr<ActivityTowerData> data) {
    towerID = id;
    nowTower = std::move(data);
    itemType = nowTower ? nowTower->towerItemType : TowerItemType::Normal;
    FlashTowerItemState();
    // ChangeDiGo switches only the image itself, which would stay invisible under an inactive
    // parent.
    if (img_Clip && img_Clip->node().parent() != nullptr) {
        img_Clip->node().parent()->setActive(true);
    }
}

float TowerItem::Progress() const {
    // Both sides are converted first, since integer division would give 0 for every unfinished
    // floor. The result is not capped at 1.
    return nowTower ? static_cast<float>(nowTower->finishCount) / static_cast<float>(kLevelsPerFloor) : 0.0f;
}

void TowerItem::FlashItemState() {
    itemState = TowerStateOf(nowTower ? nowTower->finishCount : 0);
}

// Ignores the next-to-play flag, so a next floor without wins falls back to the padlock until
// ShowNextToPlay is called again.
void TowerItem::FlashTowerItemState() {
    FlashItemState();
    look_ = TowerLookOf(itemType, itemState, Progress());
    ChangeLockBG(look_.background);
    ChangeProgressState(look_.progressShown ? 1 : 0);
    // Must follow ChangeProgressState, which writes the raw progress into the same image.
    if (look_.progressShown && img_Progress) {
        // A finished piece floor shows a full ring whatever its count says.
        img_Progress->setFillAmount(look_.fill);
    }
    if (look_.mark == 1 && txt_Number) {
        // Ids count from 0 and the player sees them from 1: id 4 shows "5".
        txt_Number->setText(std::to_string(towerID + 1));
    }
    ChangeDiGo(look_.mark);
}

void TowerItem::ShowNextToPlay(bool next) {
    nextToPlay_ = next;
    Show(img_Here.get(), next);
    // Floors with wins already have an open look, so only a locked one is redrawn; the marker
    // image is switched in either case.
    if (!next || itemState != TowerItemState::Lock) {
        return;
    }
    // No level of it won yet, but it is where the player goes: open, with its number or its
    // piece mark and an empty progress bar, never a padlock.
    look_ = {.background = 2,
             .progressShown = true,
             .fill = 0.0f,
             .mark = itemType == TowerItemType::Clip ? 2 : 1};
    ChangeLockBG(look_.background);
    ChangeProgressState(1);
    if (look_.mark == 1 && txt_Number) {
        txt_Number->setText(std::to_string(towerID + 1));
    }
    ChangeDiGo(look_.mark);
}

// Shows the background at position i and hides the others; a number outside 0 to 2 hides all
// three.
void TowerItem::ChangeLockBG(int i) {
    const std::array<engine::Image*, 3> backgrounds{img_LockNormalBG.get(), img_LockClipBG.get(),
                                                    img_UnLockBG.get()};
    for (std::size_t k = 0; k < backgrounds.size(); ++k) {
        Show(backgrounds[k], static_cast<int>(k) == i);
    }
}

void TowerItem::ChangeProgressState(int i) {
    if (!img_Progress) {
        return;
    }
    // A track under the fill comes and goes with it.
    engine::Node* track = img_Progress->node().parent();
    // When the fill hangs directly under this item, its parent is the item itself, and switching
    // that off would hide the whole floor.
    if (track != nullptr && track != &node()) {
        track->setActive(i != 0);
    }
    if (i == 0) {
        Show(img_Progress.get(), false);
        return;
    }
    img_Progress->setFillAmount(Progress());
    Show(img_Progress.get(), true);
}

// The marks are padlock, number, piece and completed piece, numbered 0 to 3; showing one hides the
// rest.
void TowerItem::ChangeDiGo(int i) {
    const std::array<engine::Component*, 4> marks{img_Lock.get(), txt_Number.get(), img_Clip.get(),
                                                  img_ClipCompleted.get()};
    for (std::size_t k = 0; k < marks.size(); ++k) {
        Show(marks[k], static_cast<int>(k) == i);
    }
}

} // namespace VantyrGame::Games
