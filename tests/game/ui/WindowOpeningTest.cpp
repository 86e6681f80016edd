/*
 * Checks the reader that takes the loosely typed values of an opening array, one position after
 * another, into typed variables. The first test runs a table of arrays through one fixed chain of
 * reads and compares both the values and the logged errors. The second moves the reading position
 * by hand and checks that looking at an element's type neither moves it nor logs.
 */
#include "game/ui/WindowOpening.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using VantyrGame::ObjectArray;
using VantyrGame::OpeningReader;

// The defaults -1 and "unset" occur in no input below, so a field that still holds one was not
// written.
struct Fields {
    int number = -1;
    std::string text = "unset";
    std::optional<int> trailing;
};

// Two required elements followed by an optional one. "Probe" is the name that the reader puts in
// front of its messages, which the tests search for.
Fields ReadAll(const ObjectArray& par) {
    Fields fields;
    OpeningReader(par, "Probe").Read(fields.number).Read(fields.text).ReadIfPresent(fields.trailing);
    return fields;
}

TEST(OpeningReader, ReadsElementsInOrderAndLogsEachBrokenOne) {
    struct Case {
        const char* name;
        ObjectArray par;
        int number;
        std::string text;
        std::optional<int> trailing;
        std::vector<std::string> errors;
    };
    // A failed read still moves on by one element: in the wrong kind case element 0 is a string,
    // so number stays -1, yet text gets "four" from element 1. An absent third element is silent,
    // but one of the wrong type, such as 2.5, is logged.
    const Case cases[] = {
        {"complete", {4, std::string("four"), 5}, 4, "four", 5, {}},
        {"trailing absent is no fault", {4, std::string("four")}, 4, "four", std::nullopt, {}},
        {"wrong kind keeps the default",
         {std::string("x"), std::string("four")},
         -1,
         "four",
         std::nullopt,
         {"Probe: element 0 of the opening array is not a int"}},
        {"missing element", {4}, 4, "unset", std::nullopt, {"Probe: the opening array has no element 1"}},
        {"trailing of another kind",
         {4, std::string("four"), 2.5},
         4,
         "four",
         std::nullopt,
         {"Probe: element 2 of the opening array is not a int"}},
        {"empty",
         {},
         -1,
         "unset",
         std::nullopt,
         {"Probe: the opening array has no element 0", "Probe: the opening array has no element 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so errors logged by one case cannot satisfy or spoil the
        // next.
        engine::LogCapture log;
        const Fields fields = ReadAll(c.par);
        EXPECT_EQ(fields.number, c.number);
        EXPECT_EQ(fields.text, c.text);
        EXPECT_EQ(fields.trailing, c.trailing);
        for (const std::string& error : c.errors) {
            EXPECT_TRUE(log.contains(error, engine::LogLevel::Error)) << error;
        }
        if (c.errors.empty()) {
            EXPECT_FALSE(log.contains("Probe:", engine::LogLevel::Error));
        }
    }
}

TEST(OpeningReader, MovesAndStepsWithoutReadingAndPeeksWithoutLogging) {
    engine::LogCapture log;
    const ObjectArray par{std::string("skipped"), 1, 2};
    OpeningReader in(par, "Probe");
    EXPECT_FALSE(in.NextIs<int>());
    EXPECT_TRUE(in.NextIs<std::string>());
    int last = 0;
    int first = 0;
    // At(2) reads the 2, At(0) goes back to the string, Skip passes it and Read takes the 1, which
    // leaves the position on element 2.
    in.At(2).Read(last).At(0).Skip().Read(first);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(in.NextIs<int>()) << "reading goes on after the last element read";
    EXPECT_FALSE(in.Skip().NextIs<int>()) << "past the end";
    EXPECT_FALSE(log.contains("Probe:", engine::LogLevel::Error));
}

} // namespace
