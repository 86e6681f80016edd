/*
 * Decides which months the daily calendar offers and which trophy picture belongs to each. On
 * awake the table sets the first and last month, then the clock cuts the end short and the picture
 * lists are built. The lists start at the first offered month, so TrophyIndex serves as the index
 * into all three.
 */
#include "game/daily/GameTimeAndSourceManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/config/DailyChallangeCFG.h"
#include "game/ui/RecordService.h"

#include <algorithm>
#include <cstdio>

namespace VantyrGame {

namespace {

// Numbers months in one unbroken row, so that they can be compared and stepped across years:
// 2024/3 becomes 24290, and MonthOf turns 24290 back into 2024/3.
int MonthNumber(int year, int mouth) {
    return year * 12 + (mouth - 1);
}

YearMouth MonthOf(int number) {
    return {number / 12, number % 12 + 1};
}

} // namespace

// For a table from 2024/1 to 2025/12, a clock at 2025/3 ends the range at 2025/3, and one at
// 2023/11 leaves just 2024/1.
OfferedMonths OfferedRange(YearMouth first, YearMouth last, TimeHelper::Date today) {
    int lastNumber = std::min(MonthNumber(last.year, last.mouth), MonthNumber(today.year, today.month));
    // Before the table starts nothing is playable yet; its first month is still shown, locked,
    // rather than a range that ends before it begins.
    lastNumber = std::max(lastNumber, MonthNumber(first.year, first.mouth));
    const YearMouth end = MonthOf(lastNumber);
    return {first.year, first.mouth, end.year, end.mouth};
}

// Counts months from the range's first: from 2023/11, 2024/2 gives 12 - 9 = 3. Months before it
// give a negative number, which the caller has to check.
int TrophyIndex(const OfferedMonths& range, int year, int mouth) {
    return (year - range.minYear) * 12 + (mouth - range.minMouth);
}

// Creates the manager on first use. The result is null when there is no active scene, so callers
// test it.
GameTimeAndSourceManager* GameTimeAndSourceManager::Get() {
    if (GameTimeAndSourceManager* manager = Instance()) {
        return manager;
    }
    engine::Scene* scene = engine::Scene::active();
    if (scene == nullptr) {
        return nullptr;
    }
    return &scene->createRoot("GameTimeAndSourceManager").add<GameTimeAndSourceManager>();
}

void GameTimeAndSourceManager::awake() {
    MonoSingleton::awake();
    // The table goes first, because the clock's cut needs its first and last month.
    SetYearMouthLimit(Records().DailyTable());
    SetMaxYearAndMouth();
}

void GameTimeAndSourceManager::SetYearMouthLimit(const DailyChallangeCFGDataAsset* table) {
    if (table == nullptr || table->dailyChallangeDatas.empty()) {
        engine::log::error("GameTimeAndSourceManager: no daily table; the calendar offers " +
                           std::to_string(minYear) + "/" + std::to_string(minMouth) + " to " +
                           std::to_string(maxYear) + "/" + std::to_string(maxMouth));
        // Without a table the preset limits stand in for it, so the next step still has a last
        // month to work from.
        tableLast_ = {maxYear, maxMouth};
        return;
    }
    const YearMouth first = table->GetMinYearMouth();
    tableLast_ = table->GetMaxYearMouth();
    minYear = first.year;
    minMouth = first.mouth;
    maxYear = tableLast_.year;
    maxMouth = tableLast_.mouth;
}

void GameTimeAndSourceManager::SetMaxYearAndMouth() {
    // Starts from tableLast_ and not from maxYear and maxMouth, which are overwritten here; a
    // later call can then move the end forward again.
    const OfferedMonths range = OfferedRange({minYear, minMouth}, tableLast_, TimeHelper::GetNowTime());
    maxYear = range.maxYear;
    maxMouth = range.maxMouth;
    trophy_Have.clear();
    trophy_NoHave.clear();
    trophy_reduceColor.clear();
    // Every month of the table gets its pictures, so a month the clock reaches during the run
    // has its trophy too.
    for (int n = MonthNumber(minYear, minMouth); n <= MonthNumber(tableLast_.year, tableLast_.mouth); ++n) {
        const YearMouth month = MonthOf(n);
        char key[32];
        std::snprintf(key, sizeof key, "ui/trophy_%04d_%02d", month.year, month.mouth);
        // The three lists grow together, so one index fits them all: ui/trophy_2024_03, the same
        // with _locked, and with _dim.
        trophy_Have.emplace_back(key);
        trophy_NoHave.push_back(std::string(key) + "_locked");
        trophy_reduceColor.push_back(std::string(key) + "_dim");
    }
}

std::string GameTimeAndSourceManager::BaseYearMouthGetTrophy(int year, int mouth, bool isGet,
                                                             bool isReduce) const {
    const int k = TrophyIndex(Range(), year, mouth);
    // isReduce wins over isGet: the dim picture is returned whether or not the trophy is earned.
    const std::vector<std::string>& pictures = isReduce ? trophy_reduceColor
                                               : isGet  ? trophy_Have
                                                        : trophy_NoHave;
    // A month outside the table is logged and gives an empty key.
    if (k < 0 || k >= static_cast<int>(pictures.size())) {
        engine::log::error("GameTimeAndSourceManager: no trophy for " + std::to_string(year) + "/" +
                           std::to_string(mouth) + " (entry " + std::to_string(k) + ")");
        return {};
    }
    return pictures[static_cast<std::size_t>(k)];
}

} // namespace VantyrGame
