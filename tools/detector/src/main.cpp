// diff_detect: turns an authored pair of pictures into a level template and its two JPEG pictures.
#include "detector/LevelTemplate.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>

namespace {

// The key becomes part of file names, so separators and dots are refused and it cannot lead out of
// the content folder. The lambda takes unsigned char because std::isalnum is undefined for
// negative values.
bool isPlainKey(const std::string& key) {
    return !key.empty() && key.size() <= 64 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

// Writes beside the target and renames, so a reader finds the old file or the new one, not a
// half-written one.
bool writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::error_code error;
    // The error is not looked at here: without the folder, opening the temporary file fails and
    // the write below reports it.
    std::filesystem::create_directories(file.parent_path(), error);
    const auto temporary = std::filesystem::path(file.string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            return false;
        }
    }
    // rename sets the error code anew, so the result does not depend on what create_directories
    // left in it.
    std::filesystem::rename(temporary, file, error);
    return !error;
}

} // namespace

// Exits with 0 on success, 1 when the pictures cannot be loaded, are refused or cannot be written,
// and 2 when --key or --out is missing or unusable. Wrong options end in CLI11 with its own codes.
int main(int argc, char** argv) {
    namespace det = tools::detector;
    CLI::App app{"Turns two pictures that differ in a few places into a level template."};
    std::string upPath;
    std::string downPath;
    std::string key;
    std::string outDir;
    bool checkOnly = false;
    // The options below write straight into this object, so one that is not given keeps its
    // default from Settings.
    det::Settings settings;
    app.add_option("--up", upPath, "the upper picture (PNG or JPEG)")->required();
    app.add_option("--down", downPath, "the lower picture (PNG or JPEG), same size")->required();
    // Neither --key nor --out is marked as required, because --check works without them; they are
    // tested after that branch.
    app.add_option("--key", key, "the template key, e.g. ClickArea_Pool_97 (letters, digits, _ and -)");
    app.add_option("--out", outDir, "the content folder that receives levels/<key>.json and the pictures");
    app.add_flag("--check", checkOnly, "only print the differences found");
    app.add_option("--tolerance", settings.tolerance, "colour difference per channel that counts");
    app.add_option("--radius", settings.radius, "differing pixels this close join one difference");
    app.add_option("--growth", settings.growth,
                   "the shape the radius reaches within: square (the default) or round (a distance)")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, det::MaskGrowth>{{"square", det::MaskGrowth::Square},
                                                   {"round", det::MaskGrowth::Round}},
            CLI::ignore_case));
    app.add_option("--margin", settings.margin, "extra border of the tap area");
    app.add_option("--min-pixels", settings.minRegionPixels, "smallest visible difference in pixels");
    app.add_option("--max-count", settings.maxCount, "most differences a level may have");
    CLI11_PARSE(app, argc, argv);

    const det::PairLoad pair = det::loadPair(upPath, downPath);
    if (!pair.ok()) {
        std::cerr << "diff_detect: " << pair.error() << "\n";
        return 1;
    }
    const det::ImageLoad& up = pair.up;
    const det::ImageLoad& down = pair.down;
    // This mode compares the pictures as given, without the JPEG step of buildLevel, so its
    // findings may differ slightly from those of the written level.
    if (checkOnly) {
        const det::Detection detection = det::detect(up.image, down.image, settings);
        for (const det::Spot& spot : detection.spots) {
            std::cout << "difference at " << spot.region.x << "," << spot.region.y << " size "
                      << spot.region.w << "x" << spot.region.h << " (" << spot.pixels << " pixels), tap area "
                      << spot.tap.x << "," << spot.tap.y << " " << spot.tap.w << "x" << spot.tap.h << "\n";
        }
        // Tested only after the printing, so that any spots returned with a refusal are still
        // shown.
        if (!detection.ok()) {
            std::cerr << "diff_detect: refused: " << detection.error << "\n";
            return 1;
        }
        return 0;
    }
    if (!isPlainKey(key) || outDir.empty()) {
        std::cerr << "diff_detect: --key (letters, digits, _ and -) and --out are needed to write a level\n";
        return 2;
    }
    const det::LevelFiles files = det::buildLevel(key, up.image, down.image, settings);
    if (!files.ok()) {
        std::cerr << "diff_detect: refused: " << files.error << "\n";
        return 1;
    }
    const std::filesystem::path out(outDir);
    // The order matters: the template comes last and || stops at the first failure, so a new
    // template is put in place only once both of its pictures are there.
    if (!writeFile(out / det::upPictureFile(key), files.upJpeg) ||
        !writeFile(out / det::downPictureFile(key), files.downJpeg) ||
        !writeFile(out / det::templateFile(key), files.templateJson)) {
        std::cerr << "diff_detect: cannot write into " << outDir << "\n";
        return 1;
    }
    std::cout << key << ": " << files.spots.size() << " differences, JPEG quality " << files.quality << ", "
              << (files.upJpeg.size() + files.downJpeg.size()) << " bytes\n";
    return 0;
}
