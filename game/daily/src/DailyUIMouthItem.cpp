/*
 * Draws one month as a grid of day cells and turns taps on them into level IDs for the owner. Init
 * builds the cells once from a single authored one; Flash then loads a month and stores its year,
 * day count, progress and finish count, which the other methods read, so it has to run before
 * them. Real and simulated taps both end in OnClickDayItem, which moves the selection and calls
 * onSelect. ShowMedalGetAni replays a win that the stored counts already include.
 */
#include "game/daily/DailyUIMouthItem.h"

#include "engine/scene/Bind.h"
#include "engine/tween/NodeTweens.h"
#include "game/daily/DailyChallangeGetTrophyWindow.h"
#include "game/daily/GameTimeAndSourceManager.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/TextService.h"

#include <nlohmann/json.hpp>

#include <string>

namespace VantyrGame {

namespace {
constexpr int WeekdayText = 42;
// Added to the month number: January reads text 4, December text 15.
constexpr int MonthTextBase = 3;
constexpr int Columns = 7;
// The medal's flight: to the stop in 0.5 s, then into the cell in 0.5 s shrinking to 0.2.
constexpr float MedalLeg = 0.5f;
constexpr float MedalLanded = 2.0f * MedalLeg;
constexpr float MedalEndScale = 0.2f;
// The month-complete wave: a pop per finished cell 0.04 s apart, then the plate.
constexpr float WaveStep = 0.04f;
// Counted from the start of the sequence, not from the landing: 42 * 0.04 + 0.3 + 0.5 = 2.48 s.
constexpr float PlateAt = 42 * WaveStep + 0.3f + 0.5f;
} // namespace

void DailyUIMouthItem::deserialize(const nlohmann::json& fields) {
    engine::Behaviour::deserialize(fields);
    // A missing key keeps the present spacing; a value of the wrong type makes the JSON library
    // throw.
    cellSpacing = fields.value("cellSpacing", cellSpacing);
}

void DailyUIMouthItem::Init(std::function<void(const std::string&)> OnSelectItem) {
    onSelect = std::move(OnSelectItem);
    engine::Node& self = node();
    rect_Item = &self;
    img_plate.reset(&engine::bindChild<engine::Image>(self, "img_plate"));
    txt_Year.reset(&engine::bindChild<engine::Text>(self, "txt_Year"));
    txt_Mouth.reset(&engine::bindChild<engine::Text>(self, "txt_Mouth"));
    txt_MouthProgress.reset(&engine::bindChild<engine::Text>(self, "txt_MouthProgress"));
    img_Icon = &engine::bindChild<engine::Node>(self, "img_Icon");
    // Nothing keeps this result. ShowMedalGetAni looks the node up again and dereferences it, so
    // the panel must contain it.
    engine::bindChild<engine::Node>(self, "trans_MedalStop");
    img_Icon->setActive(false);

    info.clear();
    txt_DayTitle.clear();
    for (int i = 0; i < Columns; ++i) {
        info.push_back(Texts().Get(WeekdayText + i));
        auto& header = engine::bindChild<engine::Text>(self, "txt_DayTitle" + std::to_string(i));
        header.setText(info.back());
        txt_DayTitle.emplace_back(&header);
    }

    // The cell authored as "item" is renamed day_0 in the loop below, so that name is gone once
    // Init has run. Copies of a whole panel therefore have to be made before its Init.
    engine::Node& first = engine::bindChild<DailyUIDayItem>(self, "item").node();
    item = &first;
    const engine::Vec2 origin = first.anchoredPosition();
    dayItems.clear();
    for (int i = 0; i < DailyCalendar::CellCount; ++i) {
        engine::Node& cell = i == 0 ? first : first.clone(first.parent());
        cell.setName("day_" + std::to_string(i));
        // Cells fill row by row: index 17 gives column 3 and row 2, placed at origin plus 3 and 2
        // spacings.
        const int column = i % Columns;
        const int row = i / Columns;
        cell.setAnchoredPosition({origin.x + static_cast<float>(column) * cellSpacing,
                                  origin.y + static_cast<float>(row) * cellSpacing});
        auto* day = cell.get<DailyUIDayItem>();
        // Each clone is taken from the first cell, so it needs its own Init to bind its own
        // children and report its own index.
        day->Init(i, [this](int index) { OnClickDayItem(index); });
        dayItems.emplace_back(day);
    }
}

void DailyUIMouthItem::Flash(int year, int mouth, bool isSetChooseQuan) {
    setYear = year;
    setMouth = mouth;
    // The old index belongs to the month shown before. Kept, it would make the next tap redraw an
    // unrelated cell as unselected.
    lastClickIndex = -1;
    txt_Year->setText(std::to_string(year));
    txt_Mouth->setText(Texts().Get(mouth + MonthTextBase));

    daysInMouth = TimeHelper::GetDaysInMonth(year, mouth);
    // The weekday of the 1st is also the number of blank cells before it, which CellOfDay adds to
    // find a day.
    daysOfWeek = daysInMouth > 0 ? TimeHelper::GetDayOfWeek(year, mouth, 1) : 0;
    progress.clear();
    // Without a saved record the month is drawn with no progress and a count of 0.
    finishCount = 0;
    if (auto levels = SavedRecord<GameDataAsset>()) {
        progress = levels->GetLevelProgressInfo(year, mouth);
        finishCount = levels->GetMouthDailyFinishCount(year, mouth);
    }
    ShowProgress(finishCount);
    // SetPlate reads setYear and setMouth, so they are stored first. The test for days keeps a
    // month of 0 days from counting as complete through 0 == 0.
    SetPlate(daysInMouth > 0 && finishCount == daysInMouth);

    const TimeHelper::Date today = TimeHelper::GetNowTime();
    nowDay = today.day;
    isLimitMouth = year == today.year && mouth == today.month;
    const auto cells = DailyCalendar::LayOut(year, mouth, progress, today);
    for (std::size_t i = 0; i < cells.size() && i < dayItems.size(); ++i) {
        if (DailyUIDayItem* cell = dayItems[i].get()) {
            cell->Flash(cells[i].day, cells[i].progress);
            cell->Flash(cells[i].state);
        }
    }
    // Side panels ask for this so that their default day already looks selected while they slide
    // in. The middle panel gets a simulated tap from the page instead.
    if (isSetChooseQuan) {
        SetChooseQuan();
    }
}

// Works on the progress cached by the last Flash but reads the clock anew. The page takes a result
// of 0 or less as no day left to choose.
int DailyUIMouthItem::DefaultDay() const {
    return DailyCalendar::DefaultDay(setYear, setMouth, progress, TimeHelper::GetNowTime());
}

DailyUIDayItem* DailyUIMouthItem::CellOfDay(int day) const {
    if (day < 1 || day > daysInMouth) {
        return nullptr;
    }
    // With daysOfWeek 3, day 1 is in cell 3 and day 31 in cell 33.
    const int cell = day - 1 + daysOfWeek;
    const auto index = static_cast<std::size_t>(cell);
    return index < dayItems.size() ? dayItems[index].get() : nullptr;
}

// Changes the look only: onSelect is not called and lastClickIndex stays as it is, so a side panel
// can't replace the level chosen on the page.
void DailyUIMouthItem::SetChooseQuan() {
    if (DailyUIDayItem* cell = CellOfDay(DefaultDay())) {
        cell->Flash(cell->progress > 0.0f ? SelectState::Select_HaveValue : SelectState::Select_NoValue);
    }
}

void DailyUIMouthItem::OnClickDayItem(int index) {
    if (index < 0 || index >= static_cast<int>(dayItems.size())) {
        return;
    }
    DailyUIDayItem* cell = dayItems[static_cast<std::size_t>(index)].get();
    // The cell reports taps in any state, so blank and locked days are turned away here, for
    // simulated taps as well.
    if (cell == nullptr || cell->selectState == SelectState::None ||
        cell->selectState == SelectState::UnSlelect_Limt) {
        return;
    }
    // A second tap on the same cell skips this step but still calls onSelect again.
    if (lastClickIndex >= 0 && lastClickIndex != index) {
        if (DailyUIDayItem* last = dayItems[static_cast<std::size_t>(lastClickIndex)].get()) {
            last->Flash(DailyCalendar::UnselectedState(last->progress));
        }
    }
    cell->Flash(DailyCalendar::SelectedState(cell->progress));
    lastClickIndex = index;
    if (onSelect) {
        // The day comes from the cell, since the index also counts the blanks before the 1st.
        onSelect(TimeHelper::CombineLevelID(setYear, setMouth, cell->day));
    }
}

// Takes the same path as a finger, through the cell's callback into OnClickDayItem, but without
// the tap sound. A day outside the month does nothing.
void DailyUIMouthItem::ManualClickDayItem(int dayIndex) {
    if (DailyUIDayItem* cell = CellOfDay(dayIndex)) {
        cell->ManualClickDayItem();
    }
}

void DailyUIMouthItem::ShowProgress(int finished) {
    txt_MouthProgress->setText(std::to_string(finished) + "/" + std::to_string(daysInMouth));
}

void DailyUIMouthItem::SetPlate(bool earned) {
    GameTimeAndSourceManager* trophies = GameTimeAndSourceManager::Get();
    img_plate->setSpriteKey(trophies != nullptr
                                ? trophies->BaseYearMouthGetTrophy(setYear, setMouth, earned, false)
                                : std::string());
}

// Needs Flash to have loaded the month with the win already saved. It steps the display back to
// before the win, flies the medal in, then restores the result. The callback runs at once if the
// day has no cell, at the landing in an ordinary month, and after the plate's pop in a completed
// one.
void DailyUIMouthItem::ShowMedalGetAni(int day, engine::Vec3 pos, const std::function<void()>& callback) {
    medalSeq_.kill();
    DailyUIDayItem* cell = CellOfDay(day);
    engine::Node* icon = img_Icon.get();
    if (cell == nullptr || icon == nullptr) {
        engine::log::error("DailyUIMouthItem: no cell for day " + std::to_string(day) + " of " +
                           std::to_string(setYear) + "/" + std::to_string(setMouth));
        if (callback) {
            callback();
        }
        return;
    }
    icon->setActive(true);
    icon->setAsLastSibling();
    icon->setWorldPosition(pos);
    icon->setLocalScale({1.0f, 1.0f});
    // finishCount already holds this win, so one less is shown until the medal lands: 12 reads as
    // 11, then 12 again.
    ShowProgress(finishCount - 1);
    cell->Flash(SelectState::UnSelect_NoValue);
    const bool completesMonth = daysInMouth > 0 && finishCount == daysInMouth;
    if (completesMonth) {
        // Flash has already put up the earned picture; it is taken back here and returns near the
        // end of the sequence.
        SetPlate(false);
    }

    const engine::Vec3 stop = node().findDescendant("trans_MedalStop")->worldPosition();
    engine::Sequence seq;
    seq.append(engine::moveWorldTo(*icon, stop, MedalLeg));
    seq.append(engine::moveWorldTo(*icon, cell->GetIconPos(), MedalLeg));
    // Joined to the second leg, so the medal shrinks while it flies from the stop to the cell.
    seq.join(engine::scaleTo(*icon, {MedalEndScale, MedalEndScale}, MedalLeg));
    // Held as a reference that can be tested when the callback fires, as the cell may be gone by
    // then.
    const engine::ComponentRef<DailyUIDayItem> landed(cell);
    seq.insertCallback(MedalLanded, [this, landed, icon = engine::NodeRef(icon), completesMonth, callback] {
        ShowProgress(finishCount);
        if (icon) {
            icon->setActive(false);
        }
        if (landed) {
            landed->Flash(SelectState::UnSelect_Finish);
        }
        // A completed month leaves the callback to the plate step below, so it isn't called twice.
        if (!completesMonth && callback) {
            callback();
        }
    });
    if (completesMonth) {
        // The wave runs over every finished cell, the one just landed too.
        for (std::size_t i = 0; i < dayItems.size(); ++i) {
            const engine::ComponentRef<DailyUIDayItem> wave = dayItems[i];
            // Each cell has a fixed slot, cell 10 at 1.0 + 0.4 = 1.4 s. The state is read when the
            // slot comes, so the cell that has just landed joins in, while blank ones let their
            // slot pass.
            seq.insertCallback(MedalLanded + static_cast<float>(i) * WaveStep, [wave] {
                if (wave && wave->selectState == SelectState::UnSelect_Finish) {
                    wave->OnScale();
                }
            });
        }
        engine::Node& plate = img_plate->node();
        seq.insert(PlateAt, engine::scaleTo(plate, {1.8f, 1.8f}, 0.1f));
        seq.insert(PlateAt + 0.1f, engine::scaleTo(plate, {1.5f, 1.5f}, 0.1f).setEase(engine::Ease::InBack));
        // Fires at 2.68 s, when the plate has settled at 1.5. The window is given the earned
        // picture directly because the plate itself still shows the other one until 2.98 s.
        seq.insertCallback(PlateAt + 0.2f, [this, callback] {
            GameTimeAndSourceManager* trophies = GameTimeAndSourceManager::Get();
            if (DailyChallangeGetTrophyWindow* window = DailyChallangeGetTrophyWindow::Get()) {
                window->Open({trophies != nullptr
                                  ? trophies->BaseYearMouthGetTrophy(setYear, setMouth, true, false)
                                  : std::string(),
                              setYear, setMouth});
            }
            if (callback) {
                callback();
            }
        });
        seq.insertCallback(PlateAt + 0.5f, [this] { SetPlate(true); });
        // Shrinks the plate back to normal size from 3.48 s, after its picture has changed.
        seq.insert(PlateAt + 1.0f, engine::scaleTo(plate, {1.0f, 1.0f}, 0.2f));
    }
    seq.setOwner(node().lifetimeToken());
    medalSeq_ = seq;
    medalSeq_.play();
}

} // namespace VantyrGame
