/*
 * Checks the nesting limit for JSON text and the parser wrapper that reports failures through an
 * error string. The depth check returns an empty text when the document is within the limit, and
 * the wrapper returns a discarded value instead of throwing.
 */
#include "engine/platform/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DepthCase {
    const char* name;
    std::string text;
    std::size_t limit;
    bool within;
};

void PrintTo(const DepthCase& c, std::ostream* os) {
    *os << c.name;
}

class JsonDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JsonDepthTest, CountsOnlyTheBracketsOfTheDocument) {
    EXPECT_EQ(engine::jsonDepthProblem(GetParam().text, GetParam().limit).empty(), GetParam().within);
}

// Depth is the largest number of brackets open at once, so the four siblings in their outer array
// reach 2, not 5. In deepAfterAString the escaped backslash lets the next quote close the string,
// and the outer bracket plus three more make 4, one over the limit.
INSTANTIATE_TEST_SUITE_P(Texts, JsonDepthTest,
                         ::testing::Values(DepthCase{"flat", R"({"a": 1})", 1, true},
                                           DepthCase{"atTheLimit", "[[[]]]", 3, true},
                                           DepthCase{"oneBeyond", "[[[[]]]]", 3, false},
                                           DepthCase{"siblingsDoNotAddUp", "[[],[],[],[]]", 2, true},
                                           DepthCase{"bracketsInAString", R"(["[[[[[[", "{{{{"])", 1, true},
                                           DepthCase{"escapedQuoteKeepsTheString", R"(["\"[[[["])", 1, true},
                                           DepthCase{"deepAfterAString", R"(["\\", [[[]]]])", 3, false},
                                           DepthCase{"hundredThousandLevels",
                                                     std::string(100000, '[') + std::string(100000, ']'),
                                                     engine::kMaxJsonDepth, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(JsonTextTest, ParseGivesTheDocumentOrADiscardedValueNamingTheSource) {
    std::string error;
    EXPECT_EQ(engine::parseJsonText(R"({"a": [1, 2]})", "a.json", &error)["a"][1], 2);
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(engine::parseJsonText("{\"a\": ", "b.json", &error).is_discarded());
    EXPECT_NE(error.find("b.json: not valid JSON"), std::string::npos) << error;
    // A number too large for any type is no exception to the caller either.
    EXPECT_TRUE(engine::parseJsonText("2777777777e7777777777", "n.json", &error).is_discarded());
    EXPECT_NE(error.find("n.json: not valid JSON"), std::string::npos) << error;
    EXPECT_TRUE(engine::parseJsonText(std::string(300, '['), "c.json", &error).is_discarded());
    // The 300 brackets are also never closed, yet the depth is what gets reported. The exact match
    // further shows that each failure replaces the previous error text.
    EXPECT_EQ(error, "c.json: nests deeper than 256 levels");
}

} // namespace
