/*
 * Turns configuration text into an int by trimming it and then requiring the whole remainder to be
 * one number.
 */
#include "DecimalText.h"

#include <cctype>
#include <charconv>

namespace VantyrGame::config_detail {

int DecimalOrZero(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    // std::from_chars accepts a minus sign but not a plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" stops early and "3000000000" overflows, so both give 0.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return 0;
    }
    return value;
}

} // namespace VantyrGame::config_detail
