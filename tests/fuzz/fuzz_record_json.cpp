// The record tree's JSON: any text either is refused with JsonConversionError or gives a
// tree whose JSON reads back to the same JSON; the tree's queries then run on it.
#include "engine/platform/Log.h"
#include "game/core/JsonConversion.h"
#include "game/data/GameAllDataAsset.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace VantyrGame;

namespace {

void queryTree(GameAllDataAsset& tree) {
    // A day whose id names another month makes the lookup add that month, so the months
    // are walked from a copy of the list.
    const auto months = tree.GetGameDataAsset()->mouthLevelData;
    for (const auto& month : months) {
        month->GetGameLevelProgress();
        month->GetMouthFinishCount();
        for (const auto& day : month->mouthLevelData) {
            tree.IsDailyGameFileComplete(day->GetLevelID());
        }
    }
    tree.GetGameDataAsset()->GetNormalLevelData()->GetNormalLevelIndex();
    const auto activities = tree.GetActivityDataAsset();
    activities->GetFinishActivityCardID();
    for (const auto& card : activities->cardData) {
        card->IsFinishAll();
        card->GetFirstUnFInsih();
        for (const auto& chip : card->cardChipInfos) {
            chip->GetNowGameLevel();
        }
    }
    for (const auto& tower : activities->towerData) {
        tower->GetNowActivityTower();
        for (const auto& floor : tower->towers) {
            tower->GetNextClipDistance(floor->GetTowerID());
            tower->GetNowClipCount(floor->GetTowerID());
            floor->GetNowGameLevel();
        }
    }
    const auto player = tree.GetPlayerDataAsset();
    player->GetGameCountProgressTxt(false);
    player->GetLastGameCountProgress();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::log::setStderrMuted(true);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<GameAllDataAsset> tree;
    try {
        tree = JsonConversion::JsonToClass<GameAllDataAsset>(text);
    } catch (const JsonConversionError&) {
        return 0;
    }
    const std::string json = JsonConversion::GetClassToJson(*tree);
    const std::string again =
        JsonConversion::GetClassToJson(*JsonConversion::JsonToClass<GameAllDataAsset>(json));
    if (again != json) {
        std::abort();
    }
    queryTree(*tree);
    return 0;
}
