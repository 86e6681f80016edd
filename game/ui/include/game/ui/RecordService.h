#pragma once

#include "game/config/OfferedMonths.h"

#include <vector>

namespace VantyrGame {

class ActivityCFGDataAsset;
class DailyChallangeCFGDataAsset;
class DataManager;
class LevelCFGDataAsset;
struct ItemColorInfo;

/// The player's records, the game's tables and its remote switches, all owned by the running
/// game and alive while it runs. Main thread only.
class RecordService {
public:
    virtual ~RecordService() = default;
    /// The player's records; none without a game (SavedRecord.h reads one record of them).
    virtual DataManager* Data() = 0;
    /// The level table; none (logged) when missing.
    virtual const LevelCFGDataAsset* LevelTable() = 0;
    /// The daily challenge table; none (logged) when missing.
    virtual const DailyChallangeCFGDataAsset* DailyTable() = 0;
    /// The activity table; none (logged) when missing.
    virtual const ActivityCFGDataAsset* ActivityTable() = 0;
    /// The postcard tile colour schemes; none when the tables are missing.
    virtual const std::vector<ItemColorInfo>* ItemColors() = 0;
    /// The months the daily calendar offers, read once per run.
    virtual OfferedMonths DailyMonths() = 0;
    /// True when the developer cheat tools are attached and switched on.
    virtual bool IsShowCheat() = 0;
};

/// Without a game there are no records, no tables and no cheat tools; the calendar offers
/// its default months (June to December 2022).
class NullRecordService : public RecordService {
public:
    DataManager* Data() override { return nullptr; }
    const LevelCFGDataAsset* LevelTable() override { return nullptr; }
    const DailyChallangeCFGDataAsset* DailyTable() override { return nullptr; }
    const ActivityCFGDataAsset* ActivityTable() override { return nullptr; }
    const std::vector<ItemColorInfo>* ItemColors() override { return nullptr; }
    OfferedMonths DailyMonths() override { return {}; }
    bool IsShowCheat() override { return false; }
};

/// The installed records (SetServices), else the null form. Main thread only.
RecordService& Records();

} // namespace VantyrGame
