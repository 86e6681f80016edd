#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace VantyrGame {

/// An RGBA colour with channels from 0 to 1.
struct RgbaColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const RgbaColor&) const = default;
};

/// One colour scheme of the postcard tiles; id 0 is the look of the selected tile.
struct ItemColorInfo {
    int id = 0;
    RgbaColor color_di;
    RgbaColor color_lock;
    RgbaColor color_Cicle;
    RgbaColor color_Progress;
};

/// How a postcard tile asks its window for the scheme of an id; none when the id is unknown.
using GetColorItemCFG = std::function<std::optional<ItemColorInfo>(int id)>;

/// The first scheme with that id, or none; the pointer stays valid while `schemes` is unchanged.
const ItemColorInfo* FindItemColor(const std::vector<ItemColorInfo>& schemes, int id);

} // namespace VantyrGame
