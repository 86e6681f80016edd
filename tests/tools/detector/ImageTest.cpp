#include "detector/Image.h"
#include "detector/LevelTemplate.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace det = tools::detector;

det::Image gradientPicture(int width, int height) {
    det::Image image;
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
            p[0] = static_cast<std::uint8_t>(x * 255 / width);
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            p[2] = 128;
        }
    }
    return image;
}

class TempFolder : public testing::Test {
protected:
    void SetUp() override {
        scratch_ = std::make_unique<testsupport::TempFolder>(
            "diff_image_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        folder_ = scratch_->path();
    }
    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return folder_ / name;
    }
    std::unique_ptr<testsupport::TempFolder> scratch_;
    std::filesystem::path folder_;
};

TEST_F(TempFolder, JpegAndPngRoundTrip) {
    const det::Image picture = gradientPicture(64, 48);
    const det::ImageLoad jpeg = det::loadImage(write("a.jpg", det::encodeJpeg(picture, 90)));
    ASSERT_TRUE(jpeg.ok()) << jpeg.error;
    EXPECT_EQ(jpeg.image.width, 64);
    EXPECT_EQ(jpeg.image.height, 48);
    ASSERT_TRUE(det::writePng(picture, folder_ / "a.png"));
    const det::ImageLoad png = det::loadImage(folder_ / "a.png");
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.image.rgb, picture.rgb); // PNG is lossless
}

TEST(Image, JpegBytesAreReproducible) {
    const det::Image picture = gradientPicture(80, 60);
    EXPECT_EQ(det::encodeJpeg(picture, 85), det::encodeJpeg(picture, 85));
}

struct DamagedCase {
    const char* name;
    std::string bytes;
    const char* message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedFiles : public TempFolder, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFiles, AreRefusedWithAClearMessage) {
    const DamagedCase& c = GetParam();
    const det::ImageLoad load = det::loadImage(write("picture", c.bytes));
    EXPECT_FALSE(load.ok());
    EXPECT_NE(load.error.find(c.message), std::string::npos) << load.error;
    EXPECT_NE(load.error.find("picture"), std::string::npos) << "the message names the file: " << load.error;
}

std::string cutJpeg(double keep) {
    const std::string whole = det::encodeJpeg(gradientPicture(64, 64), 90);
    return whole.substr(0, static_cast<size_t>(static_cast<double>(whole.size()) * keep));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFiles,
    testing::Values(DamagedCase{"text", "hello, not a picture", "not a JPEG or PNG"},
                    DamagedCase{"empty", "", "not a JPEG or PNG"},
                    DamagedCase{"jpeg_cut_in_header", cutJpeg(0.05), "damaged JPEG"},
                    DamagedCase{"jpeg_cut_in_data", cutJpeg(0.6), "damaged JPEG data"},
                    DamagedCase{"truncated_png", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "damaged PNG"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Image, MissingFileIsNamed) {
    const det::ImageLoad load = det::loadImage("/nonexistent/folder/up.png");
    EXPECT_FALSE(load.ok());
    EXPECT_NE(load.error.find("/nonexistent/folder/up.png: cannot open"), std::string::npos) << load.error;
}

TEST(LevelTemplate, EverySpotBecomesAClickerWithTapAreaAndMarker) {
    det::Spot spot;
    spot.tap = {100, 50, 120, 90};
    spot.region = {110, 60, 80, 40};
    spot.markerX = 150;
    spot.markerY = 80;
    spot.markerSize = 100;
    const auto doc = det::levelTemplate("ClickArea_Stage_3", 1040, 740, {spot, spot});
    EXPECT_EQ(doc["template"], "ClickArea_Stage_3");
    EXPECT_EQ(doc["type"], "DifferenceClickArea");
    EXPECT_EQ(doc["fields"]["sp_Up"], "Levels/ClickArea_Stage_3/up");
    EXPECT_EQ(doc["fields"]["sp_Down"], "Levels/ClickArea_Stage_3/down");
    const auto& root = doc["root"];
    EXPECT_EQ(root["name"], "obj_AreaInfo");
    EXPECT_EQ(root["size"], nlohmann::ordered_json::array({1040, 740}));
    ASSERT_EQ(root["children"].size(), 2u);
    const auto& clicker = root["children"][1];
    EXPECT_EQ(clicker["name"], "Clicker_1");
    EXPECT_EQ(clicker["pos"], nlohmann::ordered_json::array({100, 50}));
    EXPECT_EQ(clicker["size"], nlohmann::ordered_json::array({120, 90}));
    EXPECT_EQ(clicker["components"][0]["type"], "DifferentClicker");
    EXPECT_EQ(clicker["children"][0]["name"], "btn_Clicker");
    EXPECT_EQ(clicker["children"][1]["name"], "img_GreenCircle");
    EXPECT_EQ(clicker["children"][1]["active"], false);
    // The marker is placed on the centre of the differing pixels, relative to the clicker.
    EXPECT_EQ(clicker["children"][1]["pos"], nlohmann::ordered_json::array({50, 30}));
}

TEST(LevelTemplate, BuildLevelRefusesMismatchedPictures) {
    const det::LevelFiles files = det::buildLevel("ClickArea_Pool_1", gradientPicture(64, 48),
                                                  gradientPicture(48, 64), det::Settings{});
    EXPECT_FALSE(files.ok());
    EXPECT_NE(files.error.find("differ in size"), std::string::npos) << files.error;
}

} // namespace
