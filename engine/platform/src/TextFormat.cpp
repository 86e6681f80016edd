/*
 * Reads and writes numbers as text and fills in "{N}" message formats. Both readers trim white
 * space and drop a plus sign, then require the conversion to consume all that is left. Both float
 * writers name NaN and the infinities before any digits are made. The two format functions walk
 * the text by the same brace rules, so a change to one belongs in the other.
 */
#include "engine/platform/TextFormat.h"

#include "engine/platform/FloatChars.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::text {
namespace {

// The C locale's white space; the game never changes the locale.
bool isWhite(char c) {
    // The range runs from tab through line feed, vertical tab and form feed to carriage return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Text made of white space alone ends up empty, which the readers reject.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// from_chars takes a leading minus but no plus; "+-1" must still fail.
std::string_view withoutPlus(std::string_view text) {
    // A lone "+" is left in place and fails in the conversion, which takes no plus.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

template <class Number> std::optional<std::string> nonFiniteText(Number value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return std::nullopt;
}

template <class Number> std::string shortestText(Number value) {
    if (auto named = nonFiniteText(value)) {
        return *named;
    }
    char buffer[64];
    const auto result = floatchars::toChars(buffer, buffer + sizeof buffer, value);
    // The conversion writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

// The placeholder "{N}" starting at `open`: its number and the position after its "}", or
// none when the brace opens no placeholder.
struct Placeholder {
    int number;
    std::size_t end;
};
// For "{12}" at position 0 the number is 12 and the end is 4. The number must fill the braces
// entirely, so "{}", "{ 1}" and "{1x}" open no placeholder.
std::optional<Placeholder> placeholderAt(std::string_view format, std::size_t open) {
    const std::size_t close = format.find('}', open);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view inside = format.substr(open + 1, close - open - 1);
    int number = 0;
    const auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), number);
    if (inside.empty() || error != std::errc{} || end != inside.data() + inside.size()) {
        return std::nullopt;
    }
    return Placeholder{number, close + 1};
}

// A brace at the very end has no neighbour and counts as single.
bool doubledAt(std::string_view format, std::size_t i) {
    return i + 1 < format.size() && format[i + 1] == format[i];
}

} // namespace

DecimalInt32 readDecimalInt32(std::string_view text) {
    text = withoutPlus(trimmed(text));
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars still moves past all the digits, so the end tells the cases apart:
    // "99999999999" is out of range, while "99999999999x" is not decimal.
    if (error == std::errc::result_out_of_range && end == text.data() + text.size()) {
        return {0, DecimalError::OutOfRange};
    }
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return {0, DecimalError::NotDecimal};
    }
    return {value, DecimalError::None};
}

std::optional<std::int32_t> parseDecimalInt32(std::string_view text) {
    const DecimalInt32 read = readDecimalInt32(text);
    if (read.error != DecimalError::None) {
        return std::nullopt;
    }
    return read.value;
}

std::optional<float> parseDecimalFloat(std::string_view text) {
    text = withoutPlus(trimmed(text));
    float value = 0.0f;
    const auto [end, error] = floatchars::fromChars(text.data(), text.data() + text.size(), value);
    // The finite test is needed because conversions of this kind may accept words such as "inf"
    // and "nan".
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string shortestFloat(float value) {
    return shortestText(value);
}

std::string shortestDouble(double value) {
    return shortestText(value);
}

std::string formatFixed2(double value) {
    if (auto named = nonFiniteText(value)) {
        return *named;
    }
    // The largest double has 309 digits before the point.
    char buffer[std::numeric_limits<double>::max_exponent10 + 8];
    const auto result = floatchars::toCharsFixed(buffer, buffer + sizeof buffer, value, 2);
    return std::string(buffer, result.ptr);
}

std::string formatPercent2(double fraction) {
    // Scaling comes before rounding, so 0.125 gives "12.50%" and not a rounded 0.13 turned into
    // 13%.
    return formatFixed2(fraction * 100.0) + "%";
}

std::string formatComposite(std::string_view format, std::span<const std::string_view> args) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" as plain text and
        // "{{{0}}}" wraps the argument in braces.
        if ((c == '{' || c == '}') && doubledAt(format, i)) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            if (const auto placeholder = placeholderAt(format, i);
                placeholder && placeholder->number >= 0 &&
                static_cast<std::size_t>(placeholder->number) < args.size()) {
                // The argument is appended and the scan goes on after the placeholder, so braces
                // inside an argument are not interpreted.
                out += args[static_cast<std::size_t>(placeholder->number)];
                i = placeholder->end;
                continue;
            }
        }
        // A brace that matched nothing is copied alone and the text after it is scanned as usual,
        // so "{5}" with two arguments comes out unchanged.
        out += c;
        ++i;
    }
    return out;
}

// Repeats merge: "{0} of {1}, {0}" gives 0 and 1. A format without braces gives an empty set,
// which differs from none.
std::optional<std::set<int>> compositePlaceholders(std::string_view format) {
    std::set<int> found;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if ((c == '{' || c == '}') && doubledAt(format, i)) {
            i += 2;
            continue;
        }
        // A placeholder's own closing brace is skipped together with it, so a single one met here
        // is stray.
        if (c == '}') {
            return std::nullopt;
        }
        if (c == '{') {
            const auto placeholder = placeholderAt(format, i);
            if (!placeholder) {
                return std::nullopt;
            }
            found.insert(placeholder->number);
            i = placeholder->end;
            continue;
        }
        ++i;
    }
    return found;
}

} // namespace engine::text
