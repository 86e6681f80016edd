#include "game/core/JsonConversion.h"

#include "engine/platform/TextFormat.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace VantyrGame::json_detail {
namespace {

// A whole number keeps a ".0" so that it reads as a JSON float, as a float field was written.
void appendNumberText(std::string& out, std::string_view number) {
    out += number;
    if (number.find_first_of(".e") == std::string_view::npos) {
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

void appendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        out += "0.0";
        return;
    }
    const std::string text = engine::text::shortestFloat(value);
    appendNumberText(out, text);
}

void appendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "0.0";
        return;
    }
    const std::string text = engine::text::shortestDouble(value);
    appendNumberText(out, text);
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

float jsonNumberToFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Numbers up to half a step above the largest float still round to it ("3.4028235e+38").
    constexpr double kRoundsToMax = kMax + 0x1p103;
    if (std::fabs(value) >= kRoundsToMax) {
        throw JsonConversionError("number out of the float range");
    }
    if (std::fabs(value) > kMax) {
        return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    }
    return static_cast<float>(value);
}

std::int64_t checkedInteger(std::int64_t value, std::int64_t low, std::int64_t high) {
    if (value < low || value > high) {
        throw JsonConversionError("integer out of range");
    }
    return value;
}

std::int64_t checkedInteger(std::uint64_t value, std::int64_t high) {
    if (value > static_cast<std::uint64_t>(high)) {
        throw JsonConversionError("integer out of range");
    }
    return static_cast<std::int64_t>(value);
}

// The JSON library's event parser drives the reader; no document tree is built.
struct SaxReader::Events : nlohmann::json_sax<nlohmann::json> {
    SaxReader& reader;
    explicit Events(SaxReader& r) : reader(r) {}

    template <class Store> bool value(const char* kind, Store store) {
        if (reader.skipDepth_ != 0) {
            return true;
        }
        const Slot slot = reader.nextSlot();
        if (slot.ops == nullptr) {
            return true;
        }
        if (!store(*slot.ops, slot.target)) {
            reader.refuse(std::string("expected ") + slot.ops->expected + ", found " + kind);
        }
        return true;
    }

    bool null() override {
        return value("null", [](const SlotOps&, void*) { return false; });
    }
    bool boolean(bool v) override {
        return value("true or false",
                     [v](const SlotOps& ops, void* t) { return ops.onBool && (ops.onBool(t, v), true); });
    }
    bool number_integer(number_integer_t v) override {
        return value("integer",
                     [this, v](const SlotOps& ops, void* t) { return guarded(ops.onInteger, t, v); });
    }
    bool number_unsigned(number_unsigned_t v) override {
        return value("integer",
                     [this, v](const SlotOps& ops, void* t) { return guarded(ops.onUnsigned, t, v); });
    }
    bool number_float(number_float_t v, const string_t&) override {
        return value("number", [this, v](const SlotOps& ops, void* t) { return guarded(ops.onFloat, t, v); });
    }
    bool string(string_t& v) override {
        return value(
            "text", [&v](const SlotOps& ops, void* t) { return ops.onString && (ops.onString(t, v), true); });
    }
    bool binary(binary_t&) override {
        return value("binary", [](const SlotOps&, void*) { return false; });
    }
    bool start_object(std::size_t) override {
        return container("object", [this](const SlotOps& ops, void* t) {
            return ops.onObject && (ops.onObject(t, reader), true);
        });
    }
    bool start_array(std::size_t) override {
        return container("array", [this](const SlotOps& ops, void* t) {
            return ops.onArray && (ops.onArray(t, reader), true);
        });
    }
    bool key(string_t& k) override {
        if (reader.skipDepth_ == 0) {
            Frame& frame = reader.frames_.back();
            frame.pending = frame.finder(frame.target, k);
            frame.member = frame.pending.name;
        }
        return true;
    }
    bool end_object() override { return end(); }
    bool end_array() override { return end(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        throw JsonConversionError(e.what());
    }

private:
    template <class V> bool guarded(void (*store)(void*, V), void* target, V v) {
        if (store == nullptr) {
            return false;
        }
        try {
            store(target, v);
        } catch (const JsonConversionError& e) {
            reader.refuse(e.what());
        }
        return true;
    }

    template <class Open> bool container(const char* kind, Open open) {
        if (reader.skipDepth_ != 0) {
            ++reader.skipDepth_;
            return true;
        }
        const Slot slot = reader.nextSlot();
        if (slot.ops == nullptr) {
            reader.skipDepth_ = 1; // a member no field takes: skip it whole
            return true;
        }
        if (!open(*slot.ops, slot.target)) {
            reader.refuse(std::string("expected ") + slot.ops->expected + ", found " + kind);
        }
        return true;
    }

    bool end() {
        if (reader.skipDepth_ != 0) {
            --reader.skipDepth_;
        } else {
            reader.frames_.pop_back();
        }
        return true;
    }
};

void SaxReader::read(const std::string& text, Slot root) {
    SaxReader reader(root);
    Events events(reader);
    nlohmann::json::sax_parse(text, &events);
}

void SaxReader::pushRecord(void* record, FieldFinder finder) {
    frames_.push_back(Frame{record, finder, nullptr, {}});
}

void SaxReader::pushList(void* list, ItemAppender appender) {
    frames_.push_back(Frame{list, nullptr, appender, {}});
}

Slot SaxReader::nextSlot() {
    if (frames_.empty()) {
        rootTaken_ = true;
        return root_;
    }
    Frame& frame = frames_.back();
    if (frame.appender != nullptr) {
        ++frame.items;
        return frame.appender(frame.target);
    }
    const Slot slot = frame.pending;
    frame.pending = Slot{};
    return slot;
}

std::string SaxReader::path() const {
    std::string text;
    for (const Frame& frame : frames_) {
        if (frame.appender != nullptr) {
            text += "[" + std::to_string(frame.items - 1) + "]";
        } else if (frame.member != nullptr) {
            text += (text.empty() ? "" : ".") + std::string(frame.member);
        }
    }
    return text.empty() ? "document" : text;
}

void SaxReader::refuse(const std::string& problem) const {
    throw JsonConversionError(path() + ": " + problem);
}

} // namespace VantyrGame::json_detail
