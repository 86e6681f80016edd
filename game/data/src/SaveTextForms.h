#pragma once

#include "engine/platform/TextFormat.h"

#include <optional>
#include <string>
#include <string_view>

// The text forms in which the save store keeps typed values: the platform's own number forms
// (engine::text) and its "True"/"False".
namespace VantyrGame::TextForms {

/// Decimal text; surrounding white space and a sign are accepted, anything else fails.
inline std::optional<int> parseInt(std::string_view text) {
    return engine::text::parseDecimalInt32(text);
}
/// Decimal or exponent text; surrounding white space and a sign are accepted.
inline std::optional<float> parseFloat(std::string_view text) {
    return engine::text::parseDecimalFloat(text);
}
/// "True" or "False" in any case, with surrounding white space.
std::optional<bool> parseBool(std::string_view text);

/// The shortest decimal text that reads back as the same float.
inline std::string floatText(float value) {
    return engine::text::shortestFloat(value);
}
inline std::string boolText(bool value) {
    return value ? "True" : "False";
}

} // namespace VantyrGame::TextForms
