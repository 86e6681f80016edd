/*
 * Tests the check that keeps relative paths inside their folder, and the preferences store that
 * keeps typed values in a JSON file. The store's tests reopen the file with a second object to see
 * what really reached the disk.
 */
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>

namespace {

struct PathCase {
    const char* path;
    bool safe;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << '"' << c.path << (c.safe ? "\" safe" : "\" refused");
}

class SafePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(SafePathTest, RefusesPathsLeavingTheirFolder) {
    EXPECT_EQ(engine::paths::isSafeRelativePath(GetParam().path), GetParam().safe) << GetParam().path;
}

// "a/../../x" is refused because it goes down one folder and up two, ending outside. An empty
// path, a drive prefix and any backslash are refused as well.
INSTANTIATE_TEST_SUITE_P(Paths, SafePathTest,
                         ::testing::Values(PathCase{"a/b.png", true}, PathCase{"level_1.json", true},
                                           PathCase{"", false}, PathCase{"../x", false},
                                           PathCase{"a/../../x", false}, PathCase{"/etc/passwd", false},
                                           PathCase{"C:/x", false}, PathCase{"a\\b", false}));

class PreferencesTest : public ::testing::Test {
protected:
    // Named after the running test, so tests don't share a folder name.
    testsupport::TempFolder dir{std::string("prefs_") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(PreferencesTest, ValuesSurviveReopenAndKeepTheirKind) {
    {
        engine::Preferences p(dir / "prefs.json");
        p.setInt("lives", 3);
        p.setFloat("volume", 0.5f);
        p.setString("name", "Игрок");
    }
    engine::Preferences p(dir / "prefs.json");
    EXPECT_EQ(p.getInt("lives"), 3);
    EXPECT_FLOAT_EQ(p.getFloat("volume"), 0.5f);
    EXPECT_EQ(p.getString("name"), "Игрок");
    // A value stored as another kind yields the caller's default, here -1.
    EXPECT_EQ(p.getInt("name", -1), -1) << "a string is not read as an int";
    EXPECT_FALSE(p.hasKey("missing"));
}

TEST_F(PreferencesTest, DamagedFileStartsEmpty) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store opens it.
    std::ofstream(dir / "prefs.json") << "{not json";
    engine::Preferences p(dir / "prefs.json");
    EXPECT_FALSE(p.hasKey("lives"));
    p.setInt("lives", 1);
    // p is still alive here, so the value must be written by setInt itself and not left for the
    // destructor.
    EXPECT_EQ(engine::Preferences(dir / "prefs.json").getInt("lives"), 1);
}

} // namespace
