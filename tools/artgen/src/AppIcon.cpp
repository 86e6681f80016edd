// The web app's home-screen icons: the logo's two picture cards and magnifier on a full
// square of sky, so a launcher that masks the icon to a circle or a squircle (a "maskable"
// icon) still shows all of it inside the middle 80 %.
#include "Style.h"

namespace tools::artgen {
namespace {

using namespace palette;

void paintAppIcon(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    verticalGradient(cr, 0, h, tint(blue, 0.45), blue);
    cairo_fill(cr);
    // Drawn on a 512 px grid, the safe zone being the circle of radius 205 about the middle.
    cairo_scale(cr, w / 512.0, h / 512.0);
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 206 + 96 * i, 236 - 20 * i);
        cairo_rotate(cr, i == 0 ? -0.14 : 0.1);
        softShadow(cr, -92, -68, 184, 136, 20, 0.9);
        roundRect(cr, -92, -68, 184, 136, 20);
        setRgba(cr, white);
        cairo_fill(cr);
        roundRect(cr, -80, -56, 160, 112, 13);
        verticalGradient(cr, -56, 56, hex("#9ED8FF"), i == 0 ? hex("#7BD88F") : hex("#FFD36B"));
        cairo_fill(cr);
        circle(cr, 34, -16, 18);
        setRgba(cr, i == 0 ? gold : red);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    const double cx = 292;
    const double cy = 262;
    circle(cr, cx, cy, 54);
    setRgba(cr, {1, 1, 1, 0.35});
    cairo_fill_preserve(cr);
    iconStroke(cr, navy, 14);
    cairo_move_to(cr, cx + 40, cy + 40);
    cairo_line_to(cr, cx + 84, cy + 84);
    iconStroke(cr, navy, 22);
}

} // namespace

void addAppIconSprites(SpriteList& list) {
    add(list, "app_icon_192", 192, 192, "web app icon (home screen, tab), maskable", paintAppIcon);
    add(list, "app_icon_512", 512, 512, "web app icon (install, splash), maskable", paintAppIcon);
}

} // namespace tools::artgen
