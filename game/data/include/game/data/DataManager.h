#pragma once

#include "game/core/JsonConversion.h"
#include "game/data/GameAllDataAsset.h"

#include "engine/platform/NewFile.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace VantyrGame {

/// Owns the player's record tree for the whole run: loads it from the save store once and
/// writes it back when the app goes to the background, quits or deletes all. Created and
/// initialised by the game manager; main thread.
class DataManager {
public:
    /// Loads the tree; any failure gives a new player. Never throws.
    void Init();
    /// The pause signal: saves when paused is true; the resume signal saves nothing.
    void OnApplicationPause(bool paused);
    /// The quit signal: saves.
    void OnApplicationQuit();

    /// Replaces the tree by the one saved in the store, or by info's tree when none is saved.
    void LoadSaveStruct(const std::string& info);
    /// The saved tree; the default text's tree when none is saved; a new tree (with the two
    /// warning lines) when the saved text is not a readable tree.
    std::shared_ptr<GameAllDataAsset> GetLocalData(const std::string& deaufultValue);
    /// The tree of the JSON text; a new tree for an empty text. Throws JsonConversionError.
    void InitAndSetAllGameData(const std::string& jsonStr);

    /// The live sub-record of type T, changed in place by the caller; none for another type.
    template <class T> std::shared_ptr<T> GetSaveDataAsset() const;
    /// The live tree; never empty after Init.
    const std::shared_ptr<GameAllDataAsset>& GetData() const { return gameDataInfos; }
    std::shared_ptr<SettingDataAsset> GetSettingData() const { return gameDataInfos->GetSettingData(); }

    int GetMaxScore() const { return gameDataInfos->GetMaxScore(); }
    int GetGameStartCount() const { return gameDataInfos->GetGameStartCount(); }
    bool IsHaveNormalGameFile() const { return gameDataInfos->IsHaveNormalGameFile(); }
    bool IsHaveDailyGameFile(const std::string& levelInfo) const {
        return gameDataInfos->IsHaveDailyGameFile(levelInfo);
    }
    bool IsDailyGameFileComplete(const std::string& levelInfo) {
        return gameDataInfos->IsDailyGameFileComplete(levelInfo);
    }
    float GetDailyGameCompleteProgress(const std::string& levelInfo) {
        return gameDataInfos->GetDailyGameFileCompleteProgress(levelInfo);
    }
    std::vector<float> GetGameMouthFinishValue(int year, int mouth) {
        return gameDataInfos->GetGameMouthFinishValue(year, mouth);
    }
    int GetMouthDailyFinishCount(int year, int mouth) {
        return gameDataInfos->GetMouthDailyFinishCount(year, mouth);
    }
    std::shared_ptr<GameMouthLevel> GetGameMouthInfo(int year, int mouth) {
        return gameDataInfos->GetGameMouthInfo(year, mouth);
    }

    /// Writes the tree into the store and the store to disk, on the calling thread. A save the
    /// full device refuses asks for space (engine::storage::relieveSpace: the asset cache
    /// drops content not in use) and saves again; a save that still fails stays in the store,
    /// so the next save point writes it, and `onSaveFailed` hears of it the first time only.
    /// Gives the fault that stopped it, None when saved.
    engine::storage::Fault Save();

    /// Told, once a run, that a save failed and with what fault; none by default. Main thread.
    std::function<void(engine::storage::Fault)> onSaveFailed;
    /// The JSON that Save stores.
    std::string GetAllDataJson() const;
    /// The JSON of any record.
    template <JsonRecord T> std::string GetDataJson(const T& obj) const {
        return JsonConversion::GetClassToJson(obj);
    }
    /// The store's keys.
    std::vector<std::string> GetAllKey() const;
    /// Starts a new player: a new tree, the save file deleted, then saved anew.
    void DeleteAll();

private:
    std::shared_ptr<GameAllDataAsset> gameDataInfos = std::make_shared<GameAllDataAsset>();
    // The size of the tree's last JSON (read or written): the next one is about as long, so
    // its buffer is made that size at once instead of growing to it.
    mutable std::size_t lastJsonSize_ = 0;
    bool saveFailureTold_ = false;
};

template <class T> std::shared_ptr<T> DataManager::GetSaveDataAsset() const {
    if constexpr (std::is_same_v<T, PlayerDataAsset>) {
        return gameDataInfos->GetPlayerDataAsset();
    } else if constexpr (std::is_same_v<T, GameDataAsset>) {
        return gameDataInfos->GetGameDataAsset();
    } else if constexpr (std::is_same_v<T, ActivityDataAsset>) {
        return gameDataInfos->GetActivityDataAsset();
    } else if constexpr (std::is_same_v<T, SettingDataAsset>) {
        return GetSettingData();
    } else if constexpr (std::is_same_v<T, SpecialGameDataAsset>) {
        return gameDataInfos->GetSpecialGameDataAsset();
    } else if constexpr (std::is_same_v<T, NewGuideDataAsset>) {
        return gameDataInfos->GetNewGuideDataAsset();
    } else {
        return nullptr;
    }
}

} // namespace VantyrGame
