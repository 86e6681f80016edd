/*
 * Checks static helpers that parse text, read members of JSON dictionaries, write prefixed log
 * lines and change nodes. The parsing and dictionary helpers answer bad or missing input with a
 * fallback value instead of an exception, so the tables pair each input with the value expected
 * for it. Log output is checked through a LogCapture, which has to exist before the helper is
 * called.
 */
#include "game/core/ExtensionTool.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using TesselTool::Utils::ExtensionTool;

// Keeps expected warnings out of the test output; a LogCapture still receives them. The switch is
// global, so TearDown turns it back for the tests that follow.
class QuietTest : public ::testing::Test {
protected:
    void SetUp() override { engine::log::setStderrMuted(true); }
    void TearDown() override { engine::log::setStderrMuted(false); }
};

// A result of 0 can mean three things: the text was zero, there was no text, or it could not be
// read. The warns member tells the last one from the others. The label becomes the test name and
// has to be unique.
struct IntCase {
    const char* label;
    std::optional<std::string_view> text;
    std::int32_t expected;
    bool warns;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << c.label;
}

class StringToIntTest : public QuietTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(StringToIntTest, ParsesStrictDecimal) {
    LogCapture capture;
    EXPECT_EQ(ExtensionTool::StringToInt(GetParam().text), GetParam().expected);
    // Compares both ways, so a warning for valid or absent text fails the test as well.
    EXPECT_EQ(capture.contains("convert error:", LogLevel::Warning), GetParam().warns);
}

// None and the empty text give 0 silently, while three blanks give 0 with a warning. White space
// around a number is accepted, inside it is not. 2147483648 is one above the largest 32-bit value
// and gives 0, not a wrapped number. The minimum is written as -2147483647 - 1 because 2147483648
// does not fit an int before the minus is applied.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringToIntTest,
    ::testing::Values(IntCase{"None", std::nullopt, 0, false}, IntCase{"Empty", "", 0, false},
                      IntCase{"Plain", "12", 12, false}, IntCase{"Negative", "-7", -7, false},
                      IntCase{"PlusSign", "+5", 5, false}, IntCase{"WhiteAround", " \t42\n ", 42, false},
                      IntCase{"Max", "2147483647", 2147483647, false},
                      IntCase{"Min", "-2147483648", -2147483647 - 1, false},
                      IntCase{"TrailingLetters", "12a", 0, true}, IntCase{"Decimal", "1.5", 0, true},
                      IntCase{"InnerSpace", "1 2", 0, true}, IntCase{"SignOnly", "-", 0, true},
                      IntCase{"Blank", "   ", 0, true}, IntCase{"Overflow", "2147483648", 0, true},
                      IntCase{"DoubleSign", "--1", 0, true}),
    [](const auto& param) { return std::string(param.param.label); });

struct BoolCase {
    const char* label;
    std::optional<std::string_view> text;
    bool expected;
};

void PrintTo(const BoolCase& c, std::ostream* os) {
    *os << c.label;
}

class StringToBoolTest : public ::testing::TestWithParam<BoolCase> {};

TEST_P(StringToBoolTest, TrueOnlyForTheThreeForms) {
    EXPECT_EQ(ExtensionTool::StringToBool(GetParam().text), GetParam().expected);
}

// The comparison is exact, with no trimming and no folding of case: " true" and "TRUE" are both
// false. StringToInt differs here, as it accepts white space around its number.
INSTANTIATE_TEST_SUITE_P(Texts, StringToBoolTest,
                         ::testing::Values(BoolCase{"One", "1", true}, BoolCase{"Lower", "true", true},
                                           BoolCase{"Capital", "True", true},
                                           BoolCase{"Upper", "TRUE", false}, BoolCase{"Zero", "0", false},
                                           BoolCase{"False", "false", false},
                                           BoolCase{"Spaced", " true", false}, BoolCase{"Empty", "", false},
                                           BoolCase{"None", std::nullopt, false}),
                         [](const auto& param) { return std::string(param.param.label); });

// Where the value has to be read, defaultValue is the opposite of expected, so falling back by
// mistake fails the test. The two are equal only where the fallback is wanted.
struct DicCase {
    const char* label;
    const char* json;
    bool defaultValue;
    bool expected;
};

void PrintTo(const DicCase& c, std::ostream* os) {
    *os << c.label;
}

class DicToBoolTest : public QuietTest, public ::testing::WithParamInterface<DicCase> {};

TEST_P(DicToBoolTest, ReadsTheValueTextOrFallsBack) {
    EXPECT_EQ(ExtensionTool::DicToBool(nlohmann::json::parse(GetParam().json), "k", GetParam().defaultValue),
              GetParam().expected);
}

// The default is used when the key is missing, its value is null or there is no dictionary at all.
// A value that is present but not recognised does not count as missing: "yes" gives false although
// the default is true.
INSTANTIATE_TEST_SUITE_P(Values, DicToBoolTest,
                         ::testing::Values(DicCase{"Missing", R"({"x": true})", true, true},
                                           DicCase{"NullValue", R"({"k": null})", true, true},
                                           DicCase{"BoolTrue", R"({"k": true})", false, true},
                                           DicCase{"BoolFalse", R"({"k": false})", true, false},
                                           DicCase{"TextOne", R"({"k": "1"})", false, true},
                                           DicCase{"NumberOne", R"({"k": 1})", false, true},
                                           DicCase{"TextYes", R"({"k": "yes"})", true, false},
                                           DicCase{"NoDictionary", "null", true, true}),
                         [](const auto& param) { return std::string(param.param.label); });

// A null value, a text value, a missing key and a null dictionary all give a null result, so a
// caller needs only one is_null() check.
TEST_F(QuietTest, DicToDicGivesDictionaryOrNone) {
    auto dic = nlohmann::json::parse(R"({"a": {"b": 1}, "n": null, "s": "text"})");
    EXPECT_EQ(ExtensionTool::DicToDic(dic, "a"), nlohmann::json::parse(R"({"b": 1})"));
    EXPECT_TRUE(ExtensionTool::DicToDic(dic, "n").is_null());
    EXPECT_TRUE(ExtensionTool::DicToDic(dic, "s").is_null());
    EXPECT_TRUE(ExtensionTool::DicToDic(dic, "missing").is_null());
    EXPECT_TRUE(ExtensionTool::DicToDic(nullptr, "a").is_null());
}

TEST_F(QuietTest, LogLinesCarryTheGamePrefixes) {
    LogCapture capture;
    ExtensionTool::DLog(std::string("hello"));
    ExtensionTool::DLog(true);
    // Expected as "0.1", the short form of the float, without the extra digits its binary value
    // has.
    ExtensionTool::DLog(0.1f);
    ExtensionTool::ELog("bad");
    // A list gets a prefix of its own and puts two spaces after each value, so the line also ends
    // in two spaces.
    ExtensionTool::DLog(std::vector<int>{1, 2, 3});
    auto lines = capture.lines();
    // Fatal, because the checks below index the captured lines.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].second, "log>>>>>>>>>>>>>>>>>>:hello");
    EXPECT_EQ(lines[1].second, "log>>>>>>>>>>>>>>>>>>:True");
    EXPECT_EQ(lines[2].second, "log>>>>>>>>>>>>>>>>>>:0.1");
    EXPECT_EQ(lines[3], (std::pair<LogLevel, std::string>{LogLevel::Error, "Error>>>>>>>>>>>:bad"}));
    EXPECT_EQ(lines[4].second, "List Value >>>>>>>>:1  2  3  ");
}

TEST(ExtensionToolNodeTest, ShowHideAlphaAndPositionHelpers) {
    engine::Scene scene;
    engine::Node& node = scene.createRoot("n");
    // Hide and Show hand the node back, so its state can be read in the same expression.
    EXPECT_FALSE(ExtensionTool::Hide(node).activeSelf());
    EXPECT_TRUE(ExtensionTool::Show(node).activeSelf());

    auto& image = node.add<engine::Image>();
    image.setColor({0.2f, 0.4f, 0.6f, 1.0f});
    ExtensionTool::SetAlpha(image, 0.5f);
    // Only the alpha may change; red, green and blue keep the values set above.
    EXPECT_EQ(image.color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));

    node.setLocalPosition({10, 20, 3});
    // Given a component, the helper moves the node that carries it; given a node, it moves that
    // node. The other coordinates stay, so x is still 99 after y is set.
    ExtensionTool::SetLocalPositionX(image, 99);
    EXPECT_EQ(node.localPosition(), (engine::Vec3{99, 20, 3}));
    ExtensionTool::SetLocalPositionY(node, -5);
    EXPECT_EQ(node.localPosition(), (engine::Vec3{99, -5, 3}));

    std::vector<int> values{1, 2, 3};
    std::vector<int> seen;
    // The callback gets each element by reference and in order; this one only reads them.
    ExtensionTool::ForEach<int>(values, [&](int& v) { seen.push_back(v * 10); });
    EXPECT_EQ(seen, (std::vector<int>{10, 20, 30}));
}

} // namespace
