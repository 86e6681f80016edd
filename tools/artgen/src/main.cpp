// artgen: draws every interface sprite of the game as PNG into the built-in resources.
#include "Style.h"
#include "packer/FileWrite.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Draws each registered sprite with Cairo into memory and stores it as a PNG in the output folder.
// The sprite list is filled first and checked for repeated names, then worker threads share it,
// each taking the next index and passing the finished bytes to writeIfChanged. Only when every
// sprite has succeeded are leftover PNGs removed and the optional text list written. The list must
// not change while the workers run, since they read it without a lock.
cairo_status_t appendChunk(void* closure, const unsigned char* data, unsigned int length) {
    // Cairo delivers the PNG in pieces, so each one is appended to the string that renderPng
    // passes as the closure.
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

std::string renderPng(const tools::artgen::SpriteSpec& sprite) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sprite.width, sprite.height);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surfaceGuard(surface,
                                                                                    cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface);
    // Declared after the surface's guard, so the context is destroyed first.
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> crGuard(cr, cairo_destroy);
    sprite.paint(cr, sprite.width, sprite.height);
    cairo_surface_flush(surface);
    std::string bytes;
    // Cairo errors stick to the context, so this one check also covers a failed surface creation
    // and errors during painting. The empty string returned then means failure to the worker, as a
    // real PNG is never empty.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_write_to_png_stream(surface, appendChunk, &bytes) != CAIRO_STATUS_SUCCESS) {
        return {};
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the interface sprites."};
    std::string outDir;
    std::string listPath;
    // hardware_concurrency may return 0 when the count is unknown.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    app.add_option("--out", outDir, "the folder that receives <name>.png (the built-in ui/ folder)")
        ->required();
    app.add_option("--list", listPath, "also write the sprite list (name, size, use) to this file");
    app.add_option("--jobs", jobs, "worker threads");
    std::string dailyDir;
    app.add_option(
        "--daily", dailyDir,
        "the daily table's folder (content/config/daily): a trophy for each of its YYYY-MM.json months");
    CLI11_PARSE(app, argc, argv);

    tools::artgen::SpriteList sprites;
    tools::artgen::addShellSprites(sprites);
    tools::artgen::addPlaySprites(sprites);
    tools::artgen::addRewardSprites(sprites);
    tools::artgen::addPostcardDialogSprites(sprites);
    tools::artgen::addAwardSprites(sprites);
    tools::artgen::addAppIconSprites(sprites);
    std::vector<std::pair<int, int>> months;
    if (!dailyDir.empty()) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dailyDir, error)) {
            int year = 0;
            int month = 0;
            char tail = 0;
            const std::string name = entry.path().filename().string();
            // The final %c makes the result 3 only if ".jso" matched and a character follows:
            // "2026-03.json" gives 2026 and 3, while "2026-13.json" fails the month range.
            if (std::sscanf(name.c_str(), "%4d-%2d.jso%c", &year, &month, &tail) == 3 && month >= 1 &&
                month <= 12) {
                months.emplace_back(year, month);
            }
        }
        if (error || months.empty()) {
            std::cerr << "artgen: no months of the daily table in " << dailyDir << "\n";
            return 1;
        }
        // Directory order is unspecified; sorting keeps the months' order the same on every
        // machine.
        std::sort(months.begin(), months.end());
    }
    tools::artgen::addDailySprites(sprites, months);
    // Two sprites of one name would have two workers writing the same file. The set later also
    // decides which PNGs stay.
    std::set<std::string> names;
    for (const auto& sprite : sprites) {
        if (!names.insert(sprite.name).second) {
            std::cerr << "artgen: the sprite " << sprite.name << " is defined twice\n";
            return 1;
        }
    }
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex reportLock;
    const auto worker = [&] {
        // The atomic increment gives each index to exactly one worker. A failure doesn't stop the
        // loop, so one run reports every bad sprite.
        for (size_t i = next++; i < sprites.size(); i = next++) {
            const std::string png = renderPng(sprites[i]);
            const auto file = std::filesystem::path(outDir) / (sprites[i].name + ".png");
            if (png.empty() || !tools::packer::writeIfChanged(file, png)) {
                std::lock_guard lock(reportLock);
                std::cerr << "artgen: cannot draw or write " << file.string() << "\n";
                failed = true;
            }
        }
    };
    std::vector<std::thread> threads;
    // With --jobs 0 one thread still starts; otherwise nothing would be drawn.
    for (unsigned t = 0; t < std::max(1u, jobs); ++t) {
        threads.emplace_back(worker);
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Returning here keeps a failed run from deleting old pictures.
    if (failed) {
        return 1;
    }
    // Sprites that are no longer drawn go, so no window can come to rely on a stale picture.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(outDir, error)) {
        // Subfolders and files with other extensions are left alone.
        if (entry.is_regular_file() && entry.path().extension() == ".png" &&
            !names.count(entry.path().stem().string())) {
            std::filesystem::remove(entry.path(), error);
        }
    }
    if (!listPath.empty()) {
        std::string text;
        for (const auto& sprite : sprites) {
            // One tab-separated line per sprite, in list order: key, size such as 192x192, and
            // use.
            text += "ui/" + sprite.name + "\t" + std::to_string(sprite.width) + "x" +
                    std::to_string(sprite.height) + "\t" + sprite.note + "\n";
        }
        if (!tools::packer::writeIfChanged(listPath, text)) {
            std::cerr << "artgen: cannot write " << listPath << "\n";
            return 1;
        }
    }
    std::cout << "artgen: " << sprites.size() << " sprites in " << outDir << "\n";
    return 0;
}
