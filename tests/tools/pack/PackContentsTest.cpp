// Checks the content pack this build made, with means of its own: SDL_image decodes the pictures
// as the game will, and the differences are recomputed pixel by pixel.
#include "TestPaths.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Sha256.h"
#include "packer/FileWrite.h"
#include "packer/Pack.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using tools::packer::readWholeFile;

// Stricter than what a player can see: even faint differences must lie inside a spot.
constexpr int kTolerance = 16;
// Colour distance a pixel must exceed to count towards the difference its tap area covers. A pixel
// with a distance of 17 to 40 has to lie inside a tap area but adds nothing to that area's count:
// 180 against 150 in one channel is 30, so it is checked for its place only.
constexpr int kVisible = 40;

// The catalog is read once and shared by the tests of this suite, so they must leave it as it is.
// Indexing a non-const JSON object with an absent key adds a null member, which later tests would
// see; ask contains() when the question is whether a key exists.
class BuiltPack : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto text = readWholeFile(testsupport::contentDir() / "catalog.json");
        ASSERT_TRUE(text) << "no catalog in " << testsupport::contentDir();
        // The text is kept beside the parsed form because the hash covers the exact bytes; writing
        // the parsed catalog out again could change spacing or key order.
        catalogText_ = *text;
        catalog_ = nlohmann::json::parse(catalogText_);
    }
    // Keys come back in the object's sorted text order, so ClickArea_Stage_10 stands before
    // ClickArea_Stage_2. A position in this list says nothing about the level number.
    static std::vector<std::string> templates() {
        std::vector<std::string> keys;
        for (const auto& [key, entry] : catalog_["entries"].items()) {
            if (entry["type"] == "template") {
                keys.push_back(key);
            }
        }
        return keys;
    }
    static inline std::string catalogText_;
    static inline nlohmann::json catalog_;
};

TEST_F(BuiltPack, CatalogHashVerifies) {
    const auto hash = readWholeFile(testsupport::contentDir() / "catalog.hash");
    ASSERT_TRUE(hash);
    // The whole hash file is compared, so even a newline after the digest fails here.
    EXPECT_EQ(*hash, engine::sha256Hex(catalogText_));
    EXPECT_EQ(hash->size(), 64u);
}

TEST_F(BuiltPack, EveryFileHasItsListedSizeAndHash) {
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(catalog_["files"].empty());
    for (const auto& [name, info] : catalog_["files"].items()) {
        // Checked before the name is joined to the folder: joining an absolute path with /
        // replaces the left side, and the read would then leave the content folder.
        ASSERT_TRUE(engine::paths::isSafeRelativePath(name)) << name;
        const auto bytes = readWholeFile(testsupport::contentDir() / name);
        ASSERT_TRUE(bytes) << name;
        EXPECT_EQ(bytes->size(), info["size"].get<size_t>()) << name;
        EXPECT_EQ(engine::sha256Hex(*bytes), info["sha256"]) << name;
    }
}

TEST_F(BuiltPack, EveryEntryNamesAListedFileAndKnownDependencies) {
    for (const auto& [key, entry] : catalog_["entries"].items()) {
        EXPECT_TRUE(catalog_["files"].contains(entry["file"].get<std::string>())) << key;
        // An entry without "deps" counts as one with an empty list, so leaving the member out is
        // allowed.
        for (const auto& dep : entry.value("deps", nlohmann::json::array())) {
            EXPECT_TRUE(catalog_["entries"].contains(dep.get<std::string>())) << key << " needs " << dep;
        }
    }
}

TEST_F(BuiltPack, HoldsEnoughLevelsAndTheSourceLabelHoldsThemAll) {
    const auto keys = templates();
    int stages = 0;
    int pool = 0;
    for (const auto& key : keys) {
        // rfind with position 0 matches at the start only, and the comparison adds 1 or 0.
        stages += key.rfind("ClickArea_Stage_", 0) == 0;
        pool += key.rfind("ClickArea_Pool_", 0) == 0;
    }
    EXPECT_GE(stages, 200);
    EXPECT_GE(pool, 150);
    // The count alone would let a level 201 make up for a missing level 7, so each number from 1
    // to 200 is asked for by name.
    for (int n = 1; n <= 200; ++n) {
        EXPECT_TRUE(catalog_["entries"].contains("ClickArea_Stage_" + std::to_string(n))) << n;
    }
    const auto& source = catalog_["labels"]["Source"];
    // Catalog keys are unique, so equal sizes together with every key being found mean that the
    // label holds exactly the templates, with no duplicate and no stranger.
    EXPECT_EQ(source.size(), keys.size());
    for (const auto& key : keys) {
        EXPECT_NE(std::find(source.begin(), source.end(), key), source.end()) << key;
    }
}

TEST_F(BuiltPack, HoldsTheTablesTheSoundsAndTheRemoteConfiguration) {
    for (const char* key : {"DataConfig", "LocalizationConfig", "Audio/click", "Audio/wrong", "Audio/find_12",
                            "Audio/bgm_home", "Audio/bgm_game"}) {
        EXPECT_TRUE(catalog_["entries"].contains(key)) << key;
    }
    const auto text = readWholeFile(testsupport::contentDir() / "Config/DifferenceConfig.json");
    ASSERT_TRUE(text);
    const auto doc = nlohmann::json::parse(*text);
    for (const char* name : {"isShowDebugLogCanvans", "isShowCheat", "isEnableDebug"}) {
        // A flag that is absent reads as null, which equals neither false nor true, so it fails
        // here as well.
        EXPECT_EQ(doc["Release"][name], false) << name;
        EXPECT_EQ(doc["Debug"][name], true) << name;
    }
    // The remote configuration lies in the content folder as a plain file but must not be loadable
    // as a catalog entry.
    EXPECT_FALSE(catalog_["entries"].contains("Config/DifferenceConfig.json"));
}

TEST_F(BuiltPack, DifficultyGrowsAlongTheMainLevels) {
    // Counts the tap areas of main level n. An absent file gives 0, which then fails the
    // comparisons below instead of stopping the test with a bad access.
    const auto differences = [](int n) {
        const auto text = readWholeFile(testsupport::contentDir() /
                                        ("levels/ClickArea_Stage_" + std::to_string(n) + ".json"));
        return text ? static_cast<int>(nlohmann::json::parse(*text)["root"]["children"].size()) : 0;
    };
    int first = 0;
    int last = 0;
    for (int n = 1; n <= 10; ++n) {
        first += differences(n);
        last += differences(190 + n);
    }
    // Compares levels 1 to 10 with levels 191 to 200 as sums. If the first ten hold 5 each, 50
    // together, the last ten need at least 81.
    EXPECT_GT(last, first + 30);
    EXPECT_EQ(differences(1), 5);
    EXPECT_EQ(differences(200), 10);
    // The count grows slowly and never falls back: late levels are hard through subtler changes.
    for (int n = 2; n <= 200; ++n) {
        // Both bounds together allow a step of 0 or 1 from one level to the next, so the way from
        // 5 to 10 has exactly five rises.
        EXPECT_GE(differences(n), differences(n - 1)) << n;
        EXPECT_LE(differences(n), differences(n - 1) + 1) << n;
    }
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// Returns a picture of size 0x0 when the file cannot be decoded; the caller's size check turns
// that into a failure.
Picture decodeWithSdl(const fs::path& file) {
    Picture picture;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file.string().c_str()),
                                                                    SDL_FreeSurface);
    if (!loaded) {
        return picture;
    }
    // Whatever layout the decoder chose, the pixels become three bytes in the order red, green,
    // blue, which the comparison relies on.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgb(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0), SDL_FreeSurface);
    picture.width = rgb->w;
    picture.height = rgb->h;
    picture.rgb.resize(static_cast<size_t>(rgb->w) * rgb->h * 3);
    for (int y = 0; y < rgb->h; ++y) {
        // Copied row by row because a surface row may be padded: pitch can be larger than width
        // times 3, while the target has no gaps.
        std::memcpy(picture.rgb.data() + static_cast<size_t>(y) * rgb->w * 3,
                    static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch,
                    static_cast<size_t>(rgb->w) * 3);
    }
    return picture;
}

// Left, top, width and height in picture pixels; the right and bottom edges are exclusive.
// differing collects the clearly visible pixels found inside.
struct TapArea {
    int x, y, w, h;
    int differing = 0;
};

// The heart of fairness: a tap area never misses its difference, and no visible difference lies
// outside every tap area.
TEST_F(BuiltPack, EveryLevelsDifferencesLieInsideItsSpotsAndEverySpotCoversOne) {
    const auto keys = templates();
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const auto& entry = catalog_["entries"][key];
        const auto doc = nlohmann::json::parse(
            *readWholeFile(testsupport::contentDir() / entry["file"].get<std::string>()));
        const auto& fields = doc["fields"];
        // The template holds catalog keys, not file names, so each picture is reached through its
        // entry's "file".
        const Picture up =
            decodeWithSdl(testsupport::contentDir() /
                          catalog_["entries"][fields["sp_Up"].get<std::string>()]["file"].get<std::string>());
        const Picture down = decodeWithSdl(
            testsupport::contentDir() /
            catalog_["entries"][fields["sp_Down"].get<std::string>()]["file"].get<std::string>());
        ASSERT_EQ(up.width, 1040);
        ASSERT_EQ(up.height, 740);
        // The pixel loop indexes both buffers with the upper picture's size, so unequal sizes must
        // end the test before it.
        ASSERT_EQ(down.width, up.width);
        ASSERT_EQ(down.height, up.height);
        const size_t pictureBytes =
            catalog_["files"][catalog_["entries"][fields["sp_Up"].get<std::string>()]["file"]
                                  .get<std::string>()]["size"]
                .get<size_t>() +
            catalog_["files"][catalog_["entries"][fields["sp_Down"].get<std::string>()]["file"]
                                  .get<std::string>()]["size"]
                .get<size_t>();
        // The limit is for both encoded files together, 409600 bytes per level.
        EXPECT_LE(pictureBytes, 400u * 1024u);

        std::vector<TapArea> areas;
        for (const auto& clicker : doc["root"]["children"]) {
            TapArea area{clicker["pos"][0].get<int>(), clicker["pos"][1].get<int>(),
                         clicker["size"][0].get<int>(), clicker["size"][1].get<int>()};
            EXPECT_GE(area.w, 90);
            EXPECT_GE(area.h, 90);
            EXPECT_GE(area.x, 0);
            EXPECT_GE(area.y, 0);
            EXPECT_LE(area.x + area.w, up.width);
            EXPECT_LE(area.y + area.h, up.height);
            for (const TapArea& other : areas) {
                // Areas that only touch count as apart: one starting at x 190 beside one at x 100
                // with width 90 passes. Each pixel then belongs to one area at most.
                const bool apart = area.x >= other.x + other.w || other.x >= area.x + area.w ||
                                   area.y >= other.y + other.h || other.y >= area.y + area.h;
                EXPECT_TRUE(apart) << "two tap areas overlap at " << area.x << "," << area.y;
            }
            areas.push_back(area);
        }
        int outside = 0;
        for (int y = 0; y < up.height; ++y) {
            for (int x = 0; x < up.width; ++x) {
                const std::uint8_t* a = up.rgb.data() + (static_cast<size_t>(y) * up.width + x) * 3;
                const std::uint8_t* b = down.rgb.data() + (static_cast<size_t>(y) * up.width + x) * 3;
                // The largest channel difference decides, so a change in a single channel is not
                // averaged away by the other two.
                const int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
                if (d <= kTolerance) {
                    continue;
                }
                bool inside = false;
                for (TapArea& area : areas) {
                    if (x >= area.x && y >= area.y && x < area.x + area.w && y < area.y + area.h) {
                        // Runs for every pixel past the tolerance, but only the visible ones are
                        // counted; a faint one merely marks itself as inside.
                        area.differing += d > kVisible ? 1 : 0;
                        inside = true;
                    }
                }
                outside += inside ? 0 : 1;
            }
        }
        EXPECT_EQ(outside, 0) << "differing pixels outside every tap area";
        for (const TapArea& area : areas) {
            // A hundred pixels is a patch of 10x10, little more than one percent of the smallest
            // allowed area of 90x90.
            EXPECT_GE(area.differing, 100)
                << "the spot at " << area.x << "," << area.y << " covers no visible difference";
        }
    }
}

} // namespace
