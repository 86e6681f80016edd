#pragma once

#include "game/config/ActivityCFG.h"
#include "game/core/JsonConversion.h"
#include "game/data/ActivityCardData.h"
#include "game/data/ActivityTowerData.h"

#include <memory>
#include <vector>

namespace VantyrGame {

/// Every postcard and tower activity the player has touched, made on first request.
/// Plain saved data; main thread.
class ActivityDataAsset {
public:
    std::vector<std::shared_ptr<ActivityCardData>> cardData;
    std::vector<std::shared_ptr<ActivityTowerDataInfo>> towerData;

    static constexpr auto fields() {
        return std::tuple{jsonField("cardData", &ActivityDataAsset::cardData),
                          jsonField("towerData", &ActivityDataAsset::towerData)};
    }

    /// The postcard's record, made locked and without pieces on first request.
    std::shared_ptr<ActivityCardData> GetCardData(int cardID);
    /// The tower activity's record (matched by the decimal text of its index), built from
    /// the floor table on first request.
    std::shared_ptr<ActivityTowerDataInfo> GetTowerData(const ActivityOpenInfoCFG& info,
                                                        const ActivityCFGDataAsset& table);
    /// Ids of the completed postcards in record order.
    std::vector<int> GetFinishActivityCardID() const;
    /// Piece index of the postcard; none when there is no such piece.
    std::shared_ptr<ActivityCardChipData> GetActivityGameLevel(int cardID, int index);
};

} // namespace VantyrGame
