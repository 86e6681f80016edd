#pragma once

#include "game/data/DailyLevelRecords.h"
#include "game/data/SettingDataAsset.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace VantyrGame {

/// The read side of a saved record tree, as the services ask it. Main thread.
class IGameData {
public:
    virtual ~IGameData() = default;
    virtual int GetMaxScore() const = 0;
    virtual int GetGameStartCount() const = 0;
    virtual bool IsHaveNormalGameFile() const = 0;
    virtual bool IsHaveDailyGameFile(const std::string& levelInfo) const = 0;
    virtual bool IsDailyGameFileComplete(const std::string& levelInfo) = 0;
    virtual std::vector<float> GetGameMouthFinishValue(int year, int mouth) = 0;
    virtual int GetMouthDailyFinishCount(int year, int mouth) = 0;
    virtual std::shared_ptr<GameMouthLevel> GetGameMouthInfo(int year, int mouth) = 0;
    virtual std::shared_ptr<SettingDataAsset> GetSettingData() const = 0;
};

/// Raised by a GameData query that the concrete tree does not answer.
class GameDataNotImplemented : public std::logic_error {
public:
    GameDataNotImplemented() : std::logic_error("not implemented") {}
};

/// The base of a saved tree: every query raises GameDataNotImplemented until a tree answers it.
class GameData : public IGameData {
public:
    int GetMaxScore() const override { throw GameDataNotImplemented(); }
    int GetGameStartCount() const override { throw GameDataNotImplemented(); }
    bool IsHaveNormalGameFile() const override { throw GameDataNotImplemented(); }
    bool IsHaveDailyGameFile(const std::string&) const override { throw GameDataNotImplemented(); }
    bool IsDailyGameFileComplete(const std::string&) override { throw GameDataNotImplemented(); }
    /// That day's progress 0..1.
    virtual float GetDailyGameFileCompleteProgress(const std::string&) { throw GameDataNotImplemented(); }
    std::vector<float> GetGameMouthFinishValue(int, int) override { throw GameDataNotImplemented(); }
    int GetMouthDailyFinishCount(int, int) override { throw GameDataNotImplemented(); }
    std::shared_ptr<GameMouthLevel> GetGameMouthInfo(int, int) override { throw GameDataNotImplemented(); }
    std::shared_ptr<SettingDataAsset> GetSettingData() const override { throw GameDataNotImplemented(); }
};

} // namespace VantyrGame
