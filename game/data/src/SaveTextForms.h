#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text forms in which the save store keeps typed values.
namespace VantyrGame::TextForms {

/// Decimal text; surrounding white space and a sign are accepted, anything else fails.
std::optional<int> parseInt(std::string_view text);
/// Decimal or exponent text; surrounding white space and a sign are accepted.
std::optional<float> parseFloat(std::string_view text);
/// "True" or "False" in any case, with surrounding white space.
std::optional<bool> parseBool(std::string_view text);

/// The shortest decimal text that reads back as the same float.
std::string floatText(float value);
inline std::string boolText(bool value) {
    return value ? "True" : "False";
}

} // namespace VantyrGame::TextForms
