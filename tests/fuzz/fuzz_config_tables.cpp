// The "DataConfig" and "LocalizationConfig" readers: any text is either refused (none) or
// gives tables whose JSON reads back to the same JSON; the lookups, the language choice and
// the content check then run on them without fault.
#include "engine/platform/Log.h"
#include "game/config/CFGMananger.h"
#include "game/config/ConfigJson.h"
#include "game/config/ConfigValidation.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace VantyrGame;

namespace {

// Asks for the entries the input itself defined, so the lookups are reached with keys that exist
// as well as with odd values. The results are dropped: nothing is compared here, and a crash or
// sanitizer report is the failure.
void lookUpEverything(const WCFGDataAsset& cfg) {
    for (const auto& item : cfg.levelCFG.levelItems) {
        cfg.levelCFG.GetLevelItem(item.levelID);
    }
    const auto& daily = cfg.dailyChallangeCFG;
    daily.GetMinYearMouth();
    daily.GetMaxYearMouth();
    for (const auto& month : daily.dailyChallangeDatas) {
        for (const auto& day : month.dailyChallangeDayInfo) {
            // Turns 0, 1 and 2 stand for the three cards a day's config has, card1ID to card3ID.
            for (int turn = 0; turn < 3; ++turn) {
                daily.GetDailyChallangeResName(month.year, month.mouth, day.day, turn);
                daily.GetDailyChallangeType(month.year, month.mouth, day.day, turn);
            }
        }
    }
    const auto& activity = cfg.activityCFG;
    for (const auto& info : activity.activityInfo) {
        // The start comes from the input and may be any 64-bit value. Halving it cannot overflow,
        // which adding or subtracting could. A start of 1000 gives 1000, 500 and 0; for a negative
        // start, the half lies after the start.
        for (const std::int64_t now : {info.activityStartTime, info.activityStartTime / 2, std::int64_t{0}}) {
            activity.GetIsHaveAtivity(now);
            activity.GetIsActivityCommingSoon(now);
        }
        for (const auto& floor : info.towerActivityItemID) {
            activity.GetTowerCFG(floor);
        }
        for (const int card : info.activityContainPosCardId) {
            activity.GetCardCFG(card);
            activity.GetTargetScore(card, 0);
        }
    }
    cfg.audioCFG.TryGetAudioName(3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::log::setStderrMuted(true);
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto cfg = LoadDataConfig(text)) {
        // The reference is the JSON written from the loaded tables, not the input text, which may
        // differ in spacing or key order and still be accepted.
        const auto written = WriteDataConfig(*cfg).dump();
        const auto again = LoadDataConfig(written);
        // A refused reload is tested first, so the second half never dereferences an empty result.
        if (!again || WriteDataConfig(*again).dump() != written) {
            std::abort();
        }
        lookUpEverything(*cfg);
        ValidateConfig(*cfg, GameLocalizationTable{});
    }
    // The same text goes to both readers, whatever the first one said.
    if (const auto texts = LoadLocalizationConfig(text)) {
        const auto written = WriteLocalizationConfig(*texts).dump();
        const auto again = LoadLocalizationConfig(written);
        if (!again || WriteLocalizationConfig(*again).dump() != written) {
            std::abort();
        }
        CFGMananger manager;
        // The manager gets the texts without data tables, so just the localization calls follow.
        manager.Init(nullptr, texts);
        manager.GetLocalizationTextOrError(2);
        manager.GetLocalizationTextOrEmpty(42, 48);
        ValidateConfig(WCFGDataAsset{}, *texts);
    }
    return 0;
}
