/*
 * Writes JSON text into a growing string and reads JSON text into slots supplied by the caller.
 * The append functions ask JsonBuffer for room, write characters straight into it and hand back
 * the new end; finish then cuts the string to what was written. Reading uses simdjson's on-demand
 * parser: Walk visits each value in text order and calls the matching operation of its Slot. The
 * operations for objects and arrays must push a frame on the reader, which the walk pops after the
 * contents. That stack of frames picks the slot of the next value and supplies the path named in
 * an error.
 */
#include "game/core/JsonConversion.h"

#include "engine/platform/FloatChars.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace VantyrGame::json_detail {
namespace {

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
        // Continuation bytes, 0xC0, 0xC1 and everything above 0xF4 cannot start a sequence.
        return 0;
    }
    // The length test has to come first, or a sequence cut short by the end of the text would be
    // read past it. The lead byte narrows the range of the second byte only; later ones take the
    // full 0x80 to 0xBF.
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

// True for bytes that can be copied into a JSON string as they are. Bytes from 0x80 up are left
// out because they must first be checked as UTF-8.
bool isPlain(unsigned char c) {
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

} // namespace

// Appends behind whatever the string already holds. The cursor and the end point into its storage,
// so resizing the string elsewhere before finish would leave them dangling.
JsonBuffer::JsonBuffer(std::string& out, std::size_t sizeHint) : out_(out) {
    const std::size_t used = out_.size();
    out_.resize(used + std::max<std::size_t>(sizeHint, 256));
    cursor_ = out_.data() + used;
    end_ = out_.data() + out_.size();
}

// At least doubles the string, so that many small appends do not each copy it: 256 bytes with 250
// used and 20 wanted become 512, while 2000 wanted give 2250. The used length is taken first
// because resize may move the storage.
void JsonBuffer::grow(std::size_t bytes) {
    const std::size_t used = static_cast<std::size_t>(cursor_ - out_.data());
    out_.resize(std::max(out_.size() * 2, used + bytes));
    cursor_ = out_.data() + used;
    end_ = out_.data() + out_.size();
}

// Drops the reserved tail that was never written. The cursor is null afterwards, so nothing may be
// appended any more.
void JsonBuffer::finish() {
    out_.resize(static_cast<std::size_t>(cursor_ - out_.data()));
    cursor_ = end_ = nullptr;
}

namespace {

// The shortest text that reads back as the same number; a whole number keeps a ".0" so that
// it reads as a JSON float, as a float field was written.
template <class Number> void appendShortest(JsonBuffer& out, Number value) {
    // JSON has no form for infinity or NaN; both are written as zero and read back as zero.
    if (!std::isfinite(value)) {
        out.put("0.0");
        return;
    }
    constexpr std::size_t kLongest = 32; // "-1.2345678901234567e-308" and room for ".0"
    char* const start = out.room(kLongest);
    // The limit is two short of the room asked for, so the ".0" below fits behind the longest
    // number.
    char* const end = engine::floatchars::toChars(start, start + kLongest - 2, value).ptr;
    // "3" has neither a point nor an exponent and becomes "3.0"; "0.5" and "1e+20" stay as they
    // are.
    if (std::find_if(start, end, [](char c) { return c == '.' || c == 'e'; }) == end) {
        end[0] = '.';
        end[1] = '0';
        out.advance(end + 2);
        return;
    }
    out.advance(end);
}

} // namespace

void appendFloat(JsonBuffer& out, float value) {
    appendShortest(out, value);
}

void appendDouble(JsonBuffer& out, double value) {
    appendShortest(out, value);
}

void appendInteger(JsonBuffer& out, std::int64_t value) {
    constexpr std::size_t kLongest = 20; // "-9223372036854775808"
    char* const start = out.room(kLongest);
    // Twenty characters hold even the lowest 64-bit value, so to_chars cannot run out of room and
    // its error code needs no check.
    out.advance(std::to_chars(start, start + kLongest, value).ptr);
}

// Writes the text as a quoted JSON string. Malformed UTF-8 is replaced rather than refused, so the
// output is valid UTF-8 whatever the input holds.
void appendString(JsonBuffer& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    // An escaped byte takes at most six; asking once spares a check per byte.
    char* at = out.room(text.size() * 6 + 2);
    *at++ = '"';
    for (std::size_t i = 0; i < text.size();) {
        // Most text needs no escape: copy such runs whole.
        std::size_t plain = i;
        while (plain < text.size() && isPlain(static_cast<unsigned char>(text[plain]))) {
            ++plain;
        }
        std::memcpy(at, text.data() + i, plain - i);
        at += plain - i;
        i = plain;
        if (i == text.size()) {
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8SequenceLength(text, i);
            // Just the one bad byte is replaced, three bytes out for one in and so within the six
            // reserved. The scan goes on at the next byte: 0xE2 followed by 'A' gives U+FFFD and
            // then 'A'.
            if (length == 0) {
                for (const char byte : {'\xEF', '\xBF', '\xBD'}) { // U+FFFD
                    *at++ = byte;
                }
                ++i;
            } else {
                std::memcpy(at, text.data() + i, length);
                at += length;
                i += length;
            }
            continue;
        }
        *at++ = '\\';
        switch (c) {
        case '"':
            *at++ = '"';
            break;
        case '\\':
            *at++ = '\\';
            break;
        case '\b':
            *at++ = 'b';
            break;
        case '\f':
            *at++ = 'f';
            break;
        case '\n':
            *at++ = 'n';
            break;
        case '\r':
            *at++ = 'r';
            break;
        case '\t':
            *at++ = 't';
            break;
        default: // the other control characters
            *at++ = 'u';
            *at++ = '0';
            *at++ = '0';
            *at++ = kHex[c >> 4];
            *at++ = kHex[c & 0x0F];
        }
        ++i;
    }
    *at++ = '"';
    out.advance(at);
}

float jsonNumberToFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Numbers up to half a step above the largest float still round to it ("3.4028235e+38").
    constexpr double kRoundsToMax = kMax + 0x1p103;
    // A value exactly half a step above the largest float would round away from it to infinity,
    // hence >= and not >.
    if (std::fabs(value) >= kRoundsToMax) {
        throw JsonConversionError("number out of the float range");
    }
    // Converting a double outside the float range is undefined behaviour, so values in this narrow
    // band are set to the limit by hand. "3.4028235e+38" lies just above the largest float and
    // ends up here.
    if (std::fabs(value) > kMax) {
        return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    }
    return static_cast<float>(value);
}

// Both bounds are inclusive.
std::int64_t checkedInteger(std::int64_t value, std::int64_t low, std::int64_t high) {
    if (value < low || value > high) {
        throw JsonConversionError("integer out of range");
    }
    return value;
}

// Compares as unsigned, because casting first would turn 9223372036854775808 into a negative
// number that passes the test. high must not be negative, or it would become a huge limit itself.
std::int64_t checkedInteger(std::uint64_t value, std::int64_t high) {
    if (value > static_cast<std::uint64_t>(high)) {
        throw JsonConversionError("integer out of range");
    }
    return static_cast<std::int64_t>(value);
}

namespace {

namespace od = simdjson::ondemand;

// Far deeper than any record tree, and shallow enough that the walk's stack stays small.
constexpr std::size_t kMaxDepth = 256;

// Errors in the JSON text itself carry no path, unlike those thrown by refuse.
[[noreturn]] void parseError(simdjson::error_code error) {
    throw JsonConversionError(std::string("parse error: ") + simdjson::error_message(error));
}

// Unwraps a simdjson result and turns its error code into an exception, so the walk can use the
// value without checking at each step.
template <class T, class Result> T take(Result&& result) {
    T value;
    if (const simdjson::error_code error = std::forward<Result>(result).get(value)) {
        parseError(error);
    }
    return value;
}

// Names the kind of the root value for its error message; deeper values pass their own wording to
// mismatch.
const char* kindName(od::json_type type) {
    switch (type) {
    case od::json_type::array:
        return "array";
    case od::json_type::object:
        return "object";
    case od::json_type::number:
        return "number";
    case od::json_type::string:
        return "text";
    case od::json_type::boolean:
        return "true or false";
    case od::json_type::null:
        return "null";
    }
    return "value";
}

} // namespace

// Walks the parsed text value by value, handing each to the slot it belongs to. Every
// value is read through, skipped members too, so a text the JSON grammar refuses is refused
// wherever it goes wrong.
struct RecordReader::Walk {
    RecordReader& reader;

    void value(od::value item, const Slot& slot, std::size_t depth) {
        // The root's members arrive with depth 1, so a value at depth 256 is still read and one at
        // 257 is refused. The check comes before any recursion and so bounds the stack.
        if (depth > kMaxDepth) {
            reader.refuse("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        // Asking for the type only peeks at the value, which can still be read afterwards.
        const od::json_type type = take<od::json_type>(item.type());
        // A slot without operations means that nothing wants this value.
        if (slot.ops == nullptr) {
            skip(item, type, depth);
            return;
        }
        const SlotOps& ops = *slot.ops;
        switch (type) {
        case od::json_type::object:
            // mismatch throws, so a missing operation is not called below.
            if (ops.onObject == nullptr) {
                mismatch(ops, "object");
            }
            // onObject must push one record frame, since members looks up its keys in the top
            // frame and the pop after it removes exactly one.
            ops.onObject(slot.target, reader);
            members(take<od::object>(item.get_object()), depth);
            reader.frames_.pop_back();
            return;
        case od::json_type::array:
            if (ops.onArray == nullptr) {
                mismatch(ops, "array");
            }
            // In the same way onArray must push one list frame, whose appender items calls for
            // each element.
            ops.onArray(slot.target, reader);
            items(take<od::array>(item.get_array()), depth);
            reader.frames_.pop_back();
            return;
        case od::json_type::number:
            number(item, ops, slot.target);
            return;
        case od::json_type::string:
            if (ops.onString == nullptr) {
                mismatch(ops, "text");
            }
            // The view points into the parser's buffer, which goes away when read returns, so the
            // operation must copy what it keeps.
            ops.onString(slot.target, take<std::string_view>(item.get_string()));
            return;
        case od::json_type::boolean:
            if (ops.onBool == nullptr) {
                mismatch(ops, "true or false");
            }
            ops.onBool(slot.target, take<bool>(item.get_bool()));
            return;
        case od::json_type::null:
            // The type is told from the first character alone. A misspelt literal is therefore
            // reported as a parse error before a real null is refused as a mismatch; no slot
            // accepts null.
            checkNull(item);
            mismatch(ops, "null");
        }
    }

    void members(od::object object, std::size_t depth) {
        for (auto member : object) {
            od::field field = take<od::field>(std::move(member));
            const std::string_view key = take<std::string_view>(field.unescaped_key());
            // The top frame is looked up again for each member, because nested values push frames
            // and may move the stored ones. For the same reason it is not used after the call to
            // value.
            Frame& frame = reader.frames_.back();
            const Slot slot = frame.finder(frame.target, key);
            // Set before the value is read, so an error inside it names this member.
            frame.member = slot.name;
            value(field.value(), slot, depth + 1);
        }
    }

    void items(od::array array, std::size_t depth) {
        for (auto element : array) {
            od::value item = take<od::value>(element);
            Frame& frame = reader.frames_.back();
            // Counted before the element is read: path prints the count less one, so the first
            // element is [0].
            ++frame.items;
            value(item, frame.appender(frame.target), depth + 1);
        }
    }

    // Integers keep their exact value; one beyond 64 bits is a plain number, as a float.
    void number(od::value item, const SlotOps& ops, void* target) {
        od::number read;
        // 9223372036854775807 arrives as signed, 9223372036854775808 as unsigned, and
        // 18446744073709551616 fails this read and is taken as a double. A malformed number fails
        // the second read too and is thrown from there.
        if (item.get_number().get(read) != simdjson::SUCCESS) {
            store(ops, ops.onFloat, target, take<double>(item.get_double()), "number");
            return;
        }
        switch (read.get_number_type()) {
        case od::number_type::signed_integer:
            store(ops, ops.onInteger, target, read.get_int64(), "integer");
            return;
        case od::number_type::unsigned_integer:
            store(ops, ops.onUnsigned, target, read.get_uint64(), "integer");
            return;
        case od::number_type::floating_point_number:
            store(ops, ops.onFloat, target, read.get_double(), "number");
            return;
        }
    }

    template <class V>
    void store(const SlotOps& ops, void (*to)(void*, V), void* target, V v, const char* kind) {
        if (to == nullptr) {
            mismatch(ops, kind);
        }
        // The operations do not know where in the text they are. Their conversion errors are
        // caught here and thrown again with the path in front, as in "units[2].level: integer out
        // of range".
        try {
            to(target, v);
        } catch (const JsonConversionError& e) {
            reader.refuse(e.what());
        }
    }

    [[noreturn]] void mismatch(const SlotOps& ops, const char* kind) {
        reader.refuse(std::string("expected ") + ops.expected + ", found " + kind);
    }

    static void checkNull(od::value item) {
        if (!take<bool>(item.is_null())) {
            parseError(simdjson::INCORRECT_TYPE);
        }
    }

    // A member no field takes: read through and dropped.
    void skip(od::value item, od::json_type type, std::size_t depth) {
        switch (type) {
        case od::json_type::object:
            for (auto member : take<od::object>(item.get_object())) {
                od::field field = take<od::field>(std::move(member));
                // The key is not needed, but unescaping it refuses a broken escape.
                take<std::string_view>(field.unescaped_key());
                value(field.value(), Slot{}, depth + 1);
            }
            return;
        case od::json_type::array:
            for (auto element : take<od::array>(item.get_array())) {
                value(take<od::value>(element), Slot{}, depth + 1);
            }
            return;
        case od::json_type::number:
            take<double>(item.get_double());
            return;
        case od::json_type::string:
            take<std::string_view>(item.get_string());
            return;
        case od::json_type::boolean:
            take<bool>(item.get_bool());
            return;
        case od::json_type::null:
            checkNull(item);
            return;
        }
    }
};

void RecordReader::read(const std::string& text, Slot root) {
    // The parser reads a few bytes past the end of the text, so it gets a padded copy.
    const simdjson::padded_string padded(text);
    // The padded text and the parser must both outlive the walk, which reads from them as it goes.
    od::parser parser;
    od::document document = take<od::document>(parser.iterate(padded));
    RecordReader reader;
    Walk walk{reader};
    const od::json_type type = take<od::json_type>(document.type());
    // root.ops must be set. No frame has been pushed yet, so the path in this message is
    // "document".
    if (type != od::json_type::object || root.ops->onObject == nullptr) {
        walk.mismatch(*root.ops, kindName(type));
    }
    root.ops->onObject(root.target, reader);
    walk.members(take<od::object>(document.get_object()), 0);
    reader.frames_.pop_back();
    // Anything after the root object but white space is not JSON.
    const char* after = nullptr;
    // Once every token is used up the location is an error. Success means that more follows, as in
    // "{} 1".
    if (document.current_location().get(after) == simdjson::SUCCESS) {
        parseError(simdjson::TRAILING_CONTENT);
    }
}

// A record frame has a null appender, which is how path tells it from a list.
void RecordReader::pushRecord(void* record, FieldFinder finder) {
    frames_.push_back(Frame{record, finder, nullptr});
}

void RecordReader::pushList(void* list, ItemAppender appender) {
    frames_.push_back(Frame{list, nullptr, appender});
}

// Joins the frames from the root down. A record at member "units", a list on its third item and a
// record at member "name" give "units[2].name". A record whose member is not set yet adds nothing.
std::string RecordReader::path() const {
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

void RecordReader::refuse(const std::string& problem) const {
    throw JsonConversionError(path() + ": " + problem);
}

} // namespace VantyrGame::json_detail
