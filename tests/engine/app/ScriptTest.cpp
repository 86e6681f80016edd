/*
 * Checks the script reader and the node patterns by themselves, without starting the game. Script
 * text goes through engine::parseScript, which returns the commands it could read together with
 * the errors of all lines it could not. Patterns go through NodePattern::parse, which gives an
 * empty optional for a malformed one, and then matchesPath, which takes a path as a list of node
 * names. Most cases are table rows fed to one parameterised test per kind of input, so a new rule
 * usually needs just a new row.
 */
#include "engine/app/Script.h"
#include "engine/app/NodePattern.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

// One script line and the command it must become; arguments that a command does not use are
// expected empty or zero.
struct GoodLine {
    const char* text;
    engine::ScriptOp op;
    std::vector<double> numbers;
    // 0 when the line names no finger. In "move 1 2 3" the third number goes here and not into
    // `numbers`.
    int finger;
    const char* pattern;
    const char* argument;
};

void PrintTo(const GoodLine& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ScriptLineTest : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptLineTest, ReadsTheCommandAndItsArguments) {
    const GoodLine& c = GetParam();
    auto parse = engine::parseScript(c.text, "t.script");
    // The message is evaluated on failure alone, when there is at least one error for front() to
    // return.
    ASSERT_TRUE(parse.ok()) << parse.errors.front();
    ASSERT_EQ(parse.commands.size(), 1u);
    const auto& command = parse.commands.front();
    EXPECT_EQ(command.op, c.op);
    // Compared exactly, without tolerance: the parser must arrive at the same doubles as the
    // compiler does for the literals.
    EXPECT_EQ(command.numbers, c.numbers);
    EXPECT_EQ(command.finger, c.finger);
    EXPECT_EQ(command.pattern, c.pattern);
    EXPECT_EQ(command.argument, c.argument);
}

using Op = engine::ScriptOp;
// Blanks around a line and a carriage return at its end are dropped. Text arguments are kept as
// written, so "12 ab" after `type` is not read as a number. A missing text is valid for
// expect-text, which then expects an empty one.
INSTANTIATE_TEST_SUITE_P(
    Script, ScriptLineTest,
    ::testing::Values(GoodLine{"wait 0.5", Op::Wait, {0.5}, 0, "", ""},
                      GoodLine{"frames 3", Op::Frames, {3}, 0, "", ""},
                      GoodLine{"  tap 10 20.5  ", Op::Tap, {10, 20.5}, 0, "", ""},
                      GoodLine{"tap-node **/btn_Start#1", Op::TapNode, {}, 0, "**/btn_Start#1", ""},
                      GoodLine{"press 1 2", Op::Press, {1, 2}, 0, "", ""},
                      GoodLine{"move 1 2 3", Op::Move, {1, 2}, 3, "", ""},
                      GoodLine{"release -5 2 1", Op::Release, {-5, 2}, 1, "", ""},
                      GoodLine{"drag 1 2 3 4 0.25", Op::Drag, {1, 2, 3, 4, 0.25}, 0, "", ""},
                      GoodLine{"pinch 540 960 200 400 1", Op::Pinch, {540, 960, 200, 400, 1}, 0, "", ""},
                      GoodLine{"background", Op::Background, {}, 0, "", ""},
                      GoodLine{"foreground", Op::Foreground, {}, 0, "", ""},
                      GoodLine{"screenshot out/a.png", Op::Screenshot, {}, 0, "", "out/a.png"},
                      GoodLine{"dump out/a.json", Op::Dump, {}, 0, "", "out/a.json"},
                      GoodLine{"expect-node A/*/B", Op::ExpectNode, {}, 0, "A/*/B", ""},
                      GoodLine{"expect-no-node A/**/C", Op::ExpectNoNode, {}, 0, "A/**/C", ""},
                      // The text is the rest of the line, inner spaces and '#' included.
                      GoodLine{"expect-text **/txt_Level Level  3 # of 5",
                               Op::ExpectText,
                               {},
                               0,
                               "**/txt_Level",
                               "Level  3 # of 5"},
                      GoodLine{"expect-text **/txt_Empty", Op::ExpectText, {}, 0, "**/txt_Empty", ""},
                      // Overlay items are named by their labels, spaces and all.
                      GoodLine{"tap-gui Cheat Window", Op::TapGui, {}, 0, "", "Cheat Window"},
                      GoodLine{"expect-gui 开启关卡", Op::ExpectGui, {}, 0, "", "开启关卡"},
                      GoodLine{"type 12 ab", Op::Type, {}, 0, "", "12 ab"},
                      GoodLine{"mark home page  up", Op::Mark, {}, 0, "", "home page  up"},
                      GoodLine{"quit\r", Op::Quit, {}, 0, "", ""}));

struct BadLine {
    const char* text;
    // A part of the error message, without file name and line.
    const char* problem;
};

void PrintTo(const BadLine& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ScriptErrorTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrorTest, NamesTheLineAndTheProblem) {
    // Three valid lines go first, the header, a blank one and a command, so the bad line is number
    // 4 and the numbering is tested as well.
    std::string text = std::string("# header\n\nframes 1\n") + GetParam().text + "\n";
    auto parse = engine::parseScript(text, "t.script");
    // Exactly one: a bad line is reported once, and the lines before it add nothing.
    ASSERT_EQ(parse.errors.size(), 1u);
    EXPECT_NE(parse.errors.front().find("t.script:4: "), std::string::npos) << parse.errors.front();
    EXPECT_NE(parse.errors.front().find(GetParam().problem), std::string::npos) << parse.errors.front();
}

// tap takes no finger, so its third number is unexpected, while press reads it as a finger and
// refuses 12. `type`, `mark` and the gui commands need their argument, unlike expect-text.
// 2147483648 is one more than an int holds.
INSTANTIATE_TEST_SUITE_P(
    Script, ScriptErrorTest,
    ::testing::Values(BadLine{"hop", "unknown command 'hop'"}, BadLine{"tap 1", "missing number"},
                      BadLine{"tap 1 x", "'x' is not a number"}, BadLine{"tap 1 2 3", "unexpected '3'"},
                      BadLine{"wait -1", "must not be negative"},
                      BadLine{"wait nan", "'nan' is not a number"}, BadLine{"frames 1.5", "whole number"},
                      BadLine{"press 1 2 12", "finger '12'"}, BadLine{"drag 1 2 3 4", "missing number"},
                      BadLine{"pinch 1 2 -3 4 1", "must not be negative"},
                      BadLine{"tap-node", "needs a node pattern"}, BadLine{"screenshot", "needs a file name"},
                      BadLine{"tap-gui", "needs an item label"},
                      BadLine{"expect-gui ", "needs an item label"}, BadLine{"type", "needs a text"},
                      BadLine{"mark", "needs a text"}, BadLine{"quit now", "unexpected 'now'"},
                      // Counts and sizes beyond their types are refused, never wrapped or clamped.
                      BadLine{"frames 2147483648", "out of range"}, BadLine{"frames 1e30", "out of range"},
                      BadLine{"tap 1e30 5", "out of range"}, BadLine{"wait 1e12", "out of range"},
                      BadLine{"drag 0 0 9 9 1e300", "out of range"},
                      BadLine{"pinch 1 2 1e40 4 1", "out of range"}, BadLine{"move 1 -1e7", "out of range"}));

TEST(ScriptTest, CollectsEveryErrorAndSkipsBlankAndCommentLines) {
    auto parse = engine::parseScript("  # only a comment\n\n\t\nbad\nframes x\nquit", "s");
    EXPECT_EQ(parse.errors.size(), 2u);
    ASSERT_EQ(parse.commands.size(), 1u);
    EXPECT_EQ(parse.commands.front().line, 6);
}

struct PatternCase {
    const char* pattern;
    // Views of string literals, which outlive the tests; a row built from temporary strings would
    // leave them dangling.
    std::vector<std::string_view> path;
    bool matches;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << '"' << c.pattern << "\" on ";
    // Joins the names with slashes, so A, B prints as A/B.
    for (size_t i = 0; i < c.path.size(); ++i) {
        *os << (i ? "/" : "") << c.path[i];
    }
}

class PatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, MatchesNodePaths) {
    auto pattern = engine::NodePattern::parse(GetParam().pattern);
    ASSERT_TRUE(pattern.has_value());
    EXPECT_EQ(pattern->matchesPath(GetParam().path), GetParam().matches) << GetParam().pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Pattern, PatternTest,
    ::testing::Values(PatternCase{"A/B", {"A", "B"}, true}, PatternCase{"A/B", {"A", "B", "C"}, false},
                      PatternCase{"A/B", {"X", "A", "B"}, false}, PatternCase{"A/*/C", {"A", "B", "C"}, true},
                      PatternCase{"A/*/C", {"A", "C"}, false},
                      PatternCase{"A/*/C", {"A", "B", "B", "C"}, false}, PatternCase{"**/C", {"C"}, true},
                      PatternCase{"**/C", {"A", "B", "C"}, true}, PatternCase{"A/**/C", {"A", "C"}, true},
                      PatternCase{"A/**/C", {"A", "x", "y", "C"}, true}, PatternCase{"A/**", {"A"}, true},
                      PatternCase{"**", {"A", "B"}, true},
                      PatternCase{"**/Clicker_*", {"Area", "Clicker_12"}, true},
                      PatternCase{"**/Clicker_*", {"Area", "Clicker"}, false},
                      PatternCase{"**/*_Up/img", {"W", "pic_Up", "img"}, true},
                      PatternCase{"a*b*c", {"aXXbYYc"}, true}, PatternCase{"a*b*c", {"aXXbYY"}, false},
                      PatternCase{"**/B#2", {"A", "B"}, true}, PatternCase{"**/**/B", {"B"}, true},
                      PatternCase{"A/**/**/B", {"A", "x", "B"}, true},
                      PatternCase{"**/*/**/B", {"B"}, false}));

// Many "**" over a long path that does not match: tried by backtracking this takes longer
// than the test's time limit; carried as a set of states it takes a moment.
TEST(PatternTest, ManyAnyLevelSegmentsMatchWithoutBacktracking) {
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text += "**/";
    }
    auto pattern = engine::NodePattern::parse(text + "Nowhere");
    ASSERT_TRUE(pattern.has_value());
    // Owns the names that `path` views, so it has to live as long as the path.
    std::vector<std::string> names(40, "node");
    std::vector<std::string_view> path(names.begin(), names.end());
    EXPECT_FALSE(pattern->matchesPath(path));
    // With its last name changed the same path matches, so the refusal above came from the name
    // and not from a limit on length or segments.
    path.back() = "Nowhere";
    EXPECT_TRUE(pattern->matchesPath(path));
}

TEST(PatternTest, ReadsTheMatchIndexAndRefusesEmptySegments) {
    auto indexed = engine::NodePattern::parse("**/Clicker_*#3");
    ASSERT_TRUE(indexed.has_value());
    EXPECT_EQ(indexed->index(), 3u);
    // A '#' that is not followed by digits only belongs to the name.
    auto named = engine::NodePattern::parse("a#b");
    ASSERT_TRUE(named.has_value());
    EXPECT_FALSE(named->index().has_value());
    EXPECT_TRUE(named->matchesPath({"a#b"}));
    // The last one has digits only after its '#', so it is an index, but one too large for its
    // type. It is refused, not taken as part of the name as in "a#b".
    for (const char* bad : {"", "A//B", "/A", "A/", "A//B#1", "A#99999999999999999999999"}) {
        EXPECT_FALSE(engine::NodePattern::parse(bad).has_value()) << bad;
    }
}

} // namespace
