/*
 * Compares the portable float-to-text and text-to-float functions with std::to_chars and
 * std::from_chars, used here as the reference. Writing is checked through two helpers that return
 * each side's shortest text, over chosen doubles and random bit patterns, and through fixed
 * notation at several decimal counts. Reading is a parameterized test that runs each text through
 * both parsers as double and as float. The reference calls need a standard library that has
 * floating-point to_chars and from_chars.
 */
#include "engine/platform/FloatChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using engine::floatchars::fixedPortable;
using engine::floatchars::parsePortable;
using engine::floatchars::shortestPortable;

// The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters, so 64
// leave ample room. The check is EXPECT and not ASSERT because a fatal assertion can't be used in
// a function that returns a value.
template <class Number> std::string portableShortest(Number value) {
    char buffer[64];
    const auto result = shortestPortable(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc{});
    return std::string(buffer, result.ptr);
}

template <class Number> std::string standardShortest(Number value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The portable forms stand in where the C++ library lacks floating-point to_chars and
// from_chars: they must give exactly the standard library's texts and values.
TEST(FloatChars, ShortestTextIsTheStandardLibrarysForNotableDoubles) {
    // Includes both zeros, the smallest subnormal, the largest finite double and values near the
    // switch between plain and exponent notation. For example 0.0001 becomes 1e-04 because that is
    // shorter, while 0.00012 ties at seven characters and stays plain. 9007199254740993 is 2^53 +
    // 1, which a double can't hold, so it is stored as 9007199254740992.
    const double notable[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.1,
                              0.5,
                              1.5,
                              2.0 / 3.0,
                              100.0,
                              1e15,
                              1e16,
                              1e20,
                              1e21,
                              1e22,
                              1e-4,
                              1e-5,
                              1e-7,
                              123.456,
                              1234567,
                              0.0001,
                              0.00012,
                              1e300,
                              5e-324,
                              1.7976931348623157e308,
                              9007199254740993.0,
                              4.35,
                              0.3,
                              1e100,
                              12345678901234567890.0};
    for (const double value : notable) {
        // Comparing texts also tells -0.0 from 0.0, which are equal as numbers.
        EXPECT_EQ(portableShortest(value), standardShortest(value)) << value;
    }
}

TEST(FloatChars, ShortestTextIsTheStandardLibrarysForRandomFloatsAndDoubles) {
    std::mt19937_64 random(20261225);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        // Random bits, unlike random values from a range, reach very small and very large
        // exponents alike.
        std::uint64_t pattern = bits(random);
        double asDouble = 0;
        std::memcpy(&asDouble, &pattern, sizeof asDouble);
        auto narrow = static_cast<std::uint32_t>(pattern >> 17);
        float asFloat = 0;
        std::memcpy(&asFloat, &narrow, sizeof asFloat);
        // Patterns whose exponent bits are all ones are infinities or NaN and are skipped. ASSERT
        // ends the test at the first mismatch instead of reporting thousands.
        if (std::isfinite(asDouble)) {
            ASSERT_EQ(portableShortest(asDouble), standardShortest(asDouble));
        }
        if (std::isfinite(asFloat)) {
            ASSERT_EQ(portableShortest(asFloat), standardShortest(asFloat));
        }
        // Values of the sizes the game writes: scores, seconds, positions, scales.
        const double everyday =
            std::ldexp(static_cast<double>(pattern % 1000000), -static_cast<int>(pattern % 24));
        // A pattern of 50 gives 50 scaled by 2^-2, which is 12.5.
        ASSERT_EQ(portableShortest(everyday), standardShortest(everyday));
        // The integer part of the scaling is below 2^20, so the cast to float is exact. The text
        // can still be shorter, since floats lie further apart and fewer digits identify one.
        ASSERT_EQ(portableShortest(static_cast<float>(everyday)),
                  standardShortest(static_cast<float>(everyday)));
    }
}

TEST(FloatChars, FixedTextIsTheStandardLibrarys) {
    // 0.125 and 0.375 are exact ties at two decimals, while 1.005 is stored slightly below its
    // written value, so rounding must work from the binary value and not from the short decimal
    // text.
    const double values[] = {0.0, 1.005, 2.0, -2.675, 0.125, 0.375, 1e20, -0.001, 99.995, 123456.785};
    for (const double value : values) {
        for (const int decimals : {0, 2, 5}) {
            char mine[400];
            char standard[400];
            const auto a = fixedPortable(mine, mine + sizeof mine, value, decimals);
            const auto b = std::to_chars(standard, standard + sizeof standard, value,
                                         std::chars_format::fixed, decimals);
            EXPECT_EQ(std::string(mine, a.ptr), std::string(standard, b.ptr)) << value << " " << decimals;
        }
    }
}

TEST(FloatChars, ATooSmallBufferIsRefusedAsTheStandardLibraryRefusesIt) {
    char buffer[3];
    // 0.125 needs five characters and 1234.50 needs seven, so neither fits in three.
    EXPECT_EQ(shortestPortable(buffer, buffer + sizeof buffer, 0.125).ec, std::errc::value_too_large);
    EXPECT_EQ(fixedPortable(buffer, buffer + sizeof buffer, 1234.5, 2).ec, std::errc::value_too_large);
}

struct ReadCase {
    const char* text;
};

class FloatCharsRead : public ::testing::TestWithParam<ReadCase> {};

// Value, error and end position all as std::from_chars gives them, for double and float.
TEST_P(FloatCharsRead, ReadsAsTheStandardLibraryReads) {
    const std::string text = GetParam().text;
    const char* first = text.data();
    const char* last = first + text.size();
    {
        // std::from_chars leaves the output untouched when it fails. Starting both at -7, which no
        // listed text spells, shows that the portable parser does the same.
        double mine = -7.0;
        double standard = -7.0;
        const auto a = parsePortable(first, last, mine);
        const auto b = std::from_chars(first, last, standard);
        EXPECT_EQ(a.ec, b.ec);
        // Offsets from the start show how much was consumed: "12a" ends at 2, and "1e+" ends at 1
        // because an exponent without digits is not part of the number.
        EXPECT_EQ(a.ptr - first, b.ptr - first);
        // NaN is unequal even to itself, so it needs its own check.
        if (std::isnan(standard)) {
            EXPECT_TRUE(std::isnan(mine));
        } else {
            EXPECT_EQ(mine, standard);
        }
    }
    {
        float mine = -7.0f;
        float standard = -7.0f;
        const auto a = parsePortable(first, last, mine);
        const auto b = std::from_chars(first, last, standard);
        EXPECT_EQ(a.ec, b.ec);
        EXPECT_EQ(a.ptr - first, b.ptr - first);
        if (!std::isnan(standard)) {
            EXPECT_EQ(mine, standard);
        }
    }
}

// from_chars takes neither a leading plus nor leading spaces, and it reads "0x10" as 0, stopping
// at the x. "1e400" is beyond both types, and 3.4028235e38 is the largest finite float.
INSTANTIATE_TEST_SUITE_P(Texts, FloatCharsRead,
                         ::testing::Values(ReadCase{"0"}, ReadCase{"1.5"}, ReadCase{"-2.25"}, ReadCase{"1e3"},
                                           ReadCase{"1E-3"}, ReadCase{".5"}, ReadCase{"5."}, ReadCase{"1e"},
                                           ReadCase{"1e+"}, ReadCase{"12a"}, ReadCase{"+1"}, ReadCase{" 1"},
                                           ReadCase{""}, ReadCase{"-"}, ReadCase{"."}, ReadCase{"0x10"},
                                           ReadCase{"inf"}, ReadCase{"-Infinity"}, ReadCase{"nan"},
                                           ReadCase{"1e400"}, ReadCase{"0.1234567890123456789"},
                                           ReadCase{"3.4028235e38"},
                                           ReadCase{"123456789012345678901234567890"}));

} // namespace
