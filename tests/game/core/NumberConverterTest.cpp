/*
 * Checks that GetNum puts a full-width comma between groups of three digits counted from the
 * right, and that Reverse turns text round by character.
 */
#include "game/core/NumberConverter.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct GroupCase {
    int number;
    const char* text;
};

void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.number;
}

class GetNumTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GetNumTest, GroupsDigitsWithFullWidthComma) {
    EXPECT_EQ(VantyrGame::NumberConverter::GetNum(GetParam().number), GetParam().text);
}

// Negative numbers are expected without grouping: -5000 stays "-5000", while 1000 becomes "1，000".
INSTANTIATE_TEST_SUITE_P(Numbers, GetNumTest,
                         ::testing::Values(GroupCase{0, "0"}, GroupCase{999, "999"},
                                           GroupCase{-5000, "-5000"}, GroupCase{1000, "1，000"},
                                           GroupCase{1234, "1，234"}, GroupCase{123456, "123，456"},
                                           GroupCase{1234567, "1，234，567"}));

TEST(NumberConverterTest, ReverseKeepsMultiByteCharacters) {
    EXPECT_EQ(VantyrGame::NumberConverter::Reverse("abc"), "cba");
    // Each Cyrillic letter takes two bytes in UTF-8, so a byte-wise reversal would give broken
    // text.
    EXPECT_EQ(VantyrGame::NumberConverter::Reverse("да1"), "1ад");
}

} // namespace
