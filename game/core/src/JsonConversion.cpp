#include "game/core/JsonConversion.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace VantyrGame::json_detail {

double floatToJsonNumber(float value) {
    if (!std::isfinite(value)) {
        return 0.0;
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text) - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

float jsonNumberToFloat(double value, const std::string& path) {
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw JsonConversionError(path + ": number out of the float range");
    }
    return static_cast<float>(value);
}

std::int64_t checkedInteger(const Json& j, std::int64_t low, std::int64_t high, const std::string& path) {
    if (j.is_number_unsigned()) {
        const auto value = j.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(high)) {
            throw JsonConversionError(path + ": integer out of range");
        }
        return static_cast<std::int64_t>(value);
    }
    if (!j.is_number_integer()) {
        wrongKind(path, "integer");
    }
    const auto value = j.get<std::int64_t>();
    if (value < low || value > high) {
        throw JsonConversionError(path + ": integer out of range");
    }
    return value;
}

void wrongKind(const std::string& path, const char* expected) {
    throw JsonConversionError((path.empty() ? std::string("document") : path) + ": expected " + expected);
}

} // namespace VantyrGame::json_detail
