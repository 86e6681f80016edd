#pragma once

#include "game/config/ActivityCFG.h"
#include "game/config/DailyChallangeCFG.h"
#include "game/config/LevelCFG.h"
#include "game/data/ActivityDataAsset.h"
#include "game/data/DailyLevelRecords.h"

#include <functional>
#include <optional>
#include <string>

// The progress entries of the cheat window: each reads the text of its field (none until the
// field was first edited), checks it, changes the records and gives the message shown below
// the field. Pure functions of their arguments apart from the records they change and the
// error line of a text that is no number; main thread.
namespace VantyrGame::Games::Cheater {

inline constexpr const char* kNoMonthText = "未输入月份";
inline constexpr const char* kBadInputText = "输入数据有误";
inline constexpr const char* kBadLevelIdText = "请输入正确的关卡ID";
inline constexpr const char* kChangedText = "月份完成修改成功!";

/// The year whose months the daily entries edit: the first offered year of the daily
/// calendar, the year of the daily table's first month; 0 (logged) for a missing or empty table.
int FirstOfferedYear(const DailyChallangeCFGDataAsset* table);

/// "完成月份": in month 1..12 of `year`, every day but the last gets its three turns won.
std::string CompleteDailyMonth(const std::optional<std::string>& text, GameDataAsset* levels, int year);
/// "取消完成月份": in month 1..12 of `year`, every day goes back to no turn won.
std::string CancelDailyMonth(const std::optional<std::string>& text, GameDataAsset* levels, int year);

/// "完成活动": every piece but the last of the postcard with that id (one of the postcard
/// table) gets its three levels won; the postcard's record and pieces are made when missing.
std::string CompleteActivityCard(const std::optional<std::string>& text, ActivityDataAsset* activities,
                                 const ActivityCFGDataAsset* table);
/// "取消完成活动": the same pieces go back to no level won.
std::string CancelActivityCard(const std::optional<std::string>& text, ActivityDataAsset* activities,
                               const ActivityCFGDataAsset* table);

/// "开启关卡": a level number of the level table becomes the current main level and `open`
/// is called (empty message); anything else changes nothing and gives "请输入正确的关卡ID".
std::string OpenNormalLevel(const std::optional<std::string>& text, GameDataAsset* levels,
                            const LevelCFGDataAsset* table, const std::function<void()>& open);

} // namespace VantyrGame::Games::Cheater
