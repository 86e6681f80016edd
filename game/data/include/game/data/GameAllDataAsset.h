#pragma once

#include "game/core/JsonConversion.h"
#include "game/data/ActivityDataAsset.h"
#include "game/data/DailyLevelRecords.h"
#include "game/data/GameData.h"
#include "game/data/NewGuideDataAsset.h"
#include "game/data/PlayerDataAsset.h"
#include "game/data/PlayerSpecialFlags.h"
#include "game/data/SettingDataAsset.h"

#include <memory>

namespace VantyrGame {

/// The whole saved record tree of one player; services keep its sub-records and change them
/// in place. Plain saved data; main thread.
class GameAllDataAsset : public GameData {
public:
    /// The key under which the tree is stored.
    static constexpr const char* ClassName = "GameAllDataAsset";

    std::shared_ptr<PlayerDataAsset> _playerDataAsset = std::make_shared<PlayerDataAsset>();
    std::shared_ptr<GameDataAsset> _gameDataAsset = std::make_shared<GameDataAsset>();
    std::shared_ptr<ActivityDataAsset> _activityDataAsset = std::make_shared<ActivityDataAsset>();
    std::shared_ptr<SettingDataAsset> _settingDataAsset = std::make_shared<SettingDataAsset>();
    std::shared_ptr<SpecialGameDataAsset> _specialGamedeataAsset = std::make_shared<SpecialGameDataAsset>();
    std::shared_ptr<NewGuideDataAsset> _newGuideGamedeataAsset = std::make_shared<NewGuideDataAsset>();

    static constexpr auto fields() {
        return std::tuple{jsonField("_playerDataAsset", &GameAllDataAsset::_playerDataAsset),
                          jsonField("_gameDataAsset", &GameAllDataAsset::_gameDataAsset),
                          jsonField("_activityDataAsset", &GameAllDataAsset::_activityDataAsset),
                          jsonField("_settingDataAsset", &GameAllDataAsset::_settingDataAsset),
                          jsonField("_specialGamedeataAsset", &GameAllDataAsset::_specialGamedeataAsset),
                          jsonField("_newGuideGamedeataAsset", &GameAllDataAsset::_newGuideGamedeataAsset)};
    }

    const std::shared_ptr<PlayerDataAsset>& GetPlayerDataAsset() const { return _playerDataAsset; }
    const std::shared_ptr<GameDataAsset>& GetGameDataAsset() const { return _gameDataAsset; }
    const std::shared_ptr<ActivityDataAsset>& GetActivityDataAsset() const { return _activityDataAsset; }
    const std::shared_ptr<SpecialGameDataAsset>& GetSpecialGameDataAsset() const {
        return _specialGamedeataAsset;
    }
    const std::shared_ptr<NewGuideDataAsset>& GetNewGuideDataAsset() const { return _newGuideGamedeataAsset; }

    /// maxScore of the special record.
    int GetMaxScore() const override { return _specialGamedeataAsset->maxScore; }
    /// startGameCount of the player record.
    int GetGameStartCount() const override { return _playerDataAsset->startGameCount; }
    /// True when the current main level is not new.
    bool IsHaveNormalGameFile() const override { return !_gameDataAsset->normalGameLevel->isNewGame; }
    /// Always false.
    bool IsHaveDailyGameFile(const std::string&) const override { return false; }
    /// Whether that day ("yyyyMMdd") is finished; false for a day its month lacks.
    bool IsDailyGameFileComplete(const std::string& levelInfo) override;
    /// That day's progress 0..1; 0 for a day its month lacks.
    float GetDailyGameFileCompleteProgress(const std::string& levelInfo) override;
    /// Each day's progress of the month.
    std::vector<float> GetGameMouthFinishValue(int year, int mouth) override;
    /// Finished days of the month.
    int GetMouthDailyFinishCount(int year, int mouth) override;
    /// The month's record, made on first request.
    std::shared_ptr<GameMouthLevel> GetGameMouthInfo(int year, int mouth) override;
    std::shared_ptr<SettingDataAsset> GetSettingData() const override { return _settingDataAsset; }

    /// Brings values no play can give (negative hints, lives or win counts, a main level below
    /// the first) to the nearest possible one, each with a warning; the rest stays as loaded.
    void ClampImpossibleValues();
};

} // namespace VantyrGame
