#pragma once

#include <string_view>

namespace VantyrGame::config_detail {

/// The decimal 32-bit integer written in `text` (surrounding white space and a sign allowed),
/// or 0 for an empty text or anything else, as the game's text-to-int conversion reads it.
int DecimalOrZero(std::string_view text);

} // namespace VantyrGame::config_detail
