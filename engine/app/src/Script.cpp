/*
 * Parses an input script, one command per line, into ScriptCommands that are ready to run.
 * parseScript looks the first word up in kOps, asks shapeOf what that operation takes, then eats
 * the line from the left: pattern, text or file name, numbers, finger. Whatever remains after that
 * is an error. A bad line adds one message and no command, and parsing goes on, so a single pass
 * reports the problems of all lines.
 */
#include "engine/app/Script.h"

#include "engine/platform/FloatChars.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

struct OpInfo {
    std::string_view name;
    ScriptOp op;
};

// Read both ways: parseScript goes from name to operation, scriptOpName from operation to name. An
// operation without a row here cannot be written in a script and prints as "?".
constexpr std::array kOps{
    OpInfo{"wait", ScriptOp::Wait},
    OpInfo{"frames", ScriptOp::Frames},
    OpInfo{"tap", ScriptOp::Tap},
    OpInfo{"tap-node", ScriptOp::TapNode},
    OpInfo{"press", ScriptOp::Press},
    OpInfo{"move", ScriptOp::Move},
    OpInfo{"release", ScriptOp::Release},
    OpInfo{"drag", ScriptOp::Drag},
    OpInfo{"pinch", ScriptOp::Pinch},
    OpInfo{"background", ScriptOp::Background},
    OpInfo{"foreground", ScriptOp::Foreground},
    OpInfo{"screenshot", ScriptOp::Screenshot},
    OpInfo{"dump", ScriptOp::Dump},
    OpInfo{"expect-node", ScriptOp::ExpectNode},
    OpInfo{"expect-no-node", ScriptOp::ExpectNoNode},
    OpInfo{"expect-text", ScriptOp::ExpectText},
    OpInfo{"wait-node", ScriptOp::WaitNode},
    OpInfo{"tap-gui", ScriptOp::TapGui},
    OpInfo{"expect-gui", ScriptOp::ExpectGui},
    OpInfo{"type", ScriptOp::Type},
    OpInfo{"mark", ScriptOp::Mark},
    OpInfo{"quit", ScriptOp::Quit},
};

// A fixed set, independent of the locale. It includes '\r', so lines of a file with CRLF endings
// lose it in trim.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Splits off the first whitespace-separated word; `rest` keeps what follows, trimmed.
std::string_view nextWord(std::string_view& rest) {
    // "tap 10 20" gives "tap" and leaves "10 20". When nothing is left the word is empty, which
    // the callers report as a missing part.
    rest = trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && !isSpace(rest[end])) {
        ++end;
    }
    std::string_view word = rest.substr(0, end);
    rest = trim(rest.substr(end));
    return word;
}

std::optional<double> number(std::string_view word) {
    double value = 0;
    auto [ptr, ec] = floatchars::fromChars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "12px" is no number. Infinity and NaN are refused because
    // the comparisons in rangeProblem would let NaN through.
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The range a number may take, by what it stands for. Every bound is far beyond what a
// script needs and small enough that no conversion to the runner's int, long or float can
// overflow.
struct Range {
    // Both bounds are themselves allowed.
    double low;
    double high;
    bool whole;
};
constexpr Range kCoordinate{-1e6, 1e6, false};
constexpr Range kDistance{0, 1e6, false};
constexpr Range kSeconds{0, 86400, false};
// The upper bound is the largest 32-bit signed value, so the count fits a long even where long has
// 32 bits.
constexpr Range kFrameCount{0, 2147483647, true};

// What each operation takes after its name.
struct Shape {
    // parseScript takes exactly this many numbers and checks each against the range at the same
    // position.
    std::vector<Range> numbers; ///< required numbers, in order
    bool optionalFinger = false;
    bool pattern = false;
    bool argument = false;     ///< one word (a file)
    bool restText = false;     ///< the rest of the line
    bool textRequired = false; ///< the rest of the line must not be empty
};

// The order of the ranges is the order in which ScriptRunner::execute indexes the numbers; change
// both together.
Shape shapeOf(ScriptOp op) {
    Shape s;
    switch (op) {
    case ScriptOp::Wait:
        s.numbers = {kSeconds};
        break;
    case ScriptOp::Frames:
        s.numbers = {kFrameCount};
        break;
    case ScriptOp::Tap:
        s.numbers = {kCoordinate, kCoordinate};
        break;
    case ScriptOp::Press:
    case ScriptOp::Move:
    case ScriptOp::Release:
        s.numbers = {kCoordinate, kCoordinate};
        s.optionalFinger = true;
        break;
    case ScriptOp::Drag:
        // Start x and y, end x and y, then the duration.
        s.numbers = {kCoordinate, kCoordinate, kCoordinate, kCoordinate, kSeconds};
        break;
    case ScriptOp::Pinch:
        // Centre x and y, the distance between the fingers at the start and at the end, then the
        // duration.
        s.numbers = {kCoordinate, kCoordinate, kDistance, kDistance, kSeconds};
        break;
    case ScriptOp::TapNode:
    case ScriptOp::ExpectNode:
    case ScriptOp::ExpectNoNode:
    case ScriptOp::WaitNode:
        s.pattern = true;
        break;
    case ScriptOp::ExpectText:
        // textRequired stays false: a line that ends after the pattern expects an empty text.
        s.pattern = true;
        s.restText = true;
        break;
    case ScriptOp::TapGui:
    case ScriptOp::ExpectGui:
    case ScriptOp::Type:
    case ScriptOp::Mark:
        s.restText = true;
        s.textRequired = true;
        break;
    case ScriptOp::Screenshot:
    case ScriptOp::Dump:
        s.argument = true;
        break;
    case ScriptOp::Background:
    case ScriptOp::Foreground:
    case ScriptOp::Quit:
        break;
    }
    return s;
}

std::string boundText(double value) {
    std::string text = std::to_string(value);
    // to_string writes six decimals: 1000000 comes as "1000000.000000", is cut to "1000000." and
    // then loses the point. The point also shields the zeros of the whole part from the erase.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// The problem with a number for its range, empty when it fits.
std::string rangeProblem(std::string_view word, double value, const Range& range) {
    // The most specific complaint comes first: "frames -1.5" is told about the sign, "frames 1.5"
    // about the fraction, and only then does the message with both bounds apply.
    if (range.low >= 0 && value < 0) {
        return "'" + std::string(word) + "' must not be negative";
    }
    if (range.whole && value != std::floor(value)) {
        return "'" + std::string(word) + "' must be a whole number";
    }
    if (value < range.low || value > range.high) {
        return "'" + std::string(word) + "' is out of range (" + boundText(range.low) + " to " +
               boundText(range.high) + ")";
    }
    return {};
}

} // namespace

std::string_view scriptOpName(ScriptOp op) {
    for (const auto& info : kOps) {
        if (info.op == op) {
            return info.name;
        }
    }
    return "?";
}

ScriptParse parseScript(std::string_view text, const std::string& source) {
    ScriptParse parse;
    int lineNumber = 0;
    std::size_t pos = 0;
    // `<=` with pos = end + 1 ends the loop after the last line, with or without a final newline.
    // For "a\nb" pos goes 0, 2, 4 and stops, as 4 exceeds the size 3.
    while (pos <= text.size()) {
        std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers agree with the file.
        ++lineNumber;
        // Only a '#' at the start makes a comment; further on it belongs to the command, as in a
        // node pattern's "#2" index.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Only records the message; the caller must still leave the line, by `continue` or through
        // `bad`.
        auto fail = [&](const std::string& problem) {
            parse.errors.push_back(source + ":" + std::to_string(lineNumber) + ": " + problem);
        };

        std::string_view rest = line;
        std::string_view name = nextWord(rest);
        const OpInfo* info = nullptr;
        for (const auto& candidate : kOps) {
            if (candidate.name == name) {
                info = &candidate;
            }
        }
        if (!info) {
            fail("unknown command '" + std::string(name) + "'");
            continue;
        }
        ScriptCommand command;
        command.op = info->op;
        command.line = lineNumber;
        command.source = std::string(line);
        Shape shape = shapeOf(info->op);
        bool bad = false;

        if (shape.pattern) {
            // Only an empty pattern is caught here. A malformed one shows up when ScriptRunner
            // executes the command.
            command.pattern = std::string(nextWord(rest));
            if (command.pattern.empty()) {
                fail(std::string(name) + " needs a node pattern");
                continue;
            }
        }
        if (shape.restText) {
            // nextWord has trimmed `rest`, so outer spaces are gone and inner ones kept. Emptying
            // it keeps the leftover check below from firing.
            command.argument = std::string(rest);
            rest = {};
            if (shape.textRequired && command.argument.empty()) {
                fail(std::string(name) + (info->op == ScriptOp::Type || info->op == ScriptOp::Mark
                                              ? " needs a text"
                                              : " needs an item label"));
                continue;
            }
        }
        if (shape.argument) {
            command.argument = std::string(nextWord(rest));
            if (command.argument.empty()) {
                fail(std::string(name) + " needs a file name");
                continue;
            }
        }
        const std::size_t wanted = shape.numbers.size();
        // Stops at the first bad number. "tap 10" reads 10, then gets an empty word and reports
        // "missing number (expects 2 numbers)".
        for (std::size_t i = 0; i < wanted && !bad; ++i) {
            std::string_view word = nextWord(rest);
            auto value = number(word);
            if (!value) {
                fail(std::string(name) + ": " +
                     (word.empty() ? "missing number" : "'" + std::string(word) + "' is not a number") +
                     " (expects " + std::to_string(wanted) + " numbers)");
                bad = true;
            } else if (std::string problem = rangeProblem(word, *value, shape.numbers[i]); !problem.empty()) {
                fail(std::string(name) + ": " + problem);
                bad = true;
            } else {
                command.numbers.push_back(*value);
            }
        }
        if (bad) {
            continue;
        }
        // Without this word command.finger keeps its default.
        if (shape.optionalFinger && !rest.empty()) {
            std::string_view word = nextWord(rest);
            auto value = number(word);
            if (!value || *value < 0 || *value != std::floor(*value) || *value > 9) {
                fail(std::string(name) + ": finger '" + std::string(word) + "' must be a whole number 0..9");
                continue;
            }
            command.finger = static_cast<int>(*value);
        }
        // Catches extra words, such as the 3 in "tap 1 2 3", and anything after a command that
        // takes nothing.
        if (!rest.empty()) {
            fail(std::string(name) + ": unexpected '" + std::string(rest) + "'");
            continue;
        }
        parse.commands.push_back(std::move(command));
    }
    return parse;
}

} // namespace engine
