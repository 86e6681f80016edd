#include "game/content/SizeText.h"

#include <cstdio>

namespace VantyrGame {
namespace {

std::string twoDecimals(double value, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f%s", value, unit);
    return text;
}

} // namespace

std::string FormatFileSize(std::int64_t size) {
    constexpr double K = 1024.0;
    const double value = static_cast<double>(size);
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
    return twoDecimals(fraction * 100.0, "%");
}

} // namespace VantyrGame
