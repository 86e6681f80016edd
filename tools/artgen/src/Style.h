#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tools::artgen {

/// A colour with channels 0..1 and opacity.
struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

/// "#RRGGBB" into a colour.
Rgba hex(const char* text, double alpha = 1.0);
Rgba shade(const Rgba& c, double towardsBlack);
Rgba tint(const Rgba& c, double towardsWhite);

/// The game's palette (see the art direction page).
namespace palette {
extern const Rgba green, greenEdge, blue, blueEdge, gold, goldEdge, red, redEdge, found, hint, navy, muted,
    white, panelShadow, dim, skyTop, skyBottom, grey, greyEdge;
}

/// One sprite: its name (written as <name>.png, sprite key "ui/<name>"), size and painter.
struct SpriteSpec {
    std::string name;
    int width;
    int height;
    std::function<void(cairo_t*, double w, double h)> paint;
    std::string note; // what windows use it for (for the sprite list)
};

using SpriteList = std::vector<SpriteSpec>;

/// Appends a sprite of w x h pixels drawn by `paint`, with what it is for.
void add(SpriteList& list, std::string name, int w, int h, std::string note,
         std::function<void(cairo_t*, double, double)> paint);

void addShellSprites(SpriteList& list);
void addPlaySprites(SpriteList& list);
void addRewardSprites(SpriteList& list);
void addPostcardDialogSprites(SpriteList& list);
/// The awards page: sub-tab looks, row cards and the empty postcard gallery.
void addAwardSprites(SpriteList& list);
/// The web app's home-screen icons at 192 and 512 px.
void addAppIconSprites(SpriteList& list);
/// The daily challenge's art, with the three trophies of each (year, month).
void addDailySprites(SpriteList& list, const std::vector<std::pair<int, int>>& months);

// Drawing helpers on top of Cairo.
void setRgba(cairo_t* cr, const Rgba& c);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void verticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);
/// A pill or rounded button body with a darker bottom edge of `edge` px (6 resting, 2 pressed).
void button(cairo_t* cr, double w, double h, double radius, const Rgba& face, const Rgba& edgeColor,
            double edge);
/// A thick rounded stroke in the icon style.
void iconStroke(cairo_t* cr, const Rgba& c, double width);
/// A soft drop shadow of a rounded box.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double alpha);

} // namespace tools::artgen
