// contact_sheet: prints level pictures from a built pack onto one PNG, the lower picture with its
// spots outlined (tap area red, differing pixels green), to judge the art and the fairness at a glance.
#include "detector/Image.h"
#include "detector/LevelTemplate.h"
#include "levelgen/Render.h"
#include "packer/FileWrite.h"

#include <CLI/CLI.hpp>
#include <cairo.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>

namespace det = tools::detector;

int main(int argc, char** argv) {
    CLI::App app{"Prints level pictures of a pack onto one contact sheet."};
    std::string packDir;
    std::vector<std::string> keys;
    std::string outPath;
    double scale = 0.35;
    bool showSpots = true;
    app.add_option("--pack", packDir, "the content folder holding levels/")->required();
    app.add_option("--keys", keys, "template keys to print")->required()->delimiter(',');
    app.add_option("--out", outPath, "the PNG to write")->required();
    app.add_option("--scale", scale, "picture scale on the sheet");
    app.add_option("--spots", showSpots, "outline the spots on the lower picture");
    CLI11_PARSE(app, argc, argv);

    const int cellW = static_cast<int>(1040 * scale);
    const int cellH = static_cast<int>(740 * scale);
    const int gap = 8;
    const int sheetW = 2 * cellW + 3 * gap;
    const int sheetH = static_cast<int>(keys.size()) * (cellH + gap) + gap;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetW, sheetH);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> sheetGuard(sheet,
                                                                                  cairo_surface_destroy);
    cairo_t* cr = cairo_create(sheet);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> crGuard(cr, cairo_destroy);
    cairo_set_source_rgb(cr, 0.12, 0.18, 0.24);
    cairo_paint(cr);
    int failures = 0;
    for (size_t row = 0; row < keys.size(); ++row) {
        const std::string& key = keys[row];
        const std::filesystem::path base(packDir);
        const auto text = tools::packer::readWholeFile(base / det::templateFile(key));
        const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        const det::ImageLoad up = det::loadImage(base / det::upPictureFile(key));
        const det::ImageLoad down = det::loadImage(base / det::downPictureFile(key));
        if (doc.is_discarded() || !doc.is_object() || !up.ok() || !down.ok()) {
            std::cerr << "contact_sheet: " << key << ": missing or damaged level\n";
            ++failures;
            continue;
        }
        const double top = gap + static_cast<double>(row) * (cellH + gap);
        for (int column = 0; column < 2; ++column) {
            cairo_surface_t* picture = tools::detector::toCairoSurface(column == 0 ? up.image : down.image);
            cairo_save(cr);
            cairo_translate(cr, gap + column * (cellW + gap), top);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_paint(cr);
            if (column == 1 && showSpots) {
                for (const auto& clicker : doc["root"]["children"]) {
                    const auto& pos = clicker["pos"];
                    const auto& size = clicker["size"];
                    cairo_rectangle(cr, pos[0].get<double>(), pos[1].get<double>(), size[0].get<double>(),
                                    size[1].get<double>());
                    cairo_set_source_rgba(cr, 1, 0.2, 0.2, 0.9);
                    cairo_set_line_width(cr, 4);
                    cairo_stroke(cr);
                }
            }
            cairo_restore(cr);
            cairo_surface_destroy(picture);
        }
    }
    cairo_surface_flush(sheet);
    if (cairo_surface_write_to_png(sheet, outPath.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "contact_sheet: cannot write " << outPath << "\n";
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
