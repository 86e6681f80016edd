#pragma once

#include <cstdint>
#include <string>

namespace VantyrGame {

/// The byte-count text of downloads: "512B", "1.50K", "1.00M", "1.00G", "1024.00T" (K = 1024).
/// Any thread.
std::string FormatFileSize(std::int64_t size);

/// A fraction as a percentage with two decimals: 0.5 gives "50.00%". Any thread.
std::string FormatPercent(double fraction);

} // namespace VantyrGame
