// Awards page art: the two sub-tab looks, the row cards and the empty postcard gallery.
#include "Style.h"

#include <cmath>

namespace tools::artgen {
namespace {

using namespace palette;

// A segment of the sub-tab bar: a pill, filled sky blue when current, white with a pale blue
// rim when not, so the current one reads at a glance without relying on colour alone.
void subTab(cairo_t* cr, double w, double h, bool current) {
    if (current) {
        button(cr, w, h, 40, blue, blueEdge, 6);
        return;
    }
    roundRect(cr, 3, 3, w - 6, h - 12, 40);
    setRgba(cr, white);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setRgba(cr, tint(blue, 0.6));
    cairo_stroke(cr);
}

// A row card: the white panel with a gold (trophies) or blue (postcards) band down its left side.
void rowCard(cairo_t* cr, double w, double h, const Rgba& band) {
    softShadow(cr, 8, 6, w - 16, h - 20, 24, 0.9);
    roundRect(cr, 8, 6, w - 16, h - 20, 24);
    setRgba(cr, white);
    cairo_fill(cr);
    cairo_save(cr);
    roundRect(cr, 8, 6, w - 16, h - 20, 24);
    cairo_clip(cr);
    cairo_rectangle(cr, 8, 6, 14, h - 20);
    setRgba(cr, band);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The empty gallery: a postcard outline drawn dashed, a soft star waiting in its middle and a
// little envelope leaning against it.
void emptyGallery(cairo_t* cr, double w, double h) {
    const double s = w / 400.0;
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.46);
    cairo_rotate(cr, -0.08);
    roundRect(cr, -130 * s, -130 * s, 260 * s, 260 * s, 24 * s);
    setRgba(cr, tint(blue, 0.88));
    cairo_fill_preserve(cr);
    const double dash[] = {22 * s, 14 * s};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 8 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setRgba(cr, tint(blue, 0.35));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    star(cr, 0, -6 * s, 62 * s, 27 * s);
    setRgba(cr, tint(gold, 0.45));
    cairo_fill_preserve(cr);
    iconStroke(cr, tint(goldEdge, 0.3), 6 * s);
    cairo_restore(cr);

    cairo_save(cr);
    cairo_translate(cr, w * 0.7, h * 0.76);
    cairo_rotate(cr, 0.18);
    const double ew = 130 * s;
    const double eh = 86 * s;
    roundRect(cr, -ew / 2, -eh / 2, ew, eh, 12 * s);
    setRgba(cr, white);
    cairo_fill_preserve(cr);
    iconStroke(cr, muted, 6 * s);
    cairo_move_to(cr, -ew / 2 + 8 * s, -eh / 2 + 8 * s);
    cairo_line_to(cr, 0, 6 * s);
    cairo_line_to(cr, ew / 2 - 8 * s, -eh / 2 + 8 * s);
    iconStroke(cr, muted, 6 * s);
    circle(cr, 0, 6 * s, 12 * s);
    setRgba(cr, red);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace

void addAwardSprites(SpriteList& list) {
    add(list, "award_tab_on", 200, 126, "awards sub-tab, current; slice [48,40,48,46]",
        [](cairo_t* cr, double w, double h) { subTab(cr, w, h, true); });
    add(list, "award_tab_off", 200, 126, "awards sub-tab, not current; slice [48,40,48,46]",
        [](cairo_t* cr, double w, double h) { subTab(cr, w, h, false); });
    add(list, "award_row_trophy", 160, 160, "monthly trophy row card, gold band; slice [40,40,40,40]",
        [](cairo_t* cr, double w, double h) { rowCard(cr, w, h, gold); });
    add(list, "award_row_postcard", 160, 160, "finished postcard row card, blue band; slice [40,40,40,40]",
        [](cairo_t* cr, double w, double h) { rowCard(cr, w, h, blue); });
    add(list, "award_gallery_empty", 400, 400, "empty postcard gallery: dashed card, waiting star, envelope",
        [](cairo_t* cr, double w, double h) { emptyGallery(cr, w, h); });
}

} // namespace tools::artgen
