/*
 * Turns the text typed in a cheat field into a change of the player's records and a message for
 * the window. The daily and postcard entries go through `Check`, which yields either an accepted
 * number or the refusal text, and then through one shared editor per record kind that takes the
 * count to write. Opening a level parses its text separately and looks the level up by its built
 * name. Refused input returns before any record is touched.
 */
#include "game/devtools/CheatProgress.h"

#include "engine/platform/Log.h"
#include "game/core/ExtensionTool.h"

#include <charconv>
#include <string_view>

namespace VantyrGame::Games::Cheater {
namespace {

// A whole number written out in full (spaces around it allowed); none for anything else.
std::optional<int> ReadNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    int value = 0;
    // `from_chars` takes a minus but no plus, and reports overflow through `ec`. Comparing `end`
    // with the end of the text refuses leftovers: " 12 " gives 12, while "12a" stops at the "a"
    // and gives none.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The checked number of a field, or the message that refuses it. A text that is no number
// is the developer's typing slip: logged as an error, refused like a number out of range.
struct Checked {
    // Set when the input was accepted, and then `message` is empty; otherwise `message` holds the
    // refusal.
    std::optional<int> number;
    std::string message;
};

// An untouched field gets its own message. An emptied one is refused as bad input without a log
// line, while one holding just spaces is logged. `accepted` is asked only once a number was read.
Checked Check(const std::optional<std::string>& text, const std::function<bool(int)>& accepted) {
    if (!text) {
        return {std::nullopt, kNoMonthText};
    }
    const std::optional<int> number = ReadNumber(*text);
    if (!number && !text->empty()) {
        engine::log::error("cheat tools: '" + *text + "' is not a number");
    }
    if (!number || !accepted(*number)) {
        return {std::nullopt, kBadInputText};
    }
    return {number, {}};
}

bool IsMonth(int month) {
    return month >= 1 && month <= 12;
}

// Sets every day of the month but the last, or every day, to `finishCount` turns won.
std::string EditMonth(const std::optional<std::string>& text, GameDataAsset* levels, int year, bool lastToo,
                      int finishCount) {
    Checked checked = Check(text, IsMonth);
    if (!checked.number) {
        return checked.message;
    }
    // `FirstOfferedYear` gives 0 when there is no table, which ends here before a month is looked
    // up.
    if (levels == nullptr || year <= 0) {
        engine::log::error("cheat tools: no daily records or no offered year to edit");
        return kBadInputText;
    }
    auto month = levels->GetGameMouth(std::to_string(year), GameDataAsset::MouthText(*checked.number));
    const std::size_t days = month->mouthLevelData.size();
    for (std::size_t d = 0; d < days; ++d) {
        // In a month of 31 days without `lastToo`, indices 0 to 29 are written and the loop stops
        // at 30. An empty month runs no pass and still reports success.
        if (d + 1 == days && !lastToo) {
            break;
        }
        month->mouthLevelData[d]->finishCount = finishCount;
        // Called for its effect on the day, after the new count is in place; the result is
        // dropped.
        month->mouthLevelData[d]->GetChallangeProgress();
    }
    return kChangedText;
}

// Sets every piece but the last of the postcard to `finishCount` levels won.
std::string EditCard(const std::optional<std::string>& text, ActivityDataAsset* activities,
                     const ActivityCFGDataAsset* table, int finishCount) {
    Checked checked =
        Check(text, [table](int id) { return table != nullptr && table->GetCardCFG(id) != nullptr; });
    if (!checked.number) {
        return checked.message;
    }
    if (activities == nullptr) {
        engine::log::error("cheat tools: no activity records to edit");
        return kBadInputText;
    }
    const ActivityCardItemCFG* card = table->GetCardCFG(*checked.number);
    auto record = activities->GetCardData(card->cardId);
    // Comes before the size is read, so that pieces added by this call are edited too. The
    // argument is the square of the line count: 3 lines ask for 9 pieces.
    record->GetActivityProgress(card->cardLineCount * card->cardLineCount);
    const std::size_t pieces = record->cardChipInfos.size();
    // Written as `i + 1 < pieces` because `pieces - 1` would wrap around for an empty list. With 9
    // pieces, indices 0 to 7 are changed.
    for (std::size_t i = 0; i + 1 < pieces; ++i) {
        record->cardChipInfos[i]->finishCount = finishCount;
        record->cardChipInfos[i]->GetChallageProgress();
    }
    return kChangedText;
}

} // namespace

int FirstOfferedYear(const DailyChallangeCFGDataAsset* table) {
    if (table == nullptr) {
        engine::log::error("cheat tools: there is no daily table, so no offered year");
        return 0;
    }
    return table->GetMinYearMouth().year;
}

std::string CompleteDailyMonth(const std::optional<std::string>& text, GameDataAsset* levels, int year) {
    return EditMonth(text, levels, year, false, 3);
}

// Unlike completing, this includes the last day, so a last day won in play is reset as well.
std::string CancelDailyMonth(const std::optional<std::string>& text, GameDataAsset* levels, int year) {
    return EditMonth(text, levels, year, true, 0);
}

std::string CompleteActivityCard(const std::optional<std::string>& text, ActivityDataAsset* activities,
                                 const ActivityCFGDataAsset* table) {
    return EditCard(text, activities, table, 3);
}

// Leaves the last piece alone, just as completing does, so levels won there in play stay won.
std::string CancelActivityCard(const std::optional<std::string>& text, ActivityDataAsset* activities,
                               const ActivityCFGDataAsset* table) {
    return EditCard(text, activities, table, 0);
}

// An untouched field is parsed as empty text. The number becomes a table key, 12 giving
// "Stage_12", and the level is stored before `open` runs so that the callback already finds it
// current.
std::string OpenNormalLevel(const std::optional<std::string>& text, GameDataAsset* levels,
                            const LevelCFGDataAsset* table, const std::function<void()>& open) {
    const int number = TesselTool::Utils::ExtensionTool::StringToInt(text.value_or(""));
    const std::string levelID = "Stage_" + std::to_string(number);
    if (number <= 0 || levels == nullptr || table == nullptr || table->GetLevelItem(levelID) == nullptr) {
        return kBadLevelIdText;
    }
    levels->SetNormalLevelData(levelID);
    if (open) {
        open();
    }
    return {};
}

} // namespace VantyrGame::Games::Cheater
