/*
 * Flags taps near the last accepted one in time and place; repeats never extend that window.
 */
#include "game/play/WrongTapFilter.h"

namespace VantyrGame::Games {

bool WrongTapFilter::Repeats(engine::Vec2 at) {
    if (age_ <= kSeconds && (at - last_).length() <= kDistance) {
        return true;
    }
    age_ = 0.0f;
    last_ = at;
    return false;
}

} // namespace VantyrGame::Games
