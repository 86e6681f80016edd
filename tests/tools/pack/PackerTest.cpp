// The packer on small packs made for each fault: it names the fault and writes no catalog.
#include "TestPaths.h"
#include "detector/Image.h"
#include "engine/platform/Sha256.h"
#include "packer/FileWrite.h"
#include "packer/Pack.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace {

namespace fs = std::filesystem;
namespace pk = tools::packer;

// The one level the small pack holds. Several cases below spell this name out in their paths and
// expected messages, and one relies on the level having five differences, so another level cannot
// be put here alone.
const char* kKey = "ClickArea_Stage_1";

// Gives each test a private, sound pack made of one real level and one sprite. Since nothing is
// wrong with it at the start, a problem reported after one deliberate change can be traced to that
// change.
class SmallPack : public testing::Test {
protected:
    void SetUp() override {
        // For a parameterised test the name includes the case, as in
        // AreNamedAndLeaveNoCatalog/missing_picture, so cases do not share a folder.
        scratch_ = std::make_unique<testsupport::TempFolder>(
            "diff_packer_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        root_ = scratch_->path();
        // copy_file does not create folders, so these have to exist before the copies.
        fs::create_directories(root_ / "content" / "levels");
        fs::create_directories(root_ / "resources" / "ui");
        const fs::path built = testsupport::contentDir();
        // The suffix is a std::string on purpose: kKey is a plain pointer, and adding two of those
        // does not compile.
        for (const std::string suffix : {".json", "_up.jpg", "_down.jpg"}) {
            fs::copy_file(built / "levels" / (kKey + suffix), root_ / "content" / "levels" / (kKey + suffix));
        }
        // Part of a sound pack: the case missing_marker_sprite removes it and expects a problem.
        fs::copy_file(testsupport::resourcesDir() / "ui" / "marker_green.png",
                      root_ / "resources" / "ui" / "marker_green.png");
        options_.contentDir = root_ / "content";
        options_.resourcesDir = root_ / "resources";
        // Lowered to what the pack holds, one main level and no pool level. The case
        // too_few_main_levels raises the first to 2 to provoke its problem.
        options_.minStageLevels = 1;
        options_.minPoolLevels = 0;
    }

    // Owns the folder that root_ and the two option paths point into. It is a pointer because the
    // folder's name is known only once the test runs.
    std::unique_ptr<testsupport::TempFolder> scratch_;
    fs::path root_;
    pk::PackOptions options_;
};

TEST_F(SmallPack, ASoundPackGetsACatalogWhoseHashVerifies) {
    const pk::PackReport report = pk::buildPack(options_);
    ASSERT_TRUE(report.ok()) << report.problems.front();
    const auto catalog = pk::readWholeFile(options_.contentDir / "catalog.json");
    const auto hash = pk::readWholeFile(options_.contentDir / "catalog.hash");
    ASSERT_TRUE(catalog && hash);
    EXPECT_EQ(*hash, engine::sha256Hex(*catalog));
    const auto doc = nlohmann::json::parse(*catalog);
    // JSON arrays compare in order, so the dependencies must be listed with down before up.
    EXPECT_EQ(doc["entries"][kKey]["deps"],
              nlohmann::json::array({"Levels/ClickArea_Stage_1/down", "Levels/ClickArea_Stage_1/up"}));
    EXPECT_EQ(doc["labels"]["Source"], nlohmann::json::array({kKey}));
}

TEST_F(SmallPack, ASecondRunChangesNothing) {
    ASSERT_TRUE(pk::buildPack(options_).ok());
    const auto stamp = fs::last_write_time(options_.contentDir / "catalog.json");
    const auto bytes = pk::readWholeFile(options_.contentDir / "catalog.json");
    // Without the pause a rewrite could fall into the same tick of the file clock and leave an
    // equal time stamp, hiding what the test looks for.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(pk::buildPack(options_).ok());
    EXPECT_EQ(fs::last_write_time(options_.contentDir / "catalog.json"), stamp);
    EXPECT_EQ(pk::readWholeFile(options_.contentDir / "catalog.json"), bytes);
}

// Parses the level's template, lets the caller change it and writes it back. A failed assertion
// leaves only this helper, not the test that called it.
void editTemplate(const fs::path& content, const std::function<void(nlohmann::json&)>& edit) {
    const fs::path file = content / "levels" / (std::string(kKey) + ".json");
    nlohmann::json doc = nlohmann::json::parse(*pk::readWholeFile(file));
    edit(doc);
    ASSERT_TRUE(pk::writeIfChanged(file, doc.dump()));
}

// SetUp makes no config folder; writeIfChanged creates missing parent folders, as the FileWrite
// test below checks.
void writeTable(const fs::path& content, const std::string& text) {
    ASSERT_TRUE(pk::writeIfChanged(content / "config" / "DataConfig.json", text));
}

// Spot `index` of the small pack's level as x, y, w, h.
std::array<int, 4> spotBox(const nlohmann::json& doc, size_t index) {
    const auto& clicker = doc["root"]["children"][index];
    return {clicker["pos"][0].get<int>(), clicker["pos"][1].get<int>(), clicker["size"][0].get<int>(),
            clicker["size"][1].get<int>()};
}

// True when the boxes are closer than margin on both axes at once. With margin 30, a box at x 0 of
// width 90 and one at x 110 are too close (110 < 120), while one at x 120 is clear, whatever their
// rows.
bool overlaps(const std::array<int, 4>& a, const std::array<int, 4>& b, int margin) {
    return a[0] < b[0] + b[2] + margin && b[0] < a[0] + a[2] + margin && a[1] < b[1] + b[3] + margin &&
           b[1] < a[1] + a[3] + margin;
}

// Moves spot 0 to a place of the picture where no difference is.
void moveFirstSpotAway(nlohmann::json& doc) {
    const auto first = spotBox(doc, 0);
    // Tries places in steps of 20 px from the top left. The bounds keep the whole box inside the
    // 1040x740 picture, so the move does not also cause the problem of a spot outside it.
    for (int y = 0; y + first[3] <= 740; y += 20) {
        for (int x = 0; x + first[2] <= 1040; x += 20) {
            const std::array<int, 4> place{x, y, first[2], first[3]};
            bool free = true;
            // Starts at 0 so that the spot's own old place is avoided too; otherwise the moved
            // area could still cover its difference. The margin of 30 is above the 20 px the
            // packer asks for, so spacing is not at fault either. If no place is free the template
            // stays unchanged, and the test fails because the pack is still sound.
            for (size_t i = 0; i < doc["root"]["children"].size(); ++i) {
                free = free && !overlaps(place, spotBox(doc, i), 30);
            }
            if (free) {
                doc["root"]["children"][0]["pos"] = {x, y};
                return;
            }
        }
    }
}

// Puts spot 1 beside spot 0, 5 px from it.
void crowdSecondSpot(nlohmann::json& doc) {
    const auto first = spotBox(doc, 0);
    const auto second = spotBox(doc, 1);
    const int right = first[0] + first[2] + 5;
    // Goes to the right if the box fits there, else to the left. With spot 0 at x 100 and 90 wide,
    // right is 195, which leaves 5 px after its edge at 190. Sharing the row makes that gap the
    // only distance between them.
    const int x = right + second[2] <= 1040 ? right : first[0] - second[2] - 5;
    doc["root"]["children"][1]["pos"] = {x, first[1]};
}

// Paints spot 0 and its surroundings red in the upper picture and green in the lower one: a change only
// colour tells, and one that deuteranopes do not see.
void recolourRedToGreen(const fs::path& content) {
    const auto doc =
        nlohmann::json::parse(*pk::readWholeFile(content / "levels" / (std::string(kKey) + ".json")));
    const auto box = spotBox(doc, 0);
    for (const auto& [file, colour] :
         {std::pair<const char*, std::array<std::uint8_t, 3>>{"_up.jpg", {232, 65, 63}},
          {"_down.jpg", {88, 190, 76}}}) {
        const fs::path path = content / "levels" / (std::string(kKey) + file);
        tools::detector::Image image = tools::detector::loadImage(path).image;
        // Beyond the tap area on every side, so that inside it only the two colours meet.
        for (int y = std::max(0, box[1] - 30); y < std::min(image.height, box[1] + box[3] + 30); ++y) {
            for (int x = std::max(0, box[0] - 30); x < std::min(image.width, box[0] + box[2] + 30); ++x) {
                std::copy(colour.begin(), colour.end(),
                          image.rgb.begin() + (static_cast<long>(y) * image.width + x) * 3);
            }
        }
        ASSERT_TRUE(pk::writeIfChanged(path, tools::detector::encodeJpeg(image, 92)));
    }
}

// One way to break the pack and a part of the message it must cause. The name becomes part of the
// test name, where only letters, digits and underscores may stand.
struct FaultCase {
    const char* name;
    std::function<void(pk::PackOptions&)> damage;
    const char* problem;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

// Inherits SetUp, so every case starts from the sound pack and applies its own damage afterwards.
class PackFaults : public SmallPack, public testing::WithParamInterface<FaultCase> {};

TEST_P(PackFaults, AreNamedAndLeaveNoCatalog) {
    // The damage receives the options, so it can change files through their folders or alter the
    // limits themselves.
    GetParam().damage(options_);
    const pk::PackReport report = pk::buildPack(options_);
    ASSERT_FALSE(report.ok());
    bool named = false;
    for (const auto& problem : report.problems) {
        // One change may cause several problems, and any of them may match. Two cases rely on
        // this: both move spot 0 away, one looks for the uncovered difference and the other for
        // the empty tap area.
        named |= problem.find(GetParam().problem) != std::string::npos;
    }
    EXPECT_TRUE(named) << "first problem: " << report.problems.front();
    // SetUp copies no catalog, so one found here would have been written by the failed run.
    EXPECT_FALSE(fs::exists(options_.contentDir / "catalog.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PackFaults,
    testing::Values(
        FaultCase{
            "missing_picture",
            [](pk::PackOptions& o) { fs::remove(o.contentDir / "levels" / "ClickArea_Stage_1_down.jpg"); },
            "missing file: levels/ClickArea_Stage_1_down.jpg"},
        FaultCase{"damaged_picture",
                  [](pk::PackOptions& o) {
                      // The file keeps its name and only its bytes are bad, which separates this
                      // case from a missing picture.
                      pk::writeIfChanged(o.contentDir / "levels" / "ClickArea_Stage_1_up.jpg",
                                         "broken download");
                  },
                  "not a JPEG or PNG"},
        FaultCase{"damaged_template",
                  [](pk::PackOptions& o) {
                      pk::writeIfChanged(o.contentDir / "levels" / "ClickArea_Stage_1.json", "{");
                  },
                  "not a level template"},
        FaultCase{"spot_outside_picture",
                  [](pk::PackOptions& o) {
                      editTemplate(o.contentDir, [](nlohmann::json& d) {
                          // The corner itself is inside the picture, but an area at least 90 px
                          // wide reaches x 1090, past 1040.
                          d["root"]["children"][0]["pos"] = {1000, 700};
                      });
                  },
                  "lies outside its picture"},
        FaultCase{"picture_of_another_level",
                  [](pk::PackOptions& o) {
                      editTemplate(o.contentDir,
                                   [](nlohmann::json& d) { d["fields"]["sp_Up"] = "Levels/Other/up"; });
                  },
                  "not one of its pictures"},
        FaultCase{"too_few_differences",
                  [](pk::PackOptions& o) {
                      // The level has five differences; four is one below the lower bound.
                      editTemplate(o.contentDir, [](nlohmann::json& d) { d["root"]["children"].erase(0); });
                  },
                  "4 differences, a main level has 5 to 12"},
        FaultCase{"tap_area_beside_its_difference",
                  [](pk::PackOptions& o) { editTemplate(o.contentDir, moveFirstSpotAway); },
                  "lies outside every tap area"},
        FaultCase{"tap_area_over_nothing",
                  [](pk::PackOptions& o) { editTemplate(o.contentDir, moveFirstSpotAway); },
                  "spot 0 covers no visible difference"},
        FaultCase{"tap_area_too_small",
                  [](pk::PackOptions& o) {
                      editTemplate(o.contentDir, [](nlohmann::json& d) {
                          d["root"]["children"][0]["size"] = {60, 60};
                      });
                  },
                  "spot 0 is 60x60, a tap area is at least 90 px wide and high"},
        FaultCase{"tap_areas_too_close",
                  [](pk::PackOptions& o) { editTemplate(o.contentDir, crowdSecondSpot); },
                  "spots 0 and 1 are 5 px apart, tap areas keep at least 20"},
        FaultCase{"change_hidden_from_colour_blind_players",
                  [](pk::PackOptions& o) { recolourRedToGreen(o.contentDir); },
                  "hard to see with deuteranopia"},
        FaultCase{"missing_marker_sprite",
                  [](pk::PackOptions& o) { fs::remove(o.resourcesDir / "ui" / "marker_green.png"); },
                  "missing sprite ui/marker_green"},
        FaultCase{
            "table_names_a_missing_template",
            [](pk::PackOptions& o) {
                writeTable(
                    o.contentDir,
                    R"({"levelCFG":{"levelItems":[{"levelID":"Stage_2","clickAreaID":"ClickArea_Stage_2"}]}})");
            },
            "the tables name the template ClickArea_Stage_2"},
        FaultCase{"table_names_a_missing_sound",
                  [](pk::PackOptions& o) {
                      // The small pack contains no audio at all, so a sound named by the table is
                      // bound to be missing.
                      writeTable(o.contentDir, R"({"audioCFG":{"audioTable":{"3":"Audio/click"}}})");
                  },
                  "the sound table names Audio/click"},
        FaultCase{"table_names_a_missing_picture",
                  [](pk::PackOptions& o) {
                      writeTable(o.contentDir, R"({"cards":[{"cardSourceNmae":"ui/postcard_99"}]})");
                  },
                  "the tables name the picture ui/postcard_99"},
        FaultCase{"damaged_table", [](pk::PackOptions& o) { writeTable(o.contentDir, "{\"levelCFG\": ["); },
                  "config/DataConfig.json: damaged JSON"},
        FaultCase{"too_few_main_levels", [](pk::PackOptions& o) { o.minStageLevels = 2; },
                  "only 1 main levels, at least 2 needed"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(FileWrite, RewritesOnlyWhenTheBytesChange) {
    const testsupport::TempFolder scratch("diff_filewrite_test");
    // The folder "missing" does not exist yet, so the first write also has to create it.
    const fs::path file = scratch / "missing" / "a.txt";
    ASSERT_TRUE(pk::writeIfChanged(file, "one"));
    // Setting the time back an hour makes any rewrite show as a large jump, without waiting for
    // the file clock.
    const auto before = fs::last_write_time(file) - std::chrono::hours(1);
    fs::last_write_time(file, before);
    ASSERT_TRUE(pk::writeIfChanged(file, "one"));
    EXPECT_EQ(fs::last_write_time(file), before);
    ASSERT_TRUE(pk::writeIfChanged(file, "two"));
    EXPECT_NE(fs::last_write_time(file), before);
    EXPECT_EQ(pk::readWholeFile(file), "two");
    // After a successful write no temporary file may be left beside the target.
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

} // namespace
