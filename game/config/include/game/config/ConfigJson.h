#pragma once

#include "game/config/Localization.h"
#include "game/config/WCFGDataAsset.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace VantyrGame {

/// A configuration document that does not have the shape of its table: `path` names the
/// offending member ("levelItems[3].clickAreaID"), `problem` says what is wrong with it.
class ConfigFormatError : public std::runtime_error {
public:
    ConfigFormatError(std::string memberPath, std::string what);
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }

private:
    std::string path_;
    std::string problem_;
};

// Readers of the JSON form of each table. Every member is required (the game types of a daily
// day default to "DailyGame"), unknown members are refused, enumerations are written by name.
// Each throws ConfigFormatError naming the member below `path`. Stateless; any thread.

/// {"levelItems": [{"levelID", "clickAreaID"}, ...]}
LevelCFGDataAsset ReadLevelTable(const nlohmann::json& object, const std::string& path);
/// {"year", "mouth", "trophyName", "dailyChallangeDayInfo": [{"day", "card1ID".."card3ID",
/// "gameType1".."gameType3"}]}
DailyChallangeData ReadDailyMonth(const nlohmann::json& object, const std::string& path);
/// {"activityInfo": [...]}
std::vector<ActivityOpenInfoCFG> ReadActivitySchedule(const nlohmann::json& object, const std::string& path);
/// {"cardItems": [...]}
std::vector<ActivityCardItemCFG> ReadPostcards(const nlohmann::json& object, const std::string& path);
/// {"towerItemInfos": [...]}; towerType follows clipRewardsInfo.
std::vector<ActivityTowerInfo> ReadTowerFloors(const nlohmann::json& object, const std::string& path);
/// {"audioTable": {"<id>": "<sound name>", ...}}
AudioCFGDataAsset ReadAudioTable(const nlohmann::json& object, const std::string& path);
/// {"itemColors": [{"id", "color_di", "color_lock", "color_Cicle", "color_Progress"}]}, colours as [r, g, b,
/// a].
std::vector<ItemColorInfo> ReadItemColors(const nlohmann::json& object, const std::string& path);
/// {"languageId", "languageFont", "languageTable": {"<id>": "<text>", ...}}
LocalizationLanguage ReadLanguage(const nlohmann::json& object, const std::string& path);

/// The whole "DataConfig" document: {"levelCFG", "dailyChallangeCFG": {"dailyChallangeDatas"},
/// "activityCFG": {"activityInfo", "cardItems", "towerItemInfos"}, "audioCFG", "itemColors"}.
WCFGDataAsset ReadDataConfig(const nlohmann::json& document);
/// The whole "LocalizationConfig" document: {"table": [language, ...]}.
GameLocalizationTable ReadLocalizationConfig(const nlohmann::json& document);

/// The documents as ReadDataConfig / ReadLocalizationConfig read them; member order and
/// text keys (in numeric order) are fixed, so equal tables give equal bytes.
nlohmann::ordered_json WriteDataConfig(const WCFGDataAsset& cfg);
nlohmann::ordered_json WriteLocalizationConfig(const GameLocalizationTable& table);

/// Parses a downloaded "DataConfig" / "LocalizationConfig" file; none, with an error log line
/// naming the member, when it is not valid JSON or not of the table's shape.
std::shared_ptr<const WCFGDataAsset> LoadDataConfig(std::string_view text);
std::shared_ptr<const GameLocalizationTable> LoadLocalizationConfig(std::string_view text);

} // namespace VantyrGame
