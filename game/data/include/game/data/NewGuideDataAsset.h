#pragma once

#include "game/core/JsonConversion.h"

namespace VantyrGame {

/// The tutorial switch and the count of win windows shown. Plain saved data; main thread.
class NewGuideDataAsset {
public:
    bool isShowNewGuide = true;
    int completedGameCount = 0;

    static constexpr auto fields() {
        return std::tuple{jsonField("isShowNewGuide", &NewGuideDataAsset::isShowNewGuide),
                          jsonField("completedGameCount", &NewGuideDataAsset::completedGameCount)};
    }

    int GetCompletedGameCount() const { return completedGameCount; }
    /// Adds one; returns the new count.
    int AddCompletedGameCount() { return ++completedGameCount; }
};

} // namespace VantyrGame
