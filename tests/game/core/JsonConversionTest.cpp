/*
 * Converts records to JSON text and back and checks both directions. A record names its members in
 * a static fields() list, which sets the names and the order in the output. Reading starts from a
 * record with its defaults and replaces the members found in the text; bad grammar or a value of
 * the wrong kind throws a JsonConversionError. Several tests compare records by writing them to
 * JSON again, which covers all listed members without an equality operator. The later tests deal
 * with string escaping, invalid UTF-8 and the text form of floats.
 */
#include "game/core/JsonConversion.h"

#include "CaseNames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using VantyrGame::JsonConversion;
using VantyrGame::JsonConversionError;
using VantyrGame::jsonField;

// The gap in the values matters: Blue is the second name but is written as 2, which shows that the
// value is stored and not the position.
enum class Colour { Red = 0, Blue = 2 };

// A nested record. Its defaults differ from zero and empty, so a member that kept its default can
// be told from one that was cleared.
struct Leaf {
    int n = 1;
    std::string label = "leaf";
    static constexpr auto fields() {
        // Only members listed here take part in the conversion; a new member without an entry
        // would be neither written nor read.
        return std::tuple{jsonField("n", &Leaf::n), jsonField("label", &Leaf::label)};
    }
};

// Members deliberately not in alphabetical order: the JSON keeps this order.
struct Sample {
    int zeta = 5;
    bool alpha = true;
    float ratio = 0.0f;
    double exact = 0.5;
    std::int64_t start = 0;
    std::string text;
    Colour colour = Colour::Blue;
    std::vector<int> numbers;
    std::vector<std::string> words;
    // The single record exists from the start, while the list of records below starts empty.
    std::shared_ptr<Leaf> leaf = std::make_shared<Leaf>();
    std::vector<std::shared_ptr<Leaf>> leaves;
    static constexpr auto fields() {
        // The order of this list is the order of the output, so moving an entry changes the text
        // expected in the writing test.
        return std::tuple{jsonField("zeta", &Sample::zeta),     jsonField("alpha", &Sample::alpha),
                          jsonField("ratio", &Sample::ratio),   jsonField("exact", &Sample::exact),
                          jsonField("start", &Sample::start),   jsonField("text", &Sample::text),
                          jsonField("colour", &Sample::colour), jsonField("numbers", &Sample::numbers),
                          jsonField("words", &Sample::words),   jsonField("leaf", &Sample::leaf),
                          jsonField("leaves", &Sample::leaves)};
    }
};

TEST(JsonConversionTest, WritesMembersInFieldOrderCompactly) {
    Sample sample;
    sample.ratio = 1.0f / 3.0f;
    // Too large for 32 bits, so a narrowed member would show up in the output.
    sample.start = 1700000000000;
    sample.text = "Ёж \"quoted\"";
    sample.numbers = {1, -2};
    sample.words = {"a"};
    sample.leaves = {std::make_shared<Leaf>()};
    // The adjacent pieces form one string without any white space. The non-ASCII letter stays as
    // UTF-8, and only the quotes are escaped.
    EXPECT_EQ(JsonConversion::GetClassToJson(sample),
              R"({"zeta":5,"alpha":true,"ratio":0.33333334,"exact":0.5,"start":1700000000000,)"
              R"("text":"Ёж \"quoted\"","colour":2,"numbers":[1,-2],"words":["a"],)"
              R"("leaf":{"n":1,"label":"leaf"},"leaves":[{"n":1,"label":"leaf"}]})");
}

TEST(JsonConversionTest, ReadsBackWhatItWrote) {
    Sample sample;
    // The values set here differ from the defaults, so a member lost on the way would not go
    // unnoticed.
    sample.zeta = -9;
    sample.alpha = false;
    sample.ratio = 2.0f / 3.0f;
    sample.colour = Colour::Red;
    sample.leaf->label = "changed";
    sample.leaves = {std::make_shared<Leaf>(), std::make_shared<Leaf>()};
    sample.leaves[1]->n = 42;
    const std::string json = JsonConversion::GetClassToJson(sample);
    const auto back = JsonConversion::JsonToClass<Sample>(json);
    EXPECT_EQ(JsonConversion::GetClassToJson(*back), json);
    // Exact comparison on purpose: the written digits have to give back the very same float.
    EXPECT_EQ(back->ratio, sample.ratio);
    EXPECT_EQ(back->leaves[1]->n, 42);
}

TEST(JsonConversionTest, MissingMembersKeepTheDefaultsAndUnknownOnesAreIgnored) {
    // The nested record is filled in the same way as the outer one: n becomes 4 and label keeps
    // its default. The unknown member is skipped together with the array and object inside it.
    const auto sample = JsonConversion::JsonToClass<Sample>(R"({"text":"x","leaf":{"n":4},"extra":[1,{}]})");
    EXPECT_EQ(sample->zeta, 5);
    EXPECT_TRUE(sample->alpha);
    EXPECT_EQ(sample->text, "x");
    EXPECT_EQ(sample->leaf->n, 4);
    EXPECT_EQ(sample->leaf->label, "leaf");
    EXPECT_EQ(sample->colour, Colour::Blue);
}

TEST(JsonConversionTest, RecordNeverMadeIsWrittenAsANewOne) {
    Sample sample;
    // A null pointer is written as a Leaf with its default values, not as null and not left out.
    sample.leaf.reset();
    EXPECT_NE(JsonConversion::GetClassToJson(sample).find(R"("leaf":{"n":1,"label":"leaf"})"),
              std::string::npos);
}

TEST(JsonConversionTest, FloatWithoutJsonFormIsWrittenAsZero) {
    Sample sample;
    // JSON has no form for NaN; writing zero keeps the document readable.
    sample.ratio = std::numeric_limits<float>::quiet_NaN();
    const auto back = JsonConversion::JsonToClass<Sample>(JsonConversion::GetClassToJson(sample));
    EXPECT_EQ(back->ratio, 0.0f);
}

// A text that must be refused and a part of the message expected for it: the path of the member
// for a wrong value, "parse" for broken grammar, "document" for a wrong outermost value and
// "deeper" for too much nesting. The json member is a std::string because the nesting case is put
// together at run time.
struct BadCase {
    const char* name;
    std::string json;
    const char* pathInMessage;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadJsonTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadJsonTest, IsRefusedWithTheMemberNamed) {
    // A plain try block is used because the message has to be examined, not just the type. FAIL()
    // records the failure and returns, so it does not end up in the handler below. An exception of
    // another type leaves the test and fails it.
    try {
        JsonConversion::JsonToClass<Sample>(GetParam().json);
        FAIL() << "accepted " << GetParam().json;
    } catch (const JsonConversionError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().pathInMessage), std::string::npos) << e.what();
    }
}

// Values out of range are refused, not wrapped or rounded: 2147483648 is one too many for an int,
// and 18446744073709551615 fits only an unsigned 64-bit number. 1e39 fits a double but not a
// float, so the error names ratio, while 1e400 exceeds even a double and counts as a parse error.
// Paths count from zero, so the second item of numbers is numbers[1]. Unknown members are skipped
// but still have to be valid JSON: "tru" is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadJsonTest,
    ::testing::Values(BadCase{"NotJson", "{\"zeta\":", "parse"}, BadCase{"Empty", "", "parse"},
                      BadCase{"NotAnObject", "[1]", "document"},
                      BadCase{"IntAsText", R"({"zeta":"5"})", "zeta"},
                      BadCase{"IntAsFloat", R"({"zeta":5.5})", "zeta"},
                      BadCase{"IntTooLarge", R"({"zeta":2147483648})", "zeta"},
                      BadCase{"IntTooSmall", R"({"zeta":-2147483649})", "zeta"},
                      BadCase{"HugeUnsigned", R"({"start":18446744073709551615})", "start"},
                      BadCase{"FloatBeyondRange", R"({"ratio":1e39})", "ratio"},
                      BadCase{"BoolAsNumber", R"({"alpha":1})", "alpha"},
                      BadCase{"TextAsNull", R"({"text":null})", "text"},
                      BadCase{"EnumAsText", R"({"colour":"Blue"})", "colour"},
                      BadCase{"ListAsObject", R"({"numbers":{}})", "numbers"},
                      BadCase{"ItemOfWrongKind", R"({"numbers":[1,"2"]})", "numbers[1]"},
                      BadCase{"RecordAsNumber", R"({"leaf":3})", "leaf"},
                      BadCase{"NestedMember", R"({"leaves":[{"n":1},{"n":true}]})", "leaves[1].n"},
                      BadCase{"InvalidUtf8", "{\"text\":\"\xff\"}", "parse"},
                      BadCase{"IntBeyond64Bits", R"({"zeta":18446744073709551616})", "zeta"},
                      BadCase{"NumberBeyondDouble", R"({"exact":1e400})", "parse"},
                      BadCase{"LoneSurrogate", R"({"text":"\ud800"})", "parse"},
                      BadCase{"UnescapedControlByte", "{\"text\":\"\x01\"}", "parse"},
                      BadCase{"UnknownMemberNotJson", R"({"extra":tru,"zeta":1})", "parse"},
                      BadCase{"UnknownMemberMissingComma", R"({"extra":[1 2],"zeta":1})", "parse"},
                      BadCase{"UnknownMemberBadNumber", R"({"extra":{"a":01}})", "parse"},
                      BadCase{"TrailingComma", R"({"zeta":1,})", "parse"},
                      BadCase{"SecondDocument", R"({"zeta":1} {})", "parse"},
                      BadCase{"TrailingBrace", R"({"zeta":1}})", "parse"},
                      BadCase{"NestedTooDeep",
                              "{\"extra\":" + std::string(300, '[') + std::string(300, ']') + "}", "deeper"}),
    testsupport::CaseName{});

// Texts the JSON grammar allows, in forms the writer never makes, read as it means them.
struct ReadCase {
    const char* name;
    const char* json;
    // Applies to a default Sample the changes the text should cause. A plain function pointer is
    // enough because the lambdas capture nothing.
    void (*expect)(Sample& sample);
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadJsonTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadJsonTest, ReadsAsTheTextMeansIt) {
    // Members that the case does not touch keep their defaults, so the comparison also catches a
    // change to a member the text never mentions.
    Sample expected;
    GetParam().expect(expected);
    EXPECT_EQ(JsonConversion::GetClassToJson(*JsonConversion::JsonToClass<Sample>(GetParam().json)),
              JsonConversion::GetClassToJson(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadJsonTest,
    ::testing::Values(
        ReadCase{"WhiteSpaceEverywhere", " \n{ \"zeta\" :\t3 , \"numbers\" : [ 1 , 2 ] }\r\n",
                 [](Sample& s) {
                     s.zeta = 3;
                     s.numbers = {1, 2};
                 }},
        ReadCase{"EscapedMemberName", R"({"z\u0065ta":7})", [](Sample& s) { s.zeta = 7; }},
        ReadCase{"RepeatedMemberTakesTheLast", R"({"zeta":1,"numbers":[1],"zeta":2,"numbers":[3,4]})",
                 [](Sample& s) {
                     s.zeta = 2;
                     // The second list replaces the first; the items are not appended to give 1,
                     // 3, 4.
                     s.numbers = {3, 4};
                 }},
        ReadCase{"IntegerIntoFloat", R"({"ratio":3,"exact":-7})",
                 [](Sample& s) {
                     // An integer is accepted for a float or double member. The other way round is
                     // refused, as 5.5 for zeta shows.
                     s.ratio = 3.0f;
                     s.exact = -7.0;
                 }},
        ReadCase{"IntegerBeyond64BitsIntoFloat", R"({"ratio":18446744073709551616})",
                 [](Sample& s) { s.ratio = 18446744073709551616.0f; }},
        ReadCase{"ExponentForms", R"({"ratio":2.5E-1,"exact":1e2})",
                 [](Sample& s) {
                     s.ratio = 0.25f;
                     s.exact = 100.0;
                 }},
        ReadCase{"NegativeZeroInteger", R"({"zeta":-0})", [](Sample& s) { s.zeta = 0; }},
        ReadCase{"LargestInteger", R"({"start":9223372036854775807})",
                 [](Sample& s) { s.start = 9223372036854775807; }},
        ReadCase{"SmallestInteger", R"({"start":-9223372036854775808})",
                 [](Sample& s) { s.start = std::numeric_limits<std::int64_t>::min(); }},
        ReadCase{"EscapesInText", R"({"text":"\u00e9\ud83d\ude00\n\/\u0023"})",
                 [](Sample& s) { s.text = "\u00e9\U0001F600\n/#"; }},
        ReadCase{"UnknownMembersOfEveryKind",
                 R"({"extra":{"a":[null,true,false,-1.5e3,"x",{}],"b":{}},"zeta":4,"more":null})",
                 [](Sample& s) { s.zeta = 4; }},
        ReadCase{"EmptyListAndEmptyText", R"({"leaves":[],"words":[""]})",
                 [](Sample& s) { s.words = {""}; }}),
    testsupport::CaseName{});

} // namespace

namespace {

// The order of the fields matters here: writtenText() finds the end of the text by the number
// member that follows it.
struct TextRecord {
    std::string text;
    float number = 0.0f;
    static constexpr auto fields() {
        return std::tuple{jsonField("text", &TextRecord::text), jsonField("number", &TextRecord::number)};
    }
};

// Returns the text member as it stands in the JSON, quotes included. For "a" the document is
// {"text":"a","number":0.0}; the 8 characters of {"text": are skipped and the cut ends before
// ,"number", which leaves "a" in its quotes. The search runs from the back, so it meets the real
// member first.
std::string writtenText(const std::string& text) {
    TextRecord record;
    record.text = text;
    const std::string json = JsonConversion::GetClassToJson(record);
    return json.substr(std::string("{\"text\":").size(),
                       json.rfind(",\"number\"") - std::string("{\"text\":").size());
}

class ValidTextTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ValidTextTest, IsEscapedAsTheJsonLibraryEscapesItAndReadsBack) {
    // Uses the JSON library as the reference for the escapes, so the expected forms need not be
    // listed by hand.
    EXPECT_EQ(writtenText(GetParam()), nlohmann::json(GetParam()).dump());
    TextRecord record;
    record.text = GetParam();
    EXPECT_EQ(JsonConversion::JsonToClass<TextRecord>(JsonConversion::GetClassToJson(record))->text,
              GetParam());
}

// The text with a zero byte passes its length of 8, since construction from a plain literal would
// stop after "nul".
INSTANTIATE_TEST_SUITE_P(Texts, ValidTextTest,
                         ::testing::Values(std::string(), std::string("plain"), std::string("quote\" and \\"),
                                           std::string("\n\r\t\b\f"), std::string("\x01\x1f\x7f", 3),
                                           std::string("nul\0byte", 8), std::string("Ёж 明信片 😀"),
                                           std::string("#hash#")));

class InvalidUtf8Test : public ::testing::TestWithParam<std::string> {};

// Invalid bytes must not make the document unreadable; they come back as U+FFFD, whose UTF-8 form
// is searched for below. The letters on both sides show that no neighbour is swallowed: after
// "\xc3", which opens a two-byte sequence, the "z" stands where the second byte should be and
// still has to survive.
TEST_P(InvalidUtf8Test, IsReplacedSoTheJsonStillReads) {
    TextRecord record;
    record.text = "a" + GetParam() + "z";
    const auto back = JsonConversion::JsonToClass<TextRecord>(JsonConversion::GetClassToJson(record));
    EXPECT_EQ(back->text.front(), 'a');
    EXPECT_EQ(back->text.back(), 'z');
    EXPECT_NE(back->text.find("\xEF\xBF\xBD"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Bytes, InvalidUtf8Test,
                         ::testing::Values(std::string("\xff"), std::string("\xc3"), std::string("\xe2\x82"),
                                           std::string("\xed\xa0\x80"), std::string("\xc0\xaf"),
                                           std::string("\xf4\x90\x80\x80"), std::string("\x80")));

class FloatTextTest : public ::testing::TestWithParam<float> {};

TEST_P(FloatTextTest, ReadsBackAsTheSameFloat) {
    TextRecord record;
    record.number = GetParam();
    const std::string json = JsonConversion::GetClassToJson(record);
    // Equality without a tolerance: the text has to carry enough digits to identify the float.
    EXPECT_EQ(JsonConversion::JsonToClass<TextRecord>(json)->number, GetParam()) << json;
    // Whole values must keep a fraction or an exponent. A bare 1 would be read as an integer by
    // the JSON library.
    EXPECT_TRUE(nlohmann::json::parse(json)["number"].is_number_float()) << json;
}

// Covers whole numbers, fractions that are not exact in binary, very small and large values, and
// the limits of the type down to the smallest subnormal.
INSTANTIATE_TEST_SUITE_P(Floats, FloatTextTest,
                         ::testing::Values(0.0f, 1.0f, -0.5f, 1.0f / 3.0f, 2.0f / 3.0f, 1e-5f, 1e20f,
                                           123456790.0f, std::numeric_limits<float>::max(),
                                           std::numeric_limits<float>::min(),
                                           std::numeric_limits<float>::denorm_min()));

TEST(JsonConversionTest, FloatsAreWrittenInTheirShortestForm) {
    TextRecord record;
    record.number = 1.0f / 3.0f;
    // 0.33333334 has just enough digits to read back as the same float; going through a double
    // would give a longer number.
    EXPECT_EQ(JsonConversion::GetClassToJson(record), R"({"text":"","number":0.33333334})");
    record.number = 1.0f;
    EXPECT_EQ(JsonConversion::GetClassToJson(record), R"({"text":"","number":1.0})");
}

} // namespace
