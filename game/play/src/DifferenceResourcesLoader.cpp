/*
 * Works out which click-area resources to fetch ahead for a normal level and hands their keys to
 * the downloader. The number in the level ID picks a run of five table rows, and each row found
 * gives one key. An empty result is logged as an error and nothing is requested.
 */
#include "game/play/DifferenceResourcesLoader.h"

#include "engine/platform/Log.h"
#include "game/config/LevelCFG.h"
#include "game/content/DownLoadMananager.h"
#include "game/core/ExtensionTool.h"
#include "game/ui/RecordService.h"

#include <charconv>

namespace VantyrGame::Games {

namespace {
// Parses the number after the first underscore: "Stage_12" gives 12. An ID without an underscore,
// or with no number right after it, gives 0, which selects no keys.
int LevelNumber(std::string_view levelID) {
    const auto underscore = levelID.find('_');
    if (underscore == std::string_view::npos) {
        return 0;
    }
    int n = 0;
    const char* begin = levelID.data() + underscore + 1;
    std::from_chars(begin, levelID.data() + levelID.size(), n);
    return n;
}

bool AddKey(int level, const LevelCFGDataAsset& table, std::vector<std::string>& keys) {
    const LevelItemCFG* item = table.GetLevelItem("Stage_" + std::to_string(level));
    if (item == nullptr) {
        return false;
    }
    keys.push_back(item->clickAreaID);
    return true;
}
} // namespace

std::vector<std::string> DifferenceResourcesLoader::NormalStageKeys(std::string_view levelID,
                                                                    const LevelCFGDataAsset& table) {
    const int n = LevelNumber(levelID);
    std::vector<std::string> keys;
    if (n == 1) {
        for (int j = 1; j <= 5; ++j) {
            if (!AddKey(j, table, keys)) {
                engine::log::error("DifferenceResourcesLoader: the level table lacks Stage_" +
                                   std::to_string(j));
            }
        }
    } else if (n > 4) {
        // Integer division finds the run: 7 gives block 5 and so rows 6 to 10. The loop needs no
        // body because its condition adds the key, and it ends at the first row the table lacks.
        const int block = n / 5 * 5;
        for (int j = block + 1; j <= block + 5 && AddKey(j, table, keys); ++j) {
        }
    }
    return keys;
}

void DifferenceResourcesLoader::LoadNormalStageResource(std::string_view levelID) {
    const LevelCFGDataAsset* table = Records().LevelTable();
    const auto keys = table != nullptr ? NormalStageKeys(levelID, *table) : std::vector<std::string>{};
    TesselTool::Utils::ExtensionTool::DLog(keys);
    if (keys.empty()) {
        engine::log::error("无可下载资源");
        return;
    }
    if (DownLoadMananager* downloads = DownLoadMananager::Instance()) {
        downloads->PreDownLoadSource(keys);
    }
}

} // namespace VantyrGame::Games
