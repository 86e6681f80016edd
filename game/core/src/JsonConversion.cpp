#include "game/core/JsonConversion.h"

#include <charconv>
#include <cmath>

namespace VantyrGame::json_detail {
namespace {

// A whole number keeps a ".0" so that it reads as a JSON float, as a float field was written.
void appendNumberText(std::string& out, const char* begin, const char* end) {
    out.append(begin, end);
    if (std::string_view(begin, static_cast<std::size_t>(end - begin)).find_first_of(".e") ==
        std::string_view::npos) {
        out += ".0";
    }
}

// The length of the UTF-8 sequence at text[i], or 0 when the bytes there are not UTF-8.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool isPlain(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

} // namespace

std::string JsonPath::text() const {
    if (parent == nullptr) {
        return "document";
    }
    std::string head = parent->parent == nullptr ? std::string() : parent->text();
    if (member != nullptr) {
        return head.empty() ? std::string(member) : head + "." + member;
    }
    return (head.empty() ? std::string("document") : head) + "[" + std::to_string(index) + "]";
}

void appendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "0.0";
        return;
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    appendNumberText(out, text, result.ptr);
}

void appendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "0.0";
        return;
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    appendNumberText(out, text, result.ptr);
}

void appendInteger(std::string& out, std::int64_t value) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    out.append(text, result.ptr);
}

void appendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        // Most text needs no escape: copy such runs whole.
        std::size_t plain = i;
        while (plain < text.size() && isPlain(static_cast<unsigned char>(text[plain]))) {
            ++plain;
        }
        out.append(text.substr(i, plain - i));
        i = plain;
        if (i == text.size()) {
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8SequenceLength(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0x0F];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

float jsonNumberToFloat(double value, const JsonPath& path) {
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw JsonConversionError(path.text() + ": number out of the float range");
    }
    return static_cast<float>(value);
}

std::int64_t checkedInteger(const Json& j, std::int64_t low, std::int64_t high, const JsonPath& path) {
    if (j.is_number_unsigned()) {
        const auto value = j.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(high)) {
            throw JsonConversionError(path.text() + ": integer out of range");
        }
        return static_cast<std::int64_t>(value);
    }
    if (!j.is_number_integer()) {
        wrongKind(path, "integer");
    }
    const auto value = j.get<std::int64_t>();
    if (value < low || value > high) {
        throw JsonConversionError(path.text() + ": integer out of range");
    }
    return value;
}

void wrongKind(const JsonPath& path, const char* expected) {
    throw JsonConversionError(path.text() + ": expected " + expected);
}

} // namespace VantyrGame::json_detail
