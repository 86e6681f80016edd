/*
 * Keeps the progress of the main level and of the daily levels, grouped by month. A month is found
 * by its year and month text, and built with a record for each day when first asked for. Day ids
 * extend the month key, which lets a level id alone lead back to its month and day. The main level
 * is a single record whose id is checked against the level table.
 */
#include "game/data/DailyLevelRecords.h"

#include "SaveTextForms.h"
#include "engine/platform/Log.h"
#include "game/core/TimeHelper.h"

#include <optional>
#include <string_view>

namespace VantyrGame {

OneDayGameLevelInMonth::OneDayGameLevelInMonth() : OneDayGameLevelInMonth(std::string()) {}

// The day record and its level carry the same id.
OneDayGameLevelInMonth::OneDayGameLevelInMonth(const std::string& levelId)
    : levelID(levelId), nowGameLevel(std::make_shared<GameLevel>(levelId, GameType::DailyGame)) {}

// Recomputed from the finish count and stored as well, so two finishes of three give about 0.67.
float OneDayGameLevelInMonth::GetChallangeProgress() {
    challangeProgress = static_cast<float>(finishCount) / 3.0f;
    return challangeProgress;
}

GameMouthLevel::GameMouthLevel(std::string _yearMouth,
                               std::vector<std::shared_ptr<OneDayGameLevelInMonth>> datas)
    : yearMouth(std::move(_yearMouth)), mouthLevelData(std::move(datas)) {}

int GameMouthLevel::GetMouthFinishCount() const {
    int finished = 0;
    for (const auto& day : mouthLevelData) {
        if (day->GetDayIsFinish()) {
            ++finished;
        }
    }
    return finished;
}

std::vector<float> GameMouthLevel::GetGameLevelProgress() {
    std::vector<float> progress;
    progress.reserve(mouthLevelData.size());
    for (const auto& day : mouthLevelData) {
        progress.push_back(day->GetChallangeProgress());
    }
    return progress;
}

GameDataAsset::GameDataAsset()
    : normalGameLevel(std::make_shared<GameLevel>("Stage_1", GameType::NormalGame)) {}

void GameDataAsset::SetNormalLevelData(const std::string& str) {
    normalGameLevel = std::make_shared<GameLevel>(str, GameType::NormalGame);
}

// Moves a saved main level that the table does not know back to the highest numbered stage. With
// stages up to 120, a saved "Stage_130" becomes "Stage_120".
void GameDataAsset::FitNormalLevelTo(const LevelCFGDataAsset& levels) {
    if (!normalGameLevel) {
        normalGameLevel = std::make_shared<GameLevel>("Stage_1", GameType::NormalGame);
    }
    std::optional<int> highest;
    bool known = false;
    for (const auto& item : levels.levelItems) {
        known = known || item.levelID == normalGameLevel->levelID;
        constexpr std::string_view prefix = "Stage_";
        // A find from position 0 backwards matches only at the start, so this tests for the
        // prefix. Ids without a positive number after it are passed over.
        if (item.levelID.rfind(prefix, 0) == 0) {
            if (auto number = TextForms::parseInt(item.levelID.substr(prefix.size()));
                number && *number > 0 && (!highest || *number > *highest)) {
                highest = number;
            }
        }
    }
    // Without any numbered stage there is nothing to fall back on, so the id stays.
    if (known || !highest) {
        return;
    }
    const std::string last = "Stage_" + std::to_string(*highest);
    // One past the last stage is where a player stands after winning the last one, so "Stage_121"
    // is kept when the table ends at 120.
    if (normalGameLevel->levelID == "Stage_" + std::to_string(*highest + 1)) {
        return;
    }
    engine::log::warning("the saved main level \"" + normalGameLevel->levelID +
                         "\" is not in the level table; the player goes on at " + last);
    // Only the id changes; score and progress stay in the record.
    normalGameLevel->levelID = last;
}

// Two digits keep ids at a fixed width: 3 gives "03" and 12 gives "12". Days use it too.
std::string GameDataAsset::MouthText(int mouth) {
    return (mouth <= 9 ? "0" : "") + std::to_string(mouth);
}

std::shared_ptr<GameMouthLevel> GameDataAsset::GetGameMouth(const std::string& year,
                                                            const std::string& mouth) {
    // "2024" and "02" give the key "202402", with days "20240201" to "20240229".
    const std::string key = year + mouth;
    for (const auto& month : mouthLevelData) {
        if (month->yearMouth == key) {
            return month;
        }
    }
    const int days = TimeHelper::GetDaysInMonth(TextForms::parseInt(year).value_or(0),
                                                TextForms::parseInt(mouth).value_or(0));
    std::vector<std::shared_ptr<OneDayGameLevelInMonth>> dayRecords;
    dayRecords.reserve(static_cast<std::size_t>(days));
    for (int d = 1; d <= days; ++d) {
        dayRecords.push_back(std::make_shared<OneDayGameLevelInMonth>(key + MouthText(d)));
    }
    auto month = std::make_shared<GameMouthLevel>(key, std::move(dayRecords));
    mouthLevelData.push_back(month);
    return month;
}

std::vector<float> GameDataAsset::GetLevelProgressInfo(int year, int mouth) {
    return GetGameMouth(std::to_string(year), MouthText(mouth))->GetGameLevelProgress();
}

// Asking for a month not yet stored adds it to the list, then counts 0 finished days.
int GameDataAsset::GetMouthDailyFinishCount(int year, int mouth) {
    return GetGameMouth(std::to_string(year), MouthText(mouth))->GetMouthFinishCount();
}

std::shared_ptr<OneDayGameLevelInMonth> GameDataAsset::GetDailyLevelData(const std::string& levelID) {
    // The first four characters are the year and the next two the month, so a shorter id cannot
    // name a month.
    if (levelID.size() < 6) {
        return nullptr;
    }
    const auto month = GetGameMouth(levelID.substr(0, 4), levelID.substr(4, 2));
    for (const auto& day : month->mouthLevelData) {
        if (day->levelID == levelID) {
            return day;
        }
    }
    return nullptr;
}

} // namespace VantyrGame
