/*
 * Checks the conversions between numbers and text in engine::text, mostly by tables: a case struct
 * pairs an input with the exact result wanted, a TEST_P body runs it, and a PrintTo overload shows
 * the case when it fails. The reading side takes 32-bit decimals, with a reason for each refusal,
 * and finite floats. The writing side gives the shortest text that reads back, two fixed decimals,
 * percentages and formats with numbered placeholders.
 */
#include "engine/platform/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::text::DecimalError;

struct DecimalCase {
    std::string text;
    // Is 0 for every refused text: the reader hands back no partial or clamped number.
    std::int32_t value;
    DecimalError error;
};

const char* errorName(DecimalError error) {
    // With no default case, a compiler can warn when an enumerator is added but not named here.
    // The return after the switch serves values outside the enumeration.
    switch (error) {
    case DecimalError::None:
        return "none";
    case DecimalError::NotDecimal:
        return "notDecimal";
    case DecimalError::OutOfRange:
        return "outOfRange";
    }
    return "unknown";
}

// PrintToString quotes and escapes the text, which keeps blanks, tabs and line ends visible in the
// test output.
void PrintTo(const DecimalCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text) << " -> ";
    if (c.error == DecimalError::None) {
        *os << c.value;
    } else {
        *os << errorName(c.error);
    }
}

class DecimalInt32Test : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalInt32Test, ReadsTheValueOrTheReason) {
    const auto& c = GetParam();
    const auto read = engine::text::readDecimalInt32(c.text);
    EXPECT_EQ(read.error, c.error) << '"' << c.text << '"';
    EXPECT_EQ(read.value, c.value) << '"' << c.text << '"';
    // The second reader must agree with the first: its optional is filled exactly when the error
    // is None.
    const auto parsed = engine::text::parseDecimalInt32(c.text);
    EXPECT_EQ(parsed.has_value(), c.error == DecimalError::None) << '"' << c.text << '"';
    if (parsed) {
        EXPECT_EQ(*parsed, c.value);
    }
}

// Both ends of the range are read, and one step past either is OutOfRange. Form is judged before
// size: "99999999999a" is NotDecimal although its digits alone would overflow. White space may
// stand around the number but not inside it or after the sign, and at most one sign is taken.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalInt32Test,
    ::testing::Values(
        DecimalCase{"12", 12, DecimalError::None}, DecimalCase{"  -7\t\r\n", -7, DecimalError::None},
        DecimalCase{"+42", 42, DecimalError::None}, DecimalCase{"007", 7, DecimalError::None},
        DecimalCase{"-0", 0, DecimalError::None}, DecimalCase{"2147483647", 2147483647, DecimalError::None},
        DecimalCase{"-2147483648", std::numeric_limits<std::int32_t>::min(), DecimalError::None},
        DecimalCase{"\v\f5", 5, DecimalError::None}, DecimalCase{"", 0, DecimalError::NotDecimal},
        DecimalCase{"   ", 0, DecimalError::NotDecimal}, DecimalCase{"12a", 0, DecimalError::NotDecimal},
        DecimalCase{"a12", 0, DecimalError::NotDecimal}, DecimalCase{"1 2", 0, DecimalError::NotDecimal},
        DecimalCase{"+", 0, DecimalError::NotDecimal}, DecimalCase{"-", 0, DecimalError::NotDecimal},
        DecimalCase{"+-5", 0, DecimalError::NotDecimal}, DecimalCase{"-+5", 0, DecimalError::NotDecimal},
        DecimalCase{"++5", 0, DecimalError::NotDecimal}, DecimalCase{"- 5", 0, DecimalError::NotDecimal},
        DecimalCase{"1.5", 0, DecimalError::NotDecimal}, DecimalCase{"0x10", 0, DecimalError::NotDecimal},
        DecimalCase{"99999999999a", 0, DecimalError::NotDecimal},
        DecimalCase{"2147483648", 0, DecimalError::OutOfRange},
        DecimalCase{"-2147483649", 0, DecimalError::OutOfRange},
        DecimalCase{" +99999999999 ", 0, DecimalError::OutOfRange}));

struct FloatParseCase {
    std::string text;
    // Empty when the text must be refused.
    std::optional<float> value;
};

void PrintTo(const FloatParseCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.text) << " -> "
        << (c.value ? ::testing::PrintToString(*c.value) : std::string("refused"));
}

class DecimalFloatTest : public ::testing::TestWithParam<FloatParseCase> {};

TEST_P(DecimalFloatTest, ReadsFiniteValuesOnly) {
    // Exact comparison works because each accepted value, such as 1.5 or -0.25, has an exact float
    // form.
    EXPECT_EQ(engine::text::parseDecimalFloat(GetParam().text), GetParam().value)
        << '"' << GetParam().text << '"';
}

// A float ends near 3.4e38, so "1e40" has no finite value and is refused, as are a trailing f, a
// doubled sign and the words for NaN and infinity.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalFloatTest,
    ::testing::Values(FloatParseCase{"1.5", 1.5f}, FloatParseCase{" -0.25 ", -0.25f},
                      FloatParseCase{"+3", 3.0f}, FloatParseCase{"1e3", 1000.0f},
                      FloatParseCase{"", std::nullopt}, FloatParseCase{"1.5f", std::nullopt},
                      FloatParseCase{"+-1", std::nullopt}, FloatParseCase{"nan", std::nullopt},
                      FloatParseCase{"Infinity", std::nullopt}, FloatParseCase{"1e40", std::nullopt}));

struct FloatTextCase {
    float value;
    std::string text;
};

void PrintTo(const FloatTextCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.value) << " -> " << ::testing::PrintToString(c.text);
}

class ShortestFloatTest : public ::testing::TestWithParam<FloatTextCase> {};

TEST_P(ShortestFloatTest, WritesTheShortestTextThatReadsBack) {
    const auto& c = GetParam();
    const std::string text = engine::text::shortestFloat(c.value);
    EXPECT_EQ(text, c.text);
    // NaN and the infinities are written as words that parseDecimalFloat refuses, so only finite
    // values make the round trip.
    if (std::isfinite(c.value)) {
        EXPECT_EQ(engine::text::parseDecimalFloat(text), c.value);
    }
}

// The float nearest 0.1 is not exactly 0.1, but "0.1" already reads back to it, so no more digits
// are written. A third needs eight digits to be told from its neighbours. Exponents have at least
// two digits, as in "1e-07".
INSTANTIATE_TEST_SUITE_P(
    Values, ShortestFloatTest,
    ::testing::Values(FloatTextCase{0.1f, "0.1"}, FloatTextCase{1.0f, "1"}, FloatTextCase{-2.5f, "-2.5"},
                      FloatTextCase{1.0f / 3.0f, "0.33333334"}, FloatTextCase{16777216.0f, "16777216"},
                      FloatTextCase{1e-7f, "1e-07"}, FloatTextCase{3.4028235e38f, "3.4028235e+38"},
                      FloatTextCase{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                      FloatTextCase{std::numeric_limits<float>::infinity(), "Infinity"},
                      FloatTextCase{-std::numeric_limits<float>::infinity(), "-Infinity"}));

TEST(ShortestDoubleTest, KeepsTheDigitsAFloatWouldLose) {
    EXPECT_EQ(engine::text::shortestDouble(0.1), "0.1");
    // Sixteen digits, where the float third above needs only eight: going through float on the way
    // would show here.
    EXPECT_EQ(engine::text::shortestDouble(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(engine::text::shortestDouble(-std::numeric_limits<double>::infinity()), "-Infinity");
}

struct FixedCase {
    double value;
    std::string fixed2;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.value) << " -> " << ::testing::PrintToString(c.fixed2);
}

class Fixed2Test : public ::testing::TestWithParam<FixedCase> {};

TEST_P(Fixed2Test, RoundsToTwoDecimals) {
    EXPECT_EQ(engine::text::formatFixed2(GetParam().value), GetParam().fixed2);
}

// 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit: 0.12 and
// 0.38. The double nearest 1.005 lies slightly below it and gives 1.00. A small negative value
// rounds to zero but keeps its sign, "-0.00".
INSTANTIATE_TEST_SUITE_P(Values, Fixed2Test,
                         ::testing::Values(FixedCase{2.0, "2.00"}, FixedCase{1.5, "1.50"},
                                           FixedCase{0.125, "0.12"}, FixedCase{0.375, "0.38"},
                                           FixedCase{1.005, "1.00"}, FixedCase{12.345678, "12.35"},
                                           FixedCase{-0.004, "-0.00"}, FixedCase{1024.0, "1024.00"},
                                           FixedCase{1e20, "100000000000000000000.00"},
                                           FixedCase{std::numeric_limits<double>::quiet_NaN(), "NaN"},
                                           FixedCase{-std::numeric_limits<double>::infinity(), "-Infinity"}));

TEST(Fixed2Test, WritesEveryDigitOfTheLargestValues) {
    const std::string largest = engine::text::formatFixed2(-std::numeric_limits<double>::max());
    // One character for the minus sign, 309 digits before the point, and three for ".00". A fixed
    // buffer sized for everyday numbers would cut this short.
    EXPECT_EQ(largest.size(), 1u + 309u + 3u);
    EXPECT_EQ(largest.substr(0, 18), "-17976931348623157");
    EXPECT_EQ(largest.substr(largest.size() - 3), ".00");
}

TEST(Percent2Test, ShowsTheFractionAsAPercentage) {
    EXPECT_EQ(engine::text::formatPercent2(0.5), "50.00%");
    // Scaling comes before rounding: 0.12345 becomes 12.345 and then 12.35. Rounding to two
    // decimals first would give 12.00.
    EXPECT_EQ(engine::text::formatPercent2(0.12345), "12.35%");
    EXPECT_EQ(engine::text::formatPercent2(1.0), "100.00%");
}

struct CompositeCase {
    std::string format;
    std::string text; // with the arguments "A" and "B"
    // An empty set means a well-formed format with no placeholders; an empty optional means the
    // format is refused.
    std::optional<std::set<int>> placeholders;
};

void PrintTo(const CompositeCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.format) << " -> " << ::testing::PrintToString(c.text)
        << ", placeholders "
        << (c.placeholders ? ::testing::PrintToString(*c.placeholders) : std::string("refused"));
}

class CompositeTest : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(CompositeTest, ReplacesPlaceholdersAndFindsThem) {
    const auto& c = GetParam();
    // One argument is a std::string and the other a literal, so the call must take both kinds in
    // one list. Text is expected even for a format that compositePlaceholders refuses.
    EXPECT_EQ(engine::text::formatComposite(c.format, std::string("A"), "B"), c.text) << c.format;
    EXPECT_EQ(engine::text::compositePlaceholders(c.format), c.placeholders) << c.format;
}

// A number without an argument, such as 2 or -1, stays as written but still counts as a
// placeholder. Doubled braces give one literal brace, so "{{{0}}}" reads as a brace, {0}, and a
// brace: "{A}". A malformed piece such as "{x}" is copied unchanged while {0} beside it is still
// replaced, yet it makes compositePlaceholders refuse the whole format.
INSTANTIATE_TEST_SUITE_P(Formats, CompositeTest,
                         ::testing::Values(CompositeCase{"plain", "plain", std::set<int>{}},
                                           CompositeCase{"{0} of {1}", "A of B", std::set<int>{0, 1}},
                                           CompositeCase{"{1}{0}{1}", "BAB", std::set<int>{0, 1}},
                                           CompositeCase{"Level {0}", "Level A", std::set<int>{0}},
                                           CompositeCase{"{2} stays", "{2} stays", std::set<int>{2}},
                                           CompositeCase{"{{0}} is literal", "{0} is literal",
                                                         std::set<int>{}},
                                           CompositeCase{"{{{0}}}", "{A}", std::set<int>{0}},
                                           CompositeCase{"{x} and {0}", "{x} and A", std::nullopt},
                                           CompositeCase{"{} and {0}", "{} and A", std::nullopt},
                                           CompositeCase{"open {0", "open {0", std::nullopt},
                                           CompositeCase{"lone } brace", "lone } brace", std::nullopt},
                                           CompositeCase{"{0:f2}", "{0:f2}", std::nullopt},
                                           CompositeCase{"{-1}", "{-1}", std::set<int>{-1}}));

TEST(CompositeTest, TakesAnArgumentListAndLeavesMissingOnesAsWritten) {
    // Only index 0 has an argument here, so {1} stays; the call below passes none and both stay.
    const std::string_view args[] = {"x"};
    EXPECT_EQ(engine::text::formatComposite("{0}/{1}", args), "x/{1}");
    EXPECT_EQ(engine::text::formatComposite("{0}/{1}"), "{0}/{1}");
}

} // namespace
