/*
 * Turns integers into text, with fullwidth commas from 1000 up, and reverses text by UTF-8
 * sequence, logging each reversed result.
 */
#include "game/core/NumberConverter.h"

#include "engine/platform/Log.h"

#include <vector>

namespace VantyrGame {

std::string NumberConverter::GetNum(int number) {
    std::string digits = std::to_string(number);
    // Negative numbers return here as well, however large, so there is no sign to handle below.
    if (number < 1000) {
        return digits;
    }
    static constexpr const char* kSeparator = "\xEF\xBC\x8C"; // U+FF0C FULLWIDTH COMMA
    std::string out;
    const std::size_t lead = digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i - lead) % 3 == 0) {
            out += kSeparator;
        }
        out += digits[i];
    }
    return out;
}

std::string NumberConverter::Reverse(const std::string& ReverseString) {
    // Reverse whole UTF-8 sequences so multi-byte characters survive.
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < ReverseString.size();) {
        // The lead byte alone gives the length; a stray continuation byte counts as a character of
        // its own.
        std::size_t len = 1;
        const auto lead = static_cast<unsigned char>(ReverseString[i]);
        if (lead >= 0xF0) {
            len = 4;
        } else if (lead >= 0xE0) {
            len = 3;
        } else if (lead >= 0xC0) {
            len = 2;
        }
        // substr stops at the end of the string, so a sequence cut short there is taken with the
        // bytes that are left.
        chars.push_back(ReverseString.substr(i, len));
        i += len;
    }
    std::string out;
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) {
        out += *it;
    }
    engine::log::info(out);
    return out;
}

} // namespace VantyrGame
