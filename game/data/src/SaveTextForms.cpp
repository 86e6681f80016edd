/*
 * Reads a saved truth value: white space is trimmed first, then the rest must match a whole word,
 * letter case aside. Text such as "1" gives no value, which leaves the fallback to the caller.
 */
#include "SaveTextForms.h"

#include <algorithm>
#include <cctype>

namespace VantyrGame::TextForms {
namespace {

std::string_view trimmed(std::string_view text) {
    // The cast is needed because isspace is undefined for negative char values.
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::optional<bool> parseBool(std::string_view text) {
    text = trimmed(text);
    const auto equalsIgnoringCase = [text](std::string_view word) {
        return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    };
    if (equalsIgnoringCase("true")) {
        return true;
    }
    if (equalsIgnoringCase("false")) {
        return false;
    }
    return std::nullopt;
}

} // namespace VantyrGame::TextForms
