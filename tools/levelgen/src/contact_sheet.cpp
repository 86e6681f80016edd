// contact_sheet: prints pictures onto one PNG to judge the art and the fairness at a glance. With
// --keys it prints levels from a built pack, upper and lower picture side by side, the tap areas
// outlined in red on the lower one; with --themes it draws a scene of every theme on each of its
// backdrops, one theme a row.
#include "detector/Image.h"
#include "detector/LevelTemplate.h"
#include "levelgen/Generator.h"
#include "levelgen/Render.h"
#include "packer/FileWrite.h"

#include <CLI/CLI.hpp>
#include <cairo.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>

namespace det = tools::detector;
namespace gen = tools::levelgen;

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using ContextPtr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// Gaps and label strips are in sheet pixels and do not shrink with the picture scale, so text
// stays readable on a small sheet.
constexpr int kGap = 8;
constexpr int kLabel = 22;

// The move comes before the scaling, so x and y are sheet pixels while the picture is drawn in its
// own pixels. Save and restore keep both from leaking into the next cell. The temporary surface
// belongs to this function and is destroyed here.
void paintPicture(cairo_t* cr, const det::Image& image, double x, double y, double scale) {
    cairo_surface_t* picture = det::toCairoSurface(image);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(picture);
}

// Here y is the top of the label strip, but cairo places text by its baseline, hence the 16 pixels
// added below. That leaves 6 of the strip's 22 pixels for letters that reach under the line.
void label(cairo_t* cr, const std::string& text, double x, double y) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 15);
    cairo_set_source_rgb(cr, 0.92, 0.95, 1.0);
    cairo_move_to(cr, x, y + 16);
    cairo_show_text(cr, text.c_str());
}

// Outlines the spots of a level template on a picture painted at (x, y) with the scale.
void outlineSpots(cairo_t* cr, const nlohmann::json& doc, double x, double y, double scale) {
    // Same move and scaling as paintPicture, so pos and size can be used directly as picture
    // pixels, with pos as the corner the rectangle starts from.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    for (const auto& clicker : doc["root"]["children"]) {
        const auto& pos = clicker["pos"];
        const auto& size = clicker["size"];
        cairo_rectangle(cr, pos[0].get<double>(), pos[1].get<double>(), size[0].get<double>(),
                        size[1].get<double>());
        cairo_set_source_rgba(cr, 1, 0.2, 0.2, 0.9);
        // The width is scaled too: 4 becomes 1.4 sheet pixels at a scale of 0.35.
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Prints one row per key and returns 0 only if every level loaded and the PNG was written.
int levelSheet(const std::string& packDir, const std::vector<std::string>& keys, const std::string& outPath,
               double scale, bool showSpots) {
    // At a scale of 0.35 a cell is 364 by 259. The sheet is then 2 * 364 + 3 * 8 = 752 wide, with
    // a gap left, between and right, and two keys make it 2 * (259 + 8 + 22) + 8 = 586 high.
    const int cellW = static_cast<int>(1040 * scale);
    const int cellH = static_cast<int>(740 * scale);
    const int sheetW = 2 * cellW + 3 * kGap;
    const int sheetH = static_cast<int>(keys.size()) * (cellH + kGap + kLabel) + kGap;
    SurfacePtr sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetW, sheetH), cairo_surface_destroy);
    ContextPtr cr(cairo_create(sheet.get()), cairo_destroy);
    // The background is painted first; rows that are skipped or left short show just this colour.
    cairo_set_source_rgb(cr.get(), 0.12, 0.18, 0.24);
    cairo_paint(cr.get());
    int failures = 0;
    for (size_t row = 0; row < keys.size(); ++row) {
        const std::string& key = keys[row];
        const std::filesystem::path base(packDir);
        const auto text = tools::packer::readWholeFile(base / det::templateFile(key));
        // Parsing with exceptions off turns broken JSON into a discarded value, and an unreadable
        // file becomes a null one. The check below catches both, so one bad level cannot end the
        // run.
        const nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        const det::ImageLoad up = det::loadImage(base / det::upPictureFile(key));
        const det::ImageLoad down = det::loadImage(base / det::downPictureFile(key));
        // Checked before anything of the row is painted. Rows are placed by index, so a skipped
        // level leaves an empty row and the others keep their places.
        if (doc.is_discarded() || !doc.is_object() || !up.ok() || !down.ok()) {
            std::cerr << "contact_sheet: " << key << ": missing or damaged level\n";
            ++failures;
            continue;
        }
        // At a scale of 0.35 the second row starts at 8 + 289 = 297, and its pictures at 319,
        // under the label.
        const double top = kGap + static_cast<double>(row) * (cellH + kGap + kLabel);
        label(cr.get(), key + ": " + std::to_string(doc["root"]["children"].size()) + " differences", kGap,
              top);
        paintPicture(cr.get(), up.image, kGap, top + kLabel, scale);
        paintPicture(cr.get(), down.image, 2 * kGap + cellW, top + kLabel, scale);
        if (showSpots) {
            outlineSpots(cr.get(), doc, 2 * kGap + cellW, top + kLabel, scale);
        }
    }
    cairo_surface_flush(sheet.get());
    if (cairo_surface_write_to_png(sheet.get(), outPath.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "contact_sheet: cannot write " << outPath << "\n";
        return 1;
    }
    // The sheet is written even when levels were skipped, but the exit code still tells the
    // caller.
    return failures == 0 ? 0 : 1;
}

// Draws fresh scenes and needs no pack. The theme with the most backdrops sets the number of
// columns; shorter rows end in background.
int themeSheet(const std::string& outPath, double scale, double difficulty) {
    int columns = 0;
    for (gen::Theme theme : gen::allThemes()) {
        columns = std::max(columns, gen::backdropCount(theme));
    }
    const int cellW = static_cast<int>(1040 * scale);
    const int cellH = static_cast<int>(740 * scale);
    const int rows = static_cast<int>(gen::allThemes().size());
    const int sheetW = columns * (cellW + kGap) + kGap;
    const int sheetH = rows * (cellH + kGap + kLabel) + kGap;
    SurfacePtr sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheetW, sheetH), cairo_surface_destroy);
    ContextPtr cr(cairo_create(sheet.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0.12, 0.18, 0.24);
    cairo_paint(cr.get());
    for (int row = 0; row < rows; ++row) {
        const gen::Theme theme = gen::allThemes()[static_cast<size_t>(row)];
        for (int column = 0; column < gen::backdropCount(theme); ++column) {
            gen::LevelRecipe recipe;
            recipe.theme = theme;
            recipe.backdrop = column;
            recipe.difficulty = difficulty;
            // The seed depends only on the cell, so a repeated run asks for the same scenes and
            // sheets can be compared. Row 2, column 3 gets 7023. Seeds stay distinct as long as no
            // theme has more than 10 backdrops.
            const std::uint64_t seed = 7000 + static_cast<std::uint64_t>(row * 10 + column);
            const double x = kGap + column * (cellW + kGap);
            const double y = kGap + row * (cellH + kGap + kLabel);
            label(cr.get(), std::string(gen::themeName(theme)) + " / " + gen::backdropName(theme, column), x,
                  y);
            paintPicture(cr.get(), gen::render(gen::composeScene(recipe, seed)), x, y + kLabel, scale);
        }
    }
    cairo_surface_flush(sheet.get());
    if (cairo_surface_write_to_png(sheet.get(), outPath.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "contact_sheet: cannot write " << outPath << "\n";
        return 1;
    }
    return 0;
}

} // namespace

// Exits with 2 when the options do not add up to a job, and with 1 when the sheet or one of its
// levels failed.
int main(int argc, char** argv) {
    CLI::App app{
        "Prints level pictures of a pack, or a scene of every theme and backdrop, onto one contact sheet."};
    std::string packDir;
    std::vector<std::string> keys;
    std::string outPath;
    double scale = 0.35;
    bool showSpots = true;
    bool themes = false;
    double difficulty = 0.4;
    app.add_option("--pack", packDir, "the content folder holding levels/");
    // Accepts a comma-separated list; rows follow the order given here.
    app.add_option("--keys", keys, "template keys to print")->delimiter(',');
    app.add_flag("--themes", themes, "draw every theme on each of its backdrops instead");
    app.add_option("--difficulty", difficulty, "difficulty of the theme scenes (0..1)");
    app.add_option("--out", outPath, "the PNG to write")->required();
    app.add_option("--scale", scale, "picture scale on the sheet");
    // An option that takes a value, not a flag: outlines are on unless it is given as false.
    app.add_option("--spots", showSpots, "outline the spots on the lower picture");
    CLI11_PARSE(app, argc, argv);
    // Checked first, so the theme sheet works without --pack and --keys and ignores them if given.
    if (themes) {
        return themeSheet(outPath, scale, difficulty);
    }
    if (packDir.empty() || keys.empty()) {
        std::cerr << "contact_sheet: --pack and --keys are needed (or --themes)\n";
        return 2;
    }
    return levelSheet(packDir, keys, outPath, scale, showSpots);
}
