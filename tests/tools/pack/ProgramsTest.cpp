// The pipeline programs as the build runs them: same bytes again, and clear refusals.
#include "TestPaths.h"
#include "detector/Image.h"
#include "packer/FileWrite.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
namespace det = tools::detector;

// status is what pclose returns, a wait status and not the plain exit code: on Linux exit code 1
// arrives as 256. Only a comparison with 0 is meaningful. It stays -1 if the program could not be
// started.
struct ProgramRun {
    int status = -1;
    std::string output;
};

ProgramRun run(const std::string& command) {
    ProgramRun result;
    // Error output is joined to standard output, so the tests can search refusal messages wherever
    // the program prints them.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        return result;
    }
    char buffer[512];
    // Reads until the program closes its end, and only then is the pipe closed. Closing earlier
    // could break off a program that is still writing. The length is passed on because the buffer
    // has no terminating zero.
    while (size_t n = fread(buffer, 1, sizeof(buffer), pipe)) {
        result.output.append(buffer, n);
    }
    result.status = pclose(pipe);
    return result;
}

// The folder and the program can differ in name, as with detector and diff_detect.
std::string program(const std::string& folder, const std::string& name) {
    return (testsupport::binaryDir() / "tools" / folder / name).string();
}

// Gives each test its own scratch folder to write into, so the build's content is only read for
// comparison.
class Programs : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<testsupport::TempFolder>(
            "diff_programs_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        scratch_ = folder_->path();
    }

    // Walks the freshly made files and looks up each one in the build by name. A run that makes
    // only part of the content can therefore be checked; files that only the build has are not
    // noticed. A file the build lacks reads as an empty optional and fails the comparison.
    void expectSameFiles(const fs::path& made, const fs::path& built, const std::string& extension) {
        int compared = 0;
        for (const auto& entry : fs::directory_iterator(made)) {
            if (entry.path().extension() != extension) {
                continue;
            }
            EXPECT_EQ(tools::packer::readWholeFile(entry.path()),
                      tools::packer::readWholeFile(built / entry.path().filename()))
                << entry.path().filename() << " differs from the build's copy";
            ++compared;
        }
        // Without this, a program that wrote nothing with the extension would pass.
        EXPECT_GT(compared, 0);
    }

    std::unique_ptr<testsupport::TempFolder> folder_;
    fs::path scratch_;
};

TEST_F(Programs, SoundsAreReproducible) {
    const ProgramRun r = run(program("soundgen", "soundgen") + " --out " + scratch_.string());
    ASSERT_EQ(r.status, 0) << r.output;
    expectSameFiles(scratch_, testsupport::contentDir() / "audio", ".wav");
}

TEST_F(Programs, SpritesAreReproducible) {
    // Work split over two jobs must still give the build's bytes.
    const ProgramRun r = run(program("artgen", "artgen") + " --jobs 2 --out " + scratch_.string());
    ASSERT_EQ(r.status, 0) << r.output;
    expectSameFiles(scratch_, testsupport::resourcesDir() / "ui", ".png");
}

TEST_F(Programs, ALevelIsReproducible) {
    const fs::path recipe = testsupport::sourceDir() / "content" / "levels" / "levels.json";
    // Making one level alone must give the same bytes as the build's copy, so its result may not
    // depend on the levels made before it.
    const ProgramRun r = run(program("levelgen", "levelgen") + " --recipe " + recipe.string() +
                             " --only ClickArea_Stage_9 --out " + scratch_.string());
    ASSERT_EQ(r.status, 0) << r.output;
    expectSameFiles(scratch_ / "levels", testsupport::contentDir() / "levels", ".jpg");
    expectSameFiles(scratch_ / "levels", testsupport::contentDir() / "levels", ".json");
}

TEST_F(Programs, LevelgenRefusesABrokenRecipe) {
    // The key contains a slash and the entry has nothing else. The test asks only that the entry
    // is named, counted from 0, not which fault is reported.
    tools::packer::writeIfChanged(scratch_ / "recipe.json", R"({"levels":[{"key":"x/y"}]})");
    const ProgramRun r = run(program("levelgen", "levelgen") + " --recipe " +
                             (scratch_ / "recipe.json").string() + " --out " + (scratch_ / "out").string());
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find("recipe entry 0"), std::string::npos) << r.output;
    // The refusal has to come before any output folder is made.
    EXPECT_FALSE(fs::exists(scratch_ / "out" / "levels"));
}

// An authored pair: a plain picture and a copy with three boxes darkened.
void writeAuthoredPair(const fs::path& folder, int downWidth) {
    det::Image up;
    up.width = 600;
    up.height = 400;
    up.rgb.assign(600 * 400 * 3, 180);
    det::Image down = up;
    // Left and top corners of boxes of 40x40 px. They are far enough apart for tap areas 90 px
    // wide: one covering the first box ends by x 150, one covering the second lies between 250 and
    // 390, and one covering the third starts at 430 or later.
    const int boxes[3][2] = {{60, 60}, {300, 150}, {480, 300}};
    for (const auto& box : boxes) {
        for (int y = box[1]; y < box[1] + 40; ++y) {
            for (int x = box[0]; x < box[0] + 40; ++x) {
                // Darker in every channel: a change every player sees, whatever their colour vision.
                std::fill_n(down.rgb.begin() + (static_cast<long>(y) * 600 + x) * 3, 3, 20);
            }
        }
    }
    // The buffer is resized with the width, so the file is a valid picture of another size. Its
    // rows no longer line up with the original, which does not matter where the size alone must
    // lead to a refusal.
    if (downWidth != 600) {
        down.width = downWidth;
        down.rgb.resize(static_cast<size_t>(downWidth) * 400 * 3);
    }
    // PNG is lossless, so the programs see exactly the painted change, 180 against 20, and nothing
    // else.
    ASSERT_TRUE(det::writePng(up, folder / "up.png"));
    ASSERT_TRUE(det::writePng(down, folder / "down.png"));
}

TEST_F(Programs, DetectorTurnsAnAuthoredPairIntoALevel) {
    writeAuthoredPair(scratch_, 600);
    const ProgramRun r =
        run(program("detector", "diff_detect") + " --up " + (scratch_ / "up.png").string() + " --down " +
            (scratch_ / "down.png").string() + " --key ClickArea_Pool_200 --out " + scratch_.string());
    ASSERT_EQ(r.status, 0) << r.output;
    const auto text = tools::packer::readWholeFile(scratch_ / "levels" / "ClickArea_Pool_200.json");
    ASSERT_TRUE(text);
    const auto doc = nlohmann::json::parse(*text);
    EXPECT_EQ(doc["root"]["children"].size(), 3u);
    // The level takes the size of the authored pictures, not the 1040x740 of the built levels.
    EXPECT_EQ(doc["root"]["size"], nlohmann::json::array({600, 400}));
    EXPECT_TRUE(det::loadImage(scratch_ / "levels" / "ClickArea_Pool_200_up.jpg").ok());
    EXPECT_TRUE(det::loadImage(scratch_ / "levels" / "ClickArea_Pool_200_down.jpg").ok());
}

TEST_F(Programs, LevelgenMakesAnAuthoredPairOfTheRecipeIntoALevel) {
    fs::create_directories(scratch_ / "art");
    writeAuthoredPair(scratch_ / "art", 600);
    // The picture paths are relative, and the command does not change the working folder, so they
    // have to be resolved from the recipe's own folder.
    tools::packer::writeIfChanged(
        scratch_ / "recipe.json",
        R"({"levels":[{"key":"ClickArea_Pool_300","up":"art/up.png","down":"art/down.png"}]})");
    const ProgramRun r = run(program("levelgen", "levelgen") + " --recipe " +
                             (scratch_ / "recipe.json").string() + " --out " + (scratch_ / "out").string());
    ASSERT_EQ(r.status, 0) << r.output;
    const auto text = tools::packer::readWholeFile(scratch_ / "out" / "levels" / "ClickArea_Pool_300.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(nlohmann::json::parse(*text)["root"]["children"].size(), 3u);
}

TEST_F(Programs, DetectorGrowsTheMaskRoundWhenAsked) {
    // Two boxes whose corners lie 15 px apart on the diagonal: one difference within a square
    // of radius 8, two within a circle (21 px apart, too far).
    det::Image up;
    up.width = 400;
    up.height = 300;
    up.rgb.assign(static_cast<size_t>(up.width) * up.height * 3, 200);
    det::Image down = up;
    // The boxes cover 100 to 129 and 145 to 174 on both axes. Grown by 8 px as squares they reach
    // 137 from either side and join; circles bridge only 16 of the 21 px between the corners.
    for (const int corner : {100, 145}) {
        for (int y = corner; y < corner + 30; ++y) {
            for (int x = corner; x < corner + 30; ++x) {
                std::fill_n(down.rgb.begin() + (static_cast<long>(y) * up.width + x) * 3, 3,
                            std::uint8_t{20});
            }
        }
    }
    ASSERT_TRUE(det::writePng(up, scratch_ / "up.png"));
    ASSERT_TRUE(det::writePng(down, scratch_ / "down.png"));
    // Ends with a space so that a further option can be appended.
    const std::string check = program("detector", "diff_detect") + " --up " + (scratch_ / "up.png").string() +
                              " --down " + (scratch_ / "down.png").string() + " --check ";
    // Counts the reported differences by their fixed phrase; searching on from at + 1 keeps the
    // same match from being found again.
    const auto differences = [](const std::string& output) {
        size_t count = 0;
        for (size_t at = output.find("difference at"); at != std::string::npos;
             at = output.find("difference at", at + 1)) {
            ++count;
        }
        return count;
    };
    // No growth is named here, so this also fixes the square as the default.
    const ProgramRun square = run(check);
    EXPECT_EQ(square.status, 0) << square.output;
    EXPECT_EQ(differences(square.output), 1u) << square.output;
    // Their 90 px tap areas overlap, so the pair is refused, but both are listed.
    const ProgramRun round = run(check + "--growth round");
    EXPECT_EQ(differences(round.output), 2u) << round.output;
    EXPECT_NE(round.output.find("too close"), std::string::npos) << round.output;
}

// One faulty call of the detector: a width other than 600 makes the pair unequal, downFile may
// name a file that was never written, and extra is appended to the command.
struct RefusalCase {
    const char* name;
    int downWidth;
    const char* downFile;
    const char* extra;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class DetectorRefusals : public Programs, public testing::WithParamInterface<RefusalCase> {};

TEST_P(DetectorRefusals, SayWhyAndWriteNothing) {
    const RefusalCase& c = GetParam();
    // The pair is written for every case, so apart from the case's own fault the input is usable.
    writeAuthoredPair(scratch_, c.downWidth);
    const ProgramRun r =
        run(program("detector", "diff_detect") + " --up " + (scratch_ / "up.png").string() + " --down " +
            (scratch_ / c.downFile).string() + " --out " + scratch_.string() + " " + c.extra);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    // The output folder is also the one holding the input pictures, so only the levels folder
    // tells whether something was written.
    EXPECT_FALSE(fs::exists(scratch_ / "levels"));
}

// Each row departs from a working call in one point. For the limit, the pair has three differences
// against a maximum of 2.
INSTANTIATE_TEST_SUITE_P(
    Pairs, DetectorRefusals,
    testing::Values(RefusalCase{"different_sizes", 640, "down.png", "--key K", "differ in size"},
                    RefusalCase{"unreadable_file", 600, "missing.png", "--key K", "cannot open the file"},
                    RefusalCase{"too_many_for_the_limit", 600, "down.png", "--key K --max-count 2",
                                "too many differences"},
                    RefusalCase{"key_with_a_path", 600, "down.png", "--key ../escape", "--key (letters"},
                    RefusalCase{"unknown_growth", 600, "down.png", "--key K --growth oval", "--growth"}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
