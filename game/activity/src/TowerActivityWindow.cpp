/*
 * Runs the tower event window: nodes are bound once, then each opening lays out one row per floor
 * of the player's record, counts the remaining time down and serves the buttons. Open stores the
 * activity and its record, BuildFloors fills a pool of rows that grows but never shrinks, and
 * Flash refreshes their states, toggles the play button and scrolls to the next floor. AwakeWindow
 * has to come first, since the others use the nodes it binds. BuildFloors also sets the floor
 * count that FloorCentre relies on, so it must precede Flash.
 */
#include "game/activity/TowerActivityWindow.h"

#include "game/ui/TimeTexts.h"

#include "ActivityIds.h"
#include "engine/platform/Log.h"
#include "engine/scene/Bind.h"
#include "engine/scene/Scene.h"
#include "game/activity/TowerActivityRuleWindow.h"
#include "game/config/ActivityCFG.h"
#include "game/core/TimeHelper.h"
#include "game/play/GameWindow.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/NavigationService.h"
#include "game/ui/Path.h"
#include "game/ui/RecordService.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"
#include "game/ui/UIManager.h"
#include "game/ui/WindowLookup.h"

#include <algorithm>
#include <cmath>

namespace VantyrGame::Games {

namespace {
// The settings window's origin for the tower window.
constexpr int kSettingsOrigin = 4;

void SetHeight(engine::Node& node, float height) {
    node.setSize({node.size().x, height});
}
} // namespace

// Measures the surplus height in design units: the ratio's excess over the design ratio times the
// design width. A ratio 0.2 above the design's gives extra = 0.2 * kDesignWidth and half = 0.1 *
// kDesignWidth. The width test comes first so that a zero width never reaches the division; such a
// screen counts as not stretched.
TowerTallScreen TowerTallScreen::Of(float width, float height) {
    if (width <= 0.0f || height / width <= kDesignRatio) {
        return {};
    }
    const float extra = (height / width - kDesignRatio) * kDesignWidth;
    return {.stretched = true, .half = extra * 0.5f};
}

TowerActivityWindowOpening TowerActivityWindowOpening::FromArray(const ObjectArray& par,
                                                                 std::string_view window) {
    TowerActivityWindowOpening opening;
    OpeningReader(par, window).Read(opening.activityInfo).Read(opening.reduceTime);
    return opening;
}

TowerActivityWindow* TowerActivityWindow::Get() {
    // Static, so the reference found by one call is handed to the lookup again on the next.
    static engine::ComponentRef<TowerActivityWindow> cached;
    return FindOrCreateWindow(cached, Path::towerActivityGetWindow);
}

void TowerActivityWindow::AwakeWindow() {
    engine::Node& root = node();
    group_This.reset(&engine::bindChild<engine::Group>(root, "group_This"));
    obj_Back = &engine::bindChild<engine::Node>(root, "obj_Back");
    obj_Tips = &engine::bindChild<engine::Node>(root, "obj_Tips");
    obj_Set = &engine::bindChild<engine::Node>(root, "obj_Set");
    txt_EventName.reset(&engine::bindChild<engine::Text>(root, "txt_EventName"));
    txt_EndTime.reset(&engine::bindChild<engine::Text>(root, "txt_EndTime"));
    scrollRect.reset(&engine::bindChild<TowerScrollView>(root, "scrollRect"));
    content = &engine::bindChild<engine::Node>(root, "content");
    obj_Play = &engine::bindChild<engine::Node>(root, "obj_Play");
    txt_Play.reset(&engine::bindChild<engine::Text>(root, "txt_Play"));
    img_GreenMask = &engine::bindChild<engine::Node>(root, "img_GreenMask");
    trans_GreenFill = &engine::bindChild<engine::Node>(root, "trans_GreenFill");
    img_PurpleMask = &engine::bindChild<engine::Node>(root, "img_PurpleMask");
    trans_PurpleFill = &engine::bindChild<engine::Node>(root, "trans_PurpleFill");
    rowTemplate_ = &engine::bindChild<engine::Node>(root, "obj_Row");
    top_ = &engine::bindChild<engine::Node>(root, "img_Top");
    scrollRect->SetContent(*content);

    activityDataAsset = SavedRecord<ActivityDataAsset>();
    leftString = Texts().Get(TextIds::TimeLeft);
    txt_Play->setText(Texts().Get(TextIds::Play));
    setingInfo1 = Texts().Get(TextIds::HowToPlay);
    setingInfo2 = Texts().Get(TextIds::Close);

    // The floor views: the rows of the content's first child; the template's row is the model
    // the views of every floor are copied from, and the first of them.
    rows_ = content->childCount() > 0 ? &content->child(0) : nullptr;
    // The template's own view becomes floor 0, so BuildFloors needs one clone fewer than there are
    // floors.
    if (TowerItem* first = rowTemplate_->getInChildren<TowerItem>(true)) {
        towerItems.emplace_back(first);
    }
    // Renamed only after the bind above has found it as "obj_Row". Clones take the pool size as
    // their number, so the first one becomes "obj_Row1".
    rowTemplate_->setName("obj_Row0");
    // Stays hidden until BuildFloors switches on the rows it uses.
    rowTemplate_->setActive(false);

    OnClick(*obj_Back, [this](const engine::PointerEvent&, const ObjectArray&) { ClickBack(); });
    OnClick(*obj_Play, [this](const engine::PointerEvent&, const ObjectArray&) { ClickPlay(); });
    OnClick(*obj_Tips, [this](const engine::PointerEvent&, const ObjectArray&) { ClickTips(); });
    OnClick(*obj_Set, [this](const engine::PointerEvent&, const ObjectArray&) { ClickSetting(); });

    const engine::Vec2 screen =
        engine::Scene::active() != nullptr
            ? engine::Scene::active()->canvasSize()
            : engine::Vec2{TowerTallScreen::kDesignWidth, TowerTallScreen::kDesignHeight};
    FitScreen(screen.x, screen.y);
}

// Meant to run once per window: the purple fill is moved relative to where it stands, so a second
// call would shift it by another half. The other values are absolute and would not change.
void TowerActivityWindow::FitScreen(float width, float height) {
    engine::log::info("Width:" + std::to_string(width));
    engine::log::info("Height:" + std::to_string(height));
    const TowerTallScreen stretch = TowerTallScreen::Of(width, height);
    if (!stretch.stretched) {
        return;
    }
    const float half = stretch.half;
    SetHeight(*trans_GreenFill, half);
    const engine::Vec2 mask = img_GreenMask->anchoredPosition();
    img_GreenMask->setAnchoredPosition({mask.x, half});
    // Read before the move, because both the new position and the log line below are computed from
    // the old y.
    const engine::Vec2 purple = trans_PurpleFill->anchoredPosition();
    engine::log::info("PurpleFill before: " + std::to_string(purple.x) + ", " + std::to_string(purple.y));
    // Up is towards smaller y on the canvas.
    trans_PurpleFill->setAnchoredPosition({0.0f, purple.y - half});
    SetHeight(*trans_PurpleFill, half);
    engine::log::info("PurpleFill after: 0, " + std::to_string(purple.y - half));
    SetHeight(scrollRect->node(), TowerTallScreen::kDesignHeight + half);
}

void TowerActivityWindow::Open(const TowerActivityWindowOpening& opening) {
    ShowWindow();
    isOpen = true;
    activityInfo = opening.activityInfo;
    // A time left that is already negative counts as zero, which also keeps update from touching
    // the text.
    reduceTime = std::max(0.0, opening.reduceTime);
    // Rounded to the nearest whole second: 59.5 shows as 60 and 59.4 as 59.
    txt_EndTime->setText(DurationText(std::llround(reduceTime)));
    const ActivityCFGDataAsset* table = Records().ActivityTable();
    if (activityInfo == nullptr || table == nullptr || !activityDataAsset) {
        engine::log::error("TowerActivityWindow: opened without an activity, its table or the player's "
                           "activity record: nothing to show");
        // Drops what an earlier opening left behind: with no record and no floors, BuildFloors
        // hides every pooled row and Flash hides the play button.
        towerDataInfo.reset();
        BuildFloors({});
        Flash();
        return;
    }
    txt_EventName->setText(Texts().Get(activityInfo->activityName));
    towerDataInfo = activityDataAsset->GetTowerData(*activityInfo, *table);
    // A mismatch is only logged. With 10 floors listed and 8 recorded, 8 rows are drawn, because
    // the rows, the next floor and the play button all come from the record.
    if (towerDataInfo && towerDataInfo->towers.size() != activityInfo->towerActivityItemID.size()) {
        engine::log::error("TowerActivityWindow: activity " + std::to_string(activityInfo->activityIndex) +
                           " lists " + std::to_string(activityInfo->towerActivityItemID.size()) +
                           " floors and its record holds " + std::to_string(towerDataInfo->towers.size()) +
                           ": the record's floors are shown");
    }
    // An activity without a record gives an empty list, which leaves the tower with no visible
    // rows.
    BuildFloors(towerDataInfo ? towerDataInfo->towers : std::vector<std::shared_ptr<ActivityTowerData>>{});
    Flash();
}

// Reuses rows between openings: after 10 floors, an opening with 6 keeps all ten views and hides
// the last four. Content height, row positions and the top picture are set again each time, since
// they depend on the floor count.
void TowerActivityWindow::BuildFloors(const std::vector<std::shared_ptr<ActivityTowerData>>& floors) {
    // Set before the placing loop, because FloorCentre reads it.
    floorCount_ = static_cast<int>(floors.size());
    engine::Node* rowParent = rows_ ? rows_.get() : content.get();
    while (towerItems.size() < floors.size() && rowTemplate_) {
        engine::Node& row = rowTemplate_->clone(rowParent);
        row.setName("obj_Row" + std::to_string(towerItems.size()));
        TowerItem* item = row.getInChildren<TowerItem>(true);
        // A copy without a view would never make the pool grow, so the loop has to end here
        // instead of cloning forever.
        if (item == nullptr) {
            row.destroyImmediate();
            break;
        }
        towerItems.emplace_back(item);
    }
    // FloorCentre repeats this sum; change both together or the rows and the scroll target drift
    // away from the content's size.
    const float height = kBaseHeight + kRowHeight * static_cast<float>(floorCount_) + kTopHeight;
    content->setSize({content->size().x, height});
    if (rows_) {
        rows_->setSize({rows_->size().x, height});
    }
    for (std::size_t i = 0; i < towerItems.size(); ++i) {
        TowerItem* item = towerItems[i].get();
        if (item == nullptr) {
            continue;
        }
        // The row is taken to be the parent of the view's node, so the view belongs on a direct
        // child of the row. Hiding and moving act on the row, not on the view.
        engine::Node& row = item->node().parent() != nullptr ? *item->node().parent() : item->node();
        const bool used = i < floors.size();
        row.setActive(used);
        if (!used) {
            continue;
        }
        // Bottom floor lowest: the rows climb from the base upwards.
        const engine::Vec2 at = row.anchoredPosition();
        // FloorCentre gives the middle of the row; half a row less gives its upper edge.
        row.setAnchoredPosition({at.x, FloorCentre(static_cast<int>(i)) - kRowHeight * 0.5f});
        item->InitTowerItem(static_cast<int>(i), floors[i]);
    }
    if (top_) {
        const engine::Vec2 at = top_->anchoredPosition();
        // Puts the picture's lower edge at kTopHeight, where the highest row begins. With pivot y
        // 0.5 and a height of 100, the position is kTopHeight - 50.
        top_->setAnchoredPosition({at.x, kTopHeight - top_->size().y * (1.0f - top_->pivot().y)});
    }
}

// Centre of a floor measured down from the content's top. With 3 floors, index 0 lies at
// kTopHeight + 2.5 rows and index 2 at kTopHeight + 0.5 rows.
float TowerActivityWindow::FloorCentre(int index) const {
    const float height = kBaseHeight + kRowHeight * static_cast<float>(floorCount_) + kTopHeight;
    return height - kBaseHeight - kRowHeight * (static_cast<float>(index) + 0.5f);
}

void TowerActivityWindow::Flash() {
    engine::log::info("Flash");
    const auto next = towerDataInfo ? towerDataInfo->GetNowActivityTower() : nullptr;
    // Bounded by both counts, because the pool can be shorter than the floor count when cloning
    // stopped early.
    for (int i = 0; i < floorCount_ && i < static_cast<int>(towerItems.size()); ++i) {
        if (TowerItem* item = towerItems[static_cast<std::size_t>(i)].get()) {
            // The plain state has to be drawn first: ShowNextToPlay reads it and replaces the
            // locked look of the next floor.
            item->FlashTowerItemState();
            // Compares pointers, not contents, so the record must hand out the same floor object
            // that the row was given.
            item->ShowNextToPlay(next != nullptr && item->nowTower == next);
        }
    }
    const bool playable = next != nullptr;
    obj_Play->setActive(playable);
    ScrollToNextFloor();
}

void TowerActivityWindow::ScrollToNextFloor() {
    if (floorCount_ == 0) {
        scrollRect->SetOffset(0.0f);
        return;
    }
    // Without a next floor the view rests on the highest one. The count is above zero here, so the
    // index is valid.
    int next = floorCount_ - 1;
    if (towerDataInfo) {
        if (const auto floor = towerDataInfo->GetNowActivityTower()) {
            // The order number counts from 1: order 3 means index 2. An order of 0 is held at
            // index 0, and the minimum below stops an order beyond the rows shown.
            next = std::max(0, floor->towerOrdor - 1);
        }
    }
    scrollRect->CenterOn(FloorCentre(std::min(next, floorCount_ - 1)));
}

void TowerActivityWindow::update(float dt) {
    // Once zero has been written the text is left alone; the window stays open when the time runs
    // out.
    if (!isOpen || reduceTime <= 0.0) {
        return;
    }
    // The last step is cut at zero: 0.01 s left and a frame of 0.016 s give 0, not a negative
    // time.
    reduceTime = std::max(0.0, reduceTime - static_cast<double>(dt));
    txt_EndTime->setText(DurationText(std::llround(reduceTime)));
}

void TowerActivityWindow::ClickBack() {
    Sounds().Play(SoundIds::Tap);
    CloseWindow();
}

void TowerActivityWindow::ClickPlay() {
    Sounds().Play(SoundIds::Tap);
    // Asked again although Flash hides the button, since the button shows the state of the last
    // Flash and the record may have moved on.
    if (!towerDataInfo || towerDataInfo->GetNowActivityTower() == nullptr) {
        return;
    }
    if (GameWindow* play = GameWindow::Get()) {
        play->Open(GameWindowOpening::Tower(towerDataInfo));
    }
}

void TowerActivityWindow::ClickTips() {
    if (TowerActivityRuleWindow* rules = TowerActivityRuleWindow::Get()) {
        rules->Open({});
    }
    Sounds().Play(SoundIds::Tap);
}

void TowerActivityWindow::ClickSetting() {
    UIManager* manager = UIManager::Instance();
    SettingWindow* settings = manager != nullptr ? manager->GetSettingWindow() : nullptr;
    if (settings != nullptr) {
        // The actions run later, when the settings window may be gone. They hold this reference
        // and test it before use, where a raw pointer could dangle.
        const engine::ComponentRef<SettingWindow> window(settings);
        const WindowAction close = [window] {
            if (window) {
                window->CloseWindow();
            }
        };
        const WindowAction tutorial = [window] {
            Navigation().StartNewGuide(true, 1, false);
            Analytics().ClickEvent("setting", "content", "tutorial");
            if (window) {
                window->CloseWindow();
            }
        };
        // Read again: the player may have changed the language since the window woke.
        setingInfo1 = Texts().Get(TextIds::HowToPlay);
        setingInfo2 = Texts().Get(TextIds::Close);
        // Labels and actions pair by position: the first label starts the tutorial, the second
        // closes the settings.
        settings->Open({.origin = kSettingsOrigin,
                        .firstLabel = setingInfo1,
                        .secondLabel = setingInfo2,
                        .firstAction = tutorial,
                        .secondAction = close});
    }
    Sounds().Play(SoundIds::Tap);
}

} // namespace VantyrGame::Games
