#pragma once

#include <charconv>
#include <system_error>

// Floating-point to_chars and from_chars under one name. The standard library's are used
// where it has them (they are the fastest); older C++ libraries (the browser build's) lack
// them, and there the portable forms below stand in. The portable forms are built on every
// platform and tested against the standard library's, so both give the same texts.
namespace engine::floatchars {

/// Shortest text that reads back as `value` (std::to_chars without a format); finite values.
std::to_chars_result shortestPortable(char* first, char* last, double value);
std::to_chars_result shortestPortable(char* first, char* last, float value);
/// Fixed notation with `decimals` digits after the point, rounded as printf rounds.
std::to_chars_result fixedPortable(char* first, char* last, double value, int decimals);
/// Reads a decimal or exponent form as std::from_chars does (no white space, no '+', no hex);
/// out-of-range values give std::errc::result_out_of_range and leave `value` unchanged.
std::from_chars_result parsePortable(const char* first, const char* last, double& value);
std::from_chars_result parsePortable(const char* first, const char* last, float& value);

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
template <class Number> std::to_chars_result toChars(char* first, char* last, Number value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result toCharsFixed(char* first, char* last, double value, int decimals) {
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
}
template <class Number> std::from_chars_result fromChars(const char* first, const char* last, Number& value) {
    return std::from_chars(first, last, value);
}
#else
template <class Number> std::to_chars_result toChars(char* first, char* last, Number value) {
    return shortestPortable(first, last, value);
}
inline std::to_chars_result toCharsFixed(char* first, char* last, double value, int decimals) {
    return fixedPortable(first, last, value, decimals);
}
template <class Number> std::from_chars_result fromChars(const char* first, const char* last, Number& value) {
    return parsePortable(first, last, value);
}
#endif

} // namespace engine::floatchars
