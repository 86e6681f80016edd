#pragma once

#include "game/core/JsonConversion.h"

namespace VantyrGame {

/// The sound, music and vibration switches. Plain saved data; main thread.
class SettingDataAsset {
public:
    bool isOpenSound = true;
    bool isOpenMusic = true;
    bool isOpenVibrat = true;

    static constexpr auto fields() {
        return std::tuple{jsonField("isOpenSound", &SettingDataAsset::isOpenSound),
                          jsonField("isOpenMusic", &SettingDataAsset::isOpenMusic),
                          jsonField("isOpenVibrat", &SettingDataAsset::isOpenVibrat)};
    }
};

} // namespace VantyrGame
