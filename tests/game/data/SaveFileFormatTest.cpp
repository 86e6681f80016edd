/*
 * Pins the text format of the save file, the MD5 helper and the cipher, each as a plain function
 * on strings. A save is a list of key#value lines joined by CR LF, framed by a start and an end
 * marker. The start marker is also kept as an ordinary entry, while the end marker appears only in
 * the text, so parsing and serializing treat the two differently.
 */
#include "game/data/SaveFileFormat.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

namespace {

using VantyrGame::SaveEntries;
namespace format = VantyrGame::SaveFileFormat;

struct ParseCase {
    // Also handed to gtest through CaseName; gtest needs test names to be unique within a suite
    // and free of spaces.
    const char* name;
    std::string text;
    SaveEntries entries;
    bool hadMarkers;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsEntriesInFileOrder) {
    const auto parsed = format::parseKeyAndValue(GetParam().text);
    EXPECT_EQ(parsed.entries, GetParam().entries);
    EXPECT_EQ(parsed.hadMarkers, GetParam().hadMarkers);
}

// The parser's result when either marker is missing, and also when both are there with nothing
// between them. Only hadMarkers tells the two apart.
const SaveEntries kOnlyStart{{"start", "startData"}};

// Markers are searched for anywhere in the text, so "xxstart#startDataYY" satisfies the check and
// is then read as an ordinary entry. Each line is cut at every "#" and only the first two parts
// count: "k#first#second" gives k and first, and "a#b#c#start#startData" gives a and b. If a
// marker is damaged, even intact lines such as "k#v" are dropped.
INSTANTIATE_TEST_SUITE_P(
    Files, ParseTest,
    ::testing::Values(
        ParseCase{"MarkersOnly", "start#startData\r\nend#endData", kOnlyStart, true},
        ParseCase{"OnlyEndLine", "end#endData", kOnlyStart, false},
        ParseCase{"OnlyStartLine", "start#startData\r\nk#v", kOnlyStart, false},
        ParseCase{"CutShort", "start#startData\r\nGameAllDataAsset#{\"a\":", kOnlyStart, false},
        ParseCase{"OneEntry",
                  "start#startData\r\nGameAllDataAsset#{\"a\":1}\r\nend#endData",
                  {{"start", "startData"}, {"GameAllDataAsset", "{\"a\":1}"}},
                  true},
        ParseCase{"LinesWithoutHashKeyOrValueAreSkipped",
                  "start#startData\r\nplain\r\nk#\r\n#v\r\na#1\r\nend#endData",
                  {{"start", "startData"}, {"a", "1"}},
                  true},
        ParseCase{"HashInsideValueCutsIt",
                  "start#startData\r\nk#first#second\r\nend#endData",
                  {{"start", "startData"}, {"k", "first"}},
                  true},
        ParseCase{"EmptyLinesAreSkipped",
                  "start#startData\r\n\r\n\r\nk#v\r\n\r\nend#endData",
                  {{"start", "startData"}, {"k", "v"}},
                  true},
        ParseCase{"RepeatedKeyKeepsPlaceTakesLaterValue",
                  "start#startData\r\nk#1\r\nm#2\r\nk#3\r\nend#endData",
                  {{"start", "startData"}, {"k", "3"}, {"m", "2"}},
                  true},
        ParseCase{"MarkersInsideOtherText",
                  "xxstart#startDataYY\r\nk#v\r\nend#endData",
                  {{"xxstart", "startDataYY"}, {"k", "v"}},
                  true},
        ParseCase{"MarkerAfterOtherHashes", "a#b#c#start#startData\r\nend#endData", {{"a", "b"}}, true},
        ParseCase{"NearMissMarkerCountsAsEmpty", "start#startDat\r\nk#v\r\nend#endData", kOnlyStart, false},
        ParseCase{"MarkerCutAtTheEnd", "start#startData\r\nk#v\r\nend#endDat", kOnlyStart, false},
        ParseCase{"NonAsciiValue",
                  "start#startData\r\nname#Ёлка 明信片\r\nend#endData",
                  {{"start", "startData"}, {"name", "Ёлка 明信片"}},
                  true}),
    testsupport::CaseName{});

struct SerializeCase {
    const char* name;
    SaveEntries entries;
    std::string text;
};

void PrintTo(const SerializeCase& c, std::ostream* os) {
    *os << c.name;
}

class SerializeTest : public ::testing::TestWithParam<SerializeCase> {};

TEST_P(SerializeTest, JoinsLinesWithoutTrailingLineEnd) {
    EXPECT_EQ(format::SerializeToString(GetParam().entries), GetParam().text);
}

// A start entry that exists keeps its position but has its value reset, so "x" becomes
// "startData"; a missing one goes after the other entries, just before the end line. A stray end
// entry is not written in place, which leaves a single end line at the bottom. An empty list gives
// empty text without markers.
INSTANTIATE_TEST_SUITE_P(
    Entries, SerializeTest,
    ::testing::Values(SerializeCase{"Empty", {}, ""},
                      SerializeCase{"OnlyStart", kOnlyStart, "start#startData\r\nend#endData"},
                      SerializeCase{"StartAddedFirst", {{"k", "v"}}, "k#v\r\nstart#startData\r\nend#endData"},
                      SerializeCase{"StartKeepsItsPlace",
                                    {{"start", "x"}, {"k", "v"}},
                                    "start#startData\r\nk#v\r\nend#endData"},
                      SerializeCase{"StrayEndMovesLast",
                                    {{"start", "startData"}, {"end", "endData"}, {"k", "v"}},
                                    "start#startData\r\nk#v\r\nend#endData"}),
    testsupport::CaseName{});

// The round trip holds for lists that begin with the start entry and have no "#" or line end in a
// key or value, since the format has no escape for them.
TEST(SaveFileFormatTest, SerializedEntriesParseBack) {
    const SaveEntries entries{{"start", "startData"}, {"GameAllDataAsset", "{\"x\":[1,2]}"}, {"n", "5"}};
    EXPECT_EQ(format::parseKeyAndValue(format::SerializeToString(entries)).entries, entries);
}

struct HashCase {
    std::string input;
    const char* md5;
};

void PrintTo(const HashCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.input);
}

class HashTest : public ::testing::TestWithParam<HashCase> {};

TEST_P(HashTest, IsUpperCaseHexOfTheBytes) {
    EXPECT_EQ(format::createMD5Hash(GetParam().input), GetParam().md5);
}

INSTANTIATE_TEST_SUITE_P(Inputs, HashTest,
                         ::testing::Values(HashCase{"", "D41D8CD98F00B204E9800998ECF8427E"},
                                           HashCase{"abc", "900150983CD24FB0D6963F7D28E17F72"},
                                           HashCase{"?", "D1457B72C3FB323A2671125AEF3EAB5D"}));

// The hash must run over the real bytes. If letters outside ASCII were first replaced by "?", both
// texts would get the digest of "?" pinned above.
TEST(SaveFileFormatTest, DifferentNonAsciiTextsHashDifferently) {
    EXPECT_NE(format::createMD5Hash("é"), format::createMD5Hash("è"));
    EXPECT_NE(format::createMD5Hash("é"), format::createMD5Hash("?"));
}

TEST(SaveFileFormatTest, CipherCyclesTheKeyAndUndoesItself) {
    // Built with an explicit length, because a string made from a literal would end at the first
    // zero byte.
    std::string data(7, '\0');
    format::Encrypt(data);
    // The sixth and seventh characters repeat the first two, so the key position starts again
    // after five bytes.
    EXPECT_EQ(data, "qmvtzqm");
    // The change is made in place and the same call reverses it, so calling it twice on a buffer
    // leaves plain text.
    format::Encrypt(data);
    EXPECT_EQ(data, std::string(7, '\0'));
}

} // namespace
