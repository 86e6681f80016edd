// Runs the real executable headless with scripts, as other scenario tests will.
#include "TempFolder.h"
#include "TestPaths.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an exception, so a missing log shows up
// as a failed search for its message.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RunResult {
    int exitCode = -1;
    std::string log;
};

// Gives each test a scratch folder named after it, in which the game runs and leaves its log,
// pictures and dumps.
class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = testsupport::binaryDir() / "app" / "difference";
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing executable is
        // reported once and by its path.
        ASSERT_TRUE(fs::exists(game)) << game;
        scratch = std::make_unique<testsupport::TempFolder>(
            std::string("scenario_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        dir = scratch->path();
    }

    // Runs the game to its end with the scratch folder as working directory, so relative paths in
    // the script and in `extra` land there. `extra` goes into the shell command unquoted and may
    // hold several options.
    RunResult run(const std::string& script, const std::string& extra = "") {
        // The unnamed stream is destroyed at the semicolon, which flushes and closes the script
        // before the game opens it.
        std::ofstream(dir / "input.script") << script;
        std::string command = "cd '" + dir.string() + "' && '" + game.string() +
                              "' --headless --demo-scene --data-dir data --script input.script " + extra +
                              " 2> log.txt";
        int status = std::system(command.c_str());
        RunResult result;
        // std::system returns a wait status, not an exit code: on Linux an exit with 2 arrives as
        // 512. -1 stands for a shell that did not exit normally.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.log = readAll(dir / "log.txt");
        return result;
    }

    fs::path game;
    std::unique_ptr<testsupport::TempFolder> scratch;
    fs::path dir;
};

TEST_F(ScenarioTest, DemoSceneScriptRunsAndLeavesScreenshotAndDump) {
    std::string script = readAll(testsupport::sourceDir() / "tests/engine/app/scripts/demo.script");
    // Nothing here creates `mid`, so both lines also check that the run makes the folder its
    // output needs.
    script += "screenshot mid/shot.png\ndump mid/dump.json\n";
    // These two options write at the end of the run, apart from the files the script lines ask for
    // on the way.
    RunResult r = run(script, "--screenshot end.png --dump end.json");
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("ran to its end"), std::string::npos) << r.log;
    EXPECT_TRUE(fs::exists(dir / "mid/shot.png"));
    EXPECT_TRUE(fs::exists(dir / "mid/dump.json"));

    auto dump = nlohmann::json::parse(readAll(dir / "end.json"));
    std::map<std::string, nlohmann::json> byPath;
    for (const auto& node : dump) {
        byPath[node.at("path").get<std::string>()] = node;
    }
    const auto& title = byPath.at("DemoScene/obj_Panel/txt_Title");
    EXPECT_EQ(title.at("text"), "Найди отличия");
    EXPECT_TRUE(title.at("active").get<bool>());
    EXPECT_EQ(title.at("rect").size(), 4u);
    EXPECT_NEAR(byPath.at("DemoScene/obj_Panel/group_Faded").at("alpha").get<double>(), 0.5, 1e-6);
    // The text adds no fading of its own, so it shows its group's 0.5.
    EXPECT_NEAR(byPath.at("DemoScene/obj_Panel/group_Faded/txt_Faded").at("alpha").get<double>(), 0.5, 1e-6);
    EXPECT_EQ(byPath.at("DemoScene/obj_Panel/img_Timer").at("sprite"), "demo/ring");
    EXPECT_FALSE(byPath.at("DemoScene/obj_Panel").contains("text"));
    auto rect = byPath.at("DemoScene/obj_Panel").at("rect");
    // A rect is x, y, width, height: 80 from the left and 920 wide leaves another 80 on the right
    // of the 1080 wide screen.
    EXPECT_FLOAT_EQ(rect[0].get<float>(), 80.0f);
    EXPECT_FLOAT_EQ(rect[2].get<float>(), 920.0f);

    SDL_Surface* loaded = IMG_Load((dir / "end.png").c_str());
    ASSERT_NE(loaded, nullptr);
    // Converted to a known format so that each pixel is one Uint32, whatever layout the PNG was
    // loaded in.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    auto pixel = [&](int x, int y) {
        // The pitch counts bytes and a pixel takes 4, so y * pitch / 4 is the index of the row's
        // first pixel. The mask drops alpha.
        return static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x] & 0xFFFFFF;
    };
    EXPECT_EQ(shot->w, 1080);
    EXPECT_EQ(shot->h, 1920);
    EXPECT_EQ(pixel(5, 5), 0xEAF6FFu) << "the sky's top colour";
    // The top of the radial fill (70 % clockwise from the top) is drawn, its left is not.
    Uint32 ringRight = pixel(540 + 105, 960 + 430);
    Uint32 ringLeftTop = pixel(540 - 80, 960 + 430 - 80);
    // The mask leaves green in its place, so the bound reads as green below 0xC0. The fill ends at
    // 70 % of 360, or 252 degrees: this point, to the right, lies inside it, and the one at the
    // upper left, at 315 degrees, lies outside.
    EXPECT_LT(ringRight & 0xFF00, 0xC000u) << "violet ring at its right";
    EXPECT_GT(ringLeftTop & 0xFF00, 0xE000u) << "no ring in its last, empty eighth";
    SDL_FreeSurface(shot);
    SDL_FreeSurface(loaded);
}

// A script that must fail. Exit code 1 means that a line failed while the script ran, 2 that the
// script was refused as it was read.
struct FailingCase {
    const char* label;
    const char* script;
    int exitCode;
    const char* message; ///< expected in the log
};

// GoogleTest finds this by argument type and prints the label in place of the struct's raw bytes.
void PrintTo(const FailingCase& c, std::ostream* os) {
    *os << c.label;
}

class FailingScriptTest : public ScenarioTest, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(FailingScriptTest, EndsWithTheLineAndANonZeroExit) {
    RunResult r = run(GetParam().script);
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.log;
    EXPECT_NE(r.log.find(GetParam().message), std::string::npos) << r.log;
}

INSTANTIATE_TEST_SUITE_P(
    Scenario, FailingScriptTest,
    ::testing::Values(
        FailingCase{"wrong_text", "frames 1\nexpect-text **/txt_Title Hello\n", 1,
                    "line 2: expect-text **/txt_Title Hello: expected 'Hello', found 'Найди отличия'"},
        FailingCase{"missing_node", "\n# comment\nexpect-node **/btn_Nowhere\n", 1,
                    "line 3: expect-node **/btn_Nowhere: no active node matches"},
        FailingCase{"tap_missing_node", "tap-node DemoScene/img_Picture\n", 1, "line 1: tap-node"},
        FailingCase{"syntax_error", "frames 1\ntap 10\n", 2, "input.script:2: tap: missing number"},
        FailingCase{"unknown_command", "jump 1 2\n", 2, "input.script:1: unknown command 'jump'"}),
    [](const auto& param) { return std::string(param.param.label); });

// The last line would fail with exit code 1 if it were reached, so 0 shows that quit ended the
// script.
TEST_F(ScenarioTest, QuitEndsTheRunBeforeLaterLines) {
    RunResult r = run("frames 3\nquit\nexpect-node **/btn_Nowhere\n");
    EXPECT_EQ(r.exitCode, 0) << r.log;
}

TEST_F(ScenarioTest, FrameLimitBeforeTheScriptsEndFails) {
    RunResult r = run("wait 5\nexpect-node DemoScene\n", "--frames 10");
    EXPECT_EQ(r.exitCode, 1) << r.log;
    EXPECT_NE(r.log.find("ended the run at line 1"), std::string::npos) << r.log;
}

class UsageErrorTest : public ScenarioTest, public ::testing::WithParamInterface<const char*> {};

// The exit code alone is checked, so the output is thrown away. The closing `--frames 2` keeps a
// run short should the option under test be accepted after all.
TEST_P(UsageErrorTest, ExitsWithTwo) {
    std::string command = "'" + game.string() + "' --headless --demo-scene --data-dir '" + dir.string() +
                          "/data' " + GetParam() + " --frames 2 > /dev/null 2>&1";
    int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2) << GetParam();
}

// A frame time that is no number would freeze the clock; a frame count beyond its type would
// be wrapped into another count.
INSTANTIATE_TEST_SUITE_P(Options, UsageErrorTest,
                         ::testing::Values("--fixed-dt nope", "--fixed-dt nan", "--fixed-dt inf",
                                           "--fixed-dt -nan", "--frames 99999999999999999999",
                                           "--frames 1e30", "--frames -1"));

struct HarnessCase {
    const char* label;
    // A std::string, since one script is put together at run time by manyAnyLevels.
    std::string script;
    const char* extra;
    int exitCode;
    const char* message;
};

void PrintTo(const HarnessCase& c, std::ostream* os) {
    *os << c.label;
}

class HarnessLimitTest : public ScenarioTest, public ::testing::WithParamInterface<HarnessCase> {};

// Builds its own command in place of run(), because the game has to be started through `timeout`.
TEST_P(HarnessLimitTest, EndsPromptlyWithTheUsualError) {
    std::ofstream(dir / "input.script") << GetParam().script;
    // `timeout` stands between a fault that runs away and the test's own time limit.
    std::string command = "cd '" + dir.string() + "' && timeout -s KILL 60 '" + game.string() +
                          "' --headless --demo-scene --data-dir data --script input.script " +
                          GetParam().extra + " 2> log.txt";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    // A game killed by `timeout` cannot yield the 1 or 2 expected here, so a run that hangs fails
    // this comparison.
    EXPECT_EQ(WEXITSTATUS(status), GetParam().exitCode) << readAll(dir / "log.txt");
    EXPECT_NE(readAll(dir / "log.txt").find(GetParam().message), std::string::npos)
        << readAll(dir / "log.txt");
}

// 200 any-level segments before a name that no node has, which is the costliest kind of search for
// a matcher that backtracks.
std::string manyAnyLevels() {
    std::string pattern;
    for (int i = 0; i < 200; ++i) {
        pattern += "**/";
    }
    return "frames 1\nexpect-node " + pattern + "Nowhere\n";
}

// 2147483647 is the largest int and is accepted, so the frame limit ends that run with 1; one more
// is refused on reading, with 2. The malformed index ends with 1, not 2: a node pattern is judged
// when its line runs.
INSTANTIATE_TEST_SUITE_P(
    Scenario, HarnessLimitTest,
    ::testing::Values(
        // The frames are counted as they pass, not laid out in memory first.
        HarnessCase{"huge_frame_count", "frames 2147483647\n", "--frames 20", 1, "ended the run at line 1"},
        HarnessCase{"frame_count_beyond_int", "frames 2147483648\n", "", 2, "out of range"},
        HarnessCase{"drag_of_a_day", "drag 1 1 500 500 86400\n", "--frames 20", 1, "ended the run at line 1"},
        HarnessCase{"coordinate_beyond_float", "tap 1e39 1\n", "", 2, "out of range"},
        HarnessCase{"many_any_level_segments", manyAnyLevels(), "", 1, "no active node matches"},
        HarnessCase{"index_beyond_size", "frames 1\nexpect-node DemoScene#99999999999999999999999\n", "", 1,
                    "malformed node pattern"}),
    [](const auto& param) { return std::string(param.param.label); });

} // namespace
