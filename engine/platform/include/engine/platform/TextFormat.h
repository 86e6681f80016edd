#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

// The text forms of numbers and messages as the phone's platform writes and reads them, kept
// in one place so that every subsystem shows and parses the same way. Stateless; any thread.
namespace engine::text {

/// Why a decimal text did not read.
enum class DecimalError {
    None,
    NotDecimal, ///< empty, a sign alone, or anything but digits after the sign (as "12a")
    OutOfRange, ///< digits only, but the value does not fit the integer type
};

/// The outcome of reading a decimal integer: the value when `error` is none, 0 otherwise.
struct DecimalInt32 {
    std::int32_t value = 0;
    DecimalError error = DecimalError::None;
};

/// Reads a decimal 32-bit integer: white space around it and one sign ('+' or '-') are
/// accepted, anything else fails with the reason.
DecimalInt32 readDecimalInt32(std::string_view text);
/// The value readDecimalInt32 reads, or none when it fails.
std::optional<std::int32_t> parseDecimalInt32(std::string_view text);
/// Reads a finite float in decimal or exponent form with white space around it and one
/// optional sign; none for anything else, including NaN, infinities and out-of-range values.
std::optional<float> parseDecimalFloat(std::string_view text);

/// The default text of a float: the shortest decimal that reads back as the same value;
/// "NaN", "Infinity" and "-Infinity" for the values without digits.
std::string shortestFloat(float value);
/// The default text of a double, in the same form as shortestFloat.
std::string shortestDouble(double value);
/// The value rounded to two decimals ("f2"): 1.005 gives "1.00" (nearest to the binary
/// value), 2 gives "2.00"; the values without digits as in shortestDouble.
std::string formatFixed2(double value);
/// A fraction as a percentage with two decimals: 0.5 gives "50.00%".
std::string formatPercent2(double fraction);

/// A composite format: "{N}" is replaced by args[N], "{{" and "}}" stand for one brace; a
/// placeholder without its argument, or a brace that forms no placeholder, stays as written.
std::string formatComposite(std::string_view format, std::span<const std::string_view> args);
/// formatComposite with the arguments listed in place (anything that converts to a string view).
template <std::convertible_to<std::string_view>... Args>
std::string formatComposite(std::string_view format, const Args&... args) {
    const std::string_view views[] = {std::string_view(args)..., std::string_view()};
    return formatComposite(format, std::span<const std::string_view>(views, sizeof...(Args)));
}
/// The placeholder numbers a composite format uses, or none when a brace in it forms no
/// placeholder and is not doubled (as "{x}" or a lone "}").
std::optional<std::set<int>> compositePlaceholders(std::string_view format);

} // namespace engine::text
