/*
 * Turns floats and doubles into text and back through the C library's snprintf, strtof and strtod,
 * reporting in the result types of <charconv>. For the shortest form a non-zero value is reduced
 * to a sign, digits and an exponent, laid out in fixed and in scientific notation, and the better
 * text is copied out. Reading measures the prefix that counts as a number first, then converts
 * just that prefix. Both writers end in the same bounds-checked copy.
 */
#include "engine/platform/FloatChars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::floatchars {
namespace {

// All or nothing: a text that does not fit leaves the buffer untouched. No terminating null is
// written, so the caller must use the returned pointer as the end.
std::to_chars_result put(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

// The fewest significant digits that read back as the value, and its decimal exponent:
// `digits` "15", `exponent` -2 stand for 1.5e-2.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

template <class Number> Number readBack(const char* text) {
    // A float must be read as a float: "0.1" gives 0.1f back through strtof, but through strtod it
    // differs from the widened 0.1f and would cost more digits.
    if constexpr (sizeof(Number) == sizeof(float)) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

template <class Number> Decimal shortestDecimal(Number value) {
    // 9 digits identify any float and 17 any double, so the loop below need not test that last
    // precision.
    constexpr int kMostDigits = sizeof(Number) == sizeof(float) ? 9 : 17;
    char buffer[64];
    int precision = 1;
    for (; precision < kMostDigits; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        if (readBack<Number>(buffer) == value) {
            break;
        }
    }
    // Needed when the loop ran out: the buffer then still holds the text with one digit fewer,
    // which did not read back.
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
    Decimal decimal;
    const char* at = buffer;
    if (*at == '-') {
        decimal.negative = true;
        ++at;
    }
    // Relies on a finite value, whose %e text contains an 'e'.
    for (; *at != 'e'; ++at) {
        if (*at != '.') {
            decimal.digits.push_back(*at);
        }
    }
    decimal.exponent = std::atoi(at + 1);
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    return decimal;
}

// Both notations of the digits; the shorter is the shortest text (fixed on a tie), as
// std::to_chars chooses. A whole number in fixed notation is written with all its digits, as
// its exact value (so 1e19-sized values end in their real digits, not in zeros).
std::string shortestText(const Decimal& d, double value) {
    const int count = static_cast<int>(d.digits.size());
    std::string scientific = d.digits.substr(0, 1);
    if (count > 1) {
        scientific += '.';
        scientific += d.digits.substr(1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    scientific += exponent;

    std::string fixed;
    // Digits "15" with exponent -2 give "0." + one zero + "15" = "0.015", shorter than "1.5e-02".
    // Digits "125" with exponent 1 take the last branch and give "12.5".
    if (d.exponent < 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    } else if (d.exponent + 1 >= count) {
        // The largest double has 309 digits before the point, so 400 characters suffice.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        fixed = whole;
    } else {
        fixed = d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + "." +
                d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
    }
    const std::string& best = fixed.size() <= scientific.size() ? fixed : scientific;
    return d.negative ? "-" + best : best;
}

template <class Number> std::to_chars_result shortest(char* first, char* last, Number value) {
    // Equality holds for both zeros, so the sign bit tells them apart.
    if (value == 0) {
        return put(first, last, std::signbit(value) ? "-0" : "0");
    }
    return put(first, last, shortestText(shortestDecimal(value), static_cast<double>(value)));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the longest prefix in decimal or exponent form (or "inf", "infinity", "nan"),
// as from_chars reads it; 0 when there is none.
std::size_t numberLength(const char* first, const char* last) {
    const char* at = first;
    if (at != last && *at == '-') {
        ++at;
    }
    const auto word = [&](const char* name) {
        const std::size_t n = std::strlen(name);
        if (static_cast<std::size_t>(last - at) < n) {
            return false;
        }
        for (std::size_t i = 0; i < n; ++i) {
            // Setting bit 0x20 lowers ASCII capitals, so "INF" matches too.
            if ((at[i] | 0x20) != name[i]) {
                return false;
            }
        }
        return true;
    };
    // The longer word goes first, or "infinity" would end after "inf".
    if (word("infinity")) {
        return static_cast<std::size_t>(at + 8 - first);
    }
    if (word("inf") || word("nan")) {
        return static_cast<std::size_t>(at + 3 - first);
    }
    bool digits = false;
    while (at != last && isDigit(*at)) {
        ++at;
        digits = true;
    }
    if (at != last && *at == '.') {
        ++at;
        while (at != last && isDigit(*at)) {
            ++at;
            digits = true;
        }
    }
    if (!digits) {
        return 0;
    }
    if (at != last && (*at == 'e' || *at == 'E')) {
        // The exponent is taken only if a digit follows: "1e+" has length 1, "2.5e3x" has length
        // 5.
        const char* exponent = at + 1;
        if (exponent != last && (*exponent == '+' || *exponent == '-')) {
            ++exponent;
        }
        if (exponent != last && isDigit(*exponent)) {
            while (exponent != last && isDigit(*exponent)) {
                ++exponent;
            }
            at = exponent;
        }
    }
    return static_cast<std::size_t>(at - first);
}

template <class Number> std::from_chars_result parse(const char* first, const char* last, Number& value) {
    const std::size_t length = numberLength(first, last);
    if (length == 0) {
        return {first, std::errc::invalid_argument};
    }
    // The copy ends the text where numberLength stopped: from "0x1" strtod sees only "0", not a
    // hex number.
    const std::string text(first, length);
    // The conversion sets errno on a range error but does not clear an older one.
    errno = 0;
    Number read{};
    if constexpr (sizeof(Number) == sizeof(float)) {
        read = std::strtof(text.c_str(), nullptr);
    } else {
        read = std::strtod(text.c_str(), nullptr);
    }
    if (errno == ERANGE) {
        return {first + length, std::errc::result_out_of_range};
    }
    value = read;
    return {first + length, std::errc{}};
}

} // namespace

std::to_chars_result shortestPortable(char* first, char* last, double value) {
    return shortest(first, last, value);
}

std::to_chars_result shortestPortable(char* first, char* last, float value) {
    return shortest(first, last, value);
}

std::to_chars_result fixedPortable(char* first, char* last, double value, int decimals) {
    // The first call only measures; the extra byte holds snprintf's terminator and is dropped
    // afterwards.
    const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    text.pop_back();
    return put(first, last, text);
}

std::from_chars_result parsePortable(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

std::from_chars_result parsePortable(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}

} // namespace engine::floatchars
