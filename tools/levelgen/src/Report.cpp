/*
 * Turns measured level scores into a tab-separated table, a check that the main run gets harder,
 * and a PNG plot. The check and the plot both take the main levels, sorted by number, from
 * mainRun, while the table lists main and pool levels together. The three public functions share
 * no state and leave the caller's list as it was.
 */
#include "levelgen/Report.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace tools::levelgen {
namespace {

std::string fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", v);
    return text;
}

// Sorting by number makes the index in the result the position in the run. Levels with equal
// numbers may come out in either order.
std::vector<LevelSummary> mainRun(const std::vector<LevelSummary>& levels) {
    std::vector<LevelSummary> run;
    std::copy_if(levels.begin(), levels.end(), std::back_inserter(run), [](const auto& l) { return l.main; });
    std::sort(run.begin(), run.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    return run;
}

} // namespace

// The list is taken by value because it is sorted here. Main levels come before the pool, each
// group by number, and equal numbers keep their input order. Text fields are written as they are,
// so they must hold no tabs or line breaks.
std::string levelReport(std::vector<LevelSummary> levels) {
    std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
        return a.main != b.main ? a.main : a.number < b.number;
    });
    std::string out = "level\tasked\tscore\tweakest difference\tstrongest difference\n";
    for (const LevelSummary& l : levels) {
        out += l.key + "\t" + fixed(l.difficulty) + "\t" + fixed(l.score) + "\t" + l.weakest + "\t" +
               l.strongest + "\n";
    }
    return out;
}

// Returns a message for the first level in the opening quarter that scores above the median of the
// last quarter, or an empty string if there is none or the run has fewer than 8 levels. With 200
// levels the quarters hold 50 each; an equal score passes.
std::string checkRise(const std::vector<LevelSummary>& levels) {
    const std::vector<LevelSummary> run = mainRun(levels);
    if (run.size() < 8) {
        return "";
    }
    const size_t quarter = run.size() / 4;
    std::vector<double> late;
    for (size_t i = run.size() - quarter; i < run.size(); ++i) {
        late.push_back(run[i].score);
    }
    // Only the middle element needs its sorted place. For an even count this is the upper of the
    // two middle scores: index 25 of 50.
    std::nth_element(late.begin(), late.begin() + static_cast<std::ptrdiff_t>(late.size() / 2), late.end());
    const double median = late[late.size() / 2];
    for (size_t i = 0; i < quarter; ++i) {
        if (run[i].score > median) {
            return run[i].key + " scores " + fixed(run[i].score) + ", above the median " + fixed(median) +
                   " of the last quarter of the main run";
        }
    }
    return "";
}

// Returns false if the PNG can't be written. A failed surface is not null in cairo but carries an
// error status, which comes out in the final write.
bool writeDifficultyPlot(const std::vector<LevelSummary>& levels, const std::filesystem::path& file) {
    constexpr int kWidth = 1200;
    constexpr int kHeight = 600;
    constexpr double kLeft = 70, kRight = 20, kTop = 40, kBottom = 50;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> owner(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = owner.get();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const double plotW = kWidth - kLeft - kRight;
    const double plotH = kHeight - kTop - kBottom;
    const std::vector<LevelSummary> run = mainRun(levels);
    const double count = std::max<double>(1, static_cast<double>(run.size()));
    const auto px = [&](double t) { return kLeft + plotW * t; };
    // Flips the axis, as y grows downwards: score 1 lands at 40, 0.5 at 295 and 0 at 550. Scores
    // outside 0 to 1 are not clamped.
    const auto py = [&](double score) { return kTop + plotH * (1 - score); };
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i <= 10; ++i) {
        const double y = py(i / 10.0);
        cairo_set_source_rgb(cr, 0.88, 0.9, 0.93);
        cairo_move_to(cr, kLeft, y);
        cairo_line_to(cr, kLeft + plotW, y);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.3, 0.35, 0.4);
        cairo_move_to(cr, 20, y + 5);
        cairo_show_text(cr, fixed(i / 10.0).substr(0, 3).c_str());
    }
    for (int n = 0; n <= static_cast<int>(count); n += 25) {
        // Labels are positions counted from 1, hence n - 1: with 200 levels, 25 belongs at 24 /
        // 199 of the width. The lower bound of 1 avoids dividing by zero for a single level.
        cairo_move_to(cr, px(std::max(0, n - 1) / std::max(1.0, count - 1)) - 10, kHeight - 20);
        cairo_show_text(cr, std::to_string(std::max(1, n)).c_str());
    }
    cairo_move_to(cr, kLeft, 24);
    cairo_show_text(
        cr, "measured difficulty: main run 1..200 (line), pool levels (grey dots over the same width)");
    // The pool, spread over the width in its own order.
    std::vector<const LevelSummary*> pool;
    for (const LevelSummary& l : levels) {
        if (!l.main) {
            pool.push_back(&l);
        }
    }
    std::sort(pool.begin(), pool.end(), [](const auto* a, const auto* b) { return a->number < b->number; });
    cairo_set_source_rgba(cr, 0.55, 0.58, 0.62, 0.8);
    // An empty pool skips the loop, so the wrapped size() - 1 is never used; a single level is
    // drawn at the left edge.
    for (size_t i = 0; i < pool.size(); ++i) {
        cairo_arc(cr, px(static_cast<double>(i) / std::max<double>(1, pool.size() - 1)), py(pool[i]->score),
                  3, 0, 6.2832);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.17, 0.5, 0.85);
    cairo_set_line_width(cr, 2);
    for (size_t i = 0; i < run.size(); ++i) {
        const double x = px(static_cast<double>(i) / std::max(1.0, count - 1));
        if (i == 0) {
            cairo_move_to(cr, x, py(run[i].score));
        } else {
            cairo_line_to(cr, x, py(run[i].score));
        }
    }
    cairo_stroke(cr);
    for (size_t i = 0; i < run.size(); ++i) {
        cairo_arc(cr, px(static_cast<double>(i) / std::max(1.0, count - 1)), py(run[i].score), 2.5, 0,
                  6.2832);
        // Filling after each arc empties the path, so no line joins one dot to the next.
        cairo_fill(cr);
    }
    cairo_surface_flush(surface.get());
    return cairo_surface_write_to_png(surface.get(), file.string().c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace tools::levelgen
