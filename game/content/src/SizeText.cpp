/*
 * Turns byte counts and fractions into short display text, using steps of 1024 for sizes.
 */
#include "game/content/SizeText.h"

#include "engine/platform/TextFormat.h"

namespace VantyrGame {
namespace {

std::string twoDecimals(double value, const char* unit) {
    return engine::text::formatFixed2(value) + unit;
}

} // namespace

std::string FormatFileSize(std::int64_t size) {
    constexpr double K = 1024.0;
    const double value = static_cast<double>(size);
    // Sizes below 1024, negative ones included, are printed as whole bytes: 1023 gives "1023B".
    // Exactly 1024 falls through to the next unit, and 1536 is divided to 1.5 before formatting
    // with "K".
    if (value < K) {
        return std::to_string(size) + "B";
    }
    if (value < K * K) {
        return twoDecimals(value / K, "K");
    }
    if (value < K * K * K) {
        return twoDecimals(value / (K * K), "M");
    }
    if (value < K * K * K * K) {
        return twoDecimals(value / (K * K * K), "G");
    }
    return twoDecimals(value / (K * K * K * K), "T");
}

std::string FormatPercent(double fraction) {
    return engine::text::formatPercent2(fraction);
}

} // namespace VantyrGame
