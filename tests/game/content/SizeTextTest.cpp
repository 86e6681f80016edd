/*
 * Checks how byte counts and fractions are turned into text. Each size goes through three
 * functions that have to give the same answer, so a change to one of them must be made to all.
 */
#include "game/content/SizeText.h"
#include "game/content/AssetChecker.h"
#include "game/content/DownLoadMananager.h"

#include <gtest/gtest.h>

namespace {

// The size also becomes the test name, such as "1536bytes", so a size may appear only once and may
// not be negative.
struct SizeCase {
    std::int64_t size;
    const char* text;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.size << " bytes -> \"" << c.text << '"';
}

class SizeText : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeText, FormatsWithBinaryUnitsAndTwoDecimals) {
    EXPECT_EQ(VantyrGame::FormatFileSize(GetParam().size), GetParam().text);
    EXPECT_EQ(VantyrGame::AssetChecker::GetFileSize(GetParam().size), GetParam().text);
    EXPECT_EQ(VantyrGame::DownLoadMananager::GetFileSize(GetParam().size), GetParam().text);
}

constexpr std::int64_t K = 1024;

// Below 1024 the count stays whole. 1536 / 1024 gives "1.50K". 1048575 is still under the next
// unit, and its 1023.999 rounds to "1024.00K". T is the last unit, so 1024 T does not move on.
INSTANTIATE_TEST_SUITE_P(Cases, SizeText,
                         ::testing::Values(SizeCase{0, "0B"}, SizeCase{512, "512B"}, SizeCase{1023, "1023B"},
                                           SizeCase{K, "1.00K"}, SizeCase{1536, "1.50K"},
                                           SizeCase{K * K - 1, "1024.00K"}, SizeCase{K * K, "1.00M"},
                                           SizeCase{K * K * K, "1.00G"}, SizeCase{K * K * K * K, "1.00T"},
                                           SizeCase{K * K * K * K * K, "1024.00T"}),
                         [](const auto& param) { return std::to_string(param.param.size) + "bytes"; });

TEST(PercentText, HasTwoDecimalsAndThePercentSign) {
    EXPECT_EQ(VantyrGame::FormatPercent(0.5), "50.00%");
    EXPECT_EQ(VantyrGame::FormatPercent(1.0), "100.00%");
    EXPECT_EQ(VantyrGame::FormatPercent(0.0), "0.00%");
    // 12.345 is rounded to two decimals, not cut off.
    EXPECT_EQ(VantyrGame::FormatPercent(0.12345), "12.35%");
}

} // namespace
