/*
 * Finds a colour scheme by id with a linear search, returning the first match or nullptr.
 */
#include "game/config/ItemColorInfo.h"

namespace VantyrGame {

const ItemColorInfo* FindItemColor(const std::vector<ItemColorInfo>& schemes, int id) {
    for (const auto& scheme : schemes) {
        if (scheme.id == id) {
            return &scheme;
        }
    }
    return nullptr;
}

} // namespace VantyrGame
