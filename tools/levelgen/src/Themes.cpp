#include "Themes.h"

#include "Paint.h"

#include <cmath>
#include <cstring>

namespace tools::levelgen {
namespace {

using K = Kind;

const std::vector<Color> kBright = {
    {0.93, 0.26, 0.26}, {1.0, 0.58, 0.12}, {1.0, 0.84, 0.2},   {0.35, 0.75, 0.3}, {0.22, 0.55, 0.95},
    {0.6, 0.35, 0.85},  {1.0, 0.5, 0.72},  {0.98, 0.98, 0.98}, {0.2, 0.78, 0.78},
};

const std::vector<Color> kSpace = {
    {0.93, 0.3, 0.35}, {1.0, 0.62, 0.2},  {1.0, 0.86, 0.3}, {0.35, 0.85, 0.5},
    {0.3, 0.65, 1.0},  {0.72, 0.45, 1.0}, {1.0, 0.45, 0.8}, {0.3, 0.95, 0.95},
};

void verticalGradient(cairo_t* cr, double y0, double y1, Color top, Color bottom, double x, double w) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, x, y0, w, y1 - y0);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void hills(cairo_t* cr, double w, double base, double height, Color c, Random& random) {
    cairo_move_to(cr, 0, base);
    double x = 0;
    while (x < w) {
        const double step = random.range(160, 320);
        cairo_curve_to(cr, x + step * 0.3, base - height * random.range(0.6, 1.0), x + step * 0.7,
                       base - height * random.range(0.6, 1.0), x + step, base);
        x += step;
    }
    cairo_line_to(cr, w, base + 2);
    cairo_line_to(cr, 0, base + 2);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
}

} // namespace

const std::vector<Placement>& placementsOf(Theme theme) {
    static const std::vector<Placement> garden = {
        {K::Sun, 0, 0.2, 0.3, 110, 140, 0.6, true},       {K::Cloud, 0, 0.12, 0.34, 70, 110, 1.6, false},
        {K::Bird, 0, 0.1, 0.38, 45, 70, 1.0, false},      {K::Butterfly, 0, 0.3, 0.5, 40, 60, 1.0, false},
        {K::Balloon, 0, 0.15, 0.38, 70, 100, 0.6, false}, {K::House, 1, 0.48, 0.62, 150, 200, 0.7, false},
        {K::Tree, 1, 0.5, 0.75, 150, 230, 1.6, false},    {K::Bush, 1, 0.55, 0.98, 60, 90, 1.4, false},
        {K::Flower, 1, 0.6, 0.99, 65, 100, 2.0, false},   {K::Mushroom, 1, 0.62, 0.99, 45, 70, 1.0, false},
        {K::Rock, 1, 0.6, 0.99, 40, 60, 0.8, false},
    };
    static const std::vector<Placement> street = {
        {K::Cloud, 0, 0.1, 0.3, 60, 100, 1.5, false},    {K::Bird, 0, 0.08, 0.3, 40, 60, 1.0, false},
        {K::Balloon, 0, 0.12, 0.32, 60, 90, 0.6, false}, {K::House, 1, 0.56, 0.6, 190, 250, 2.2, false},
        {K::Tree, 1, 0.6, 0.64, 150, 200, 1.2, false},   {K::Lamp, 1, 0.64, 0.7, 150, 190, 1.0, false},
        {K::Bush, 1, 0.64, 0.7, 50, 70, 1.0, false},     {K::Car, 1, 0.82, 0.98, 70, 100, 2.0, false},
        {K::Ball, 1, 0.68, 0.74, 36, 50, 0.5, false},
    };
    static const std::vector<Placement> beach = {
        {K::Sun, 0, 0.2, 0.28, 100, 130, 0.6, true},        {K::Cloud, 0, 0.08, 0.28, 60, 100, 1.4, false},
        {K::Bird, 0, 0.06, 0.3, 40, 60, 1.0, false},        {K::Boat, 1, 0.42, 0.52, 70, 120, 1.4, false},
        {K::Umbrella, 1, 0.62, 0.85, 130, 170, 1.2, false}, {K::Ball, 1, 0.62, 0.99, 45, 70, 1.0, false},
        {K::Shell, 1, 0.62, 0.99, 35, 55, 1.2, false},      {K::Starfish, 1, 0.62, 0.99, 40, 65, 1.2, false},
        {K::Crab, 1, 0.62, 0.99, 40, 60, 1.0, false},       {K::Bucket, 1, 0.62, 0.99, 45, 70, 1.0, false},
    };
    static const std::vector<Placement> kitchen = {
        {K::Clock, 0, 0.14, 0.2, 90, 110, 0.5, true},  {K::Jar, 0, 0.3, 0.3, 60, 90, 1.4, false},
        {K::Cup, 0, 0.3, 0.3, 45, 65, 1.2, false},     {K::Bottle, 0, 0.3, 0.3, 80, 110, 1.0, false},
        {K::Pot, 1, 0.62, 0.9, 80, 120, 1.0, false},   {K::Cup, 1, 0.64, 0.98, 55, 80, 1.4, false},
        {K::Apple, 1, 0.64, 0.99, 40, 60, 1.4, false}, {K::Plate, 1, 0.64, 0.98, 50, 70, 1.0, false},
        {K::Jar, 1, 0.62, 0.95, 70, 100, 1.0, false},  {K::Bottle, 1, 0.62, 0.95, 100, 140, 0.8, false},
    };
    static const std::vector<Placement> space = {
        {K::Moon, 0, 0.15, 0.4, 110, 150, 0.5, true}, {K::Planet, 0, 0.1, 0.99, 70, 150, 1.4, false},
        {K::Star, 0, 0.06, 0.99, 30, 60, 2.4, false}, {K::Rocket, 1, 0.2, 0.99, 90, 140, 1.0, false},
        {K::Ufo, 1, 0.15, 0.99, 50, 80, 1.0, false},
    };
    static const std::vector<Placement> underwater = {
        {K::Bubble, 0, 0.06, 0.7, 20, 40, 1.6, false},    {K::Jellyfish, 0, 0.1, 0.6, 70, 110, 0.9, false},
        {K::Fish, 1, 0.12, 0.75, 45, 80, 2.4, false},     {K::Seaweed, 1, 0.86, 0.99, 130, 200, 1.4, false},
        {K::Coral, 1, 0.86, 0.99, 90, 140, 1.2, false},   {K::Shell, 1, 0.88, 0.99, 35, 50, 0.8, false},
        {K::Starfish, 1, 0.88, 0.99, 40, 60, 0.8, false}, {K::Crab, 1, 0.88, 0.99, 40, 55, 0.8, false},
        {K::Rock, 1, 0.88, 0.99, 40, 60, 0.6, false},
    };
    static const std::vector<Placement> forest = {
        {K::Cloud, 0, 0.08, 0.24, 60, 90, 1.0, false},    {K::Bird, 0, 0.08, 0.34, 40, 60, 1.2, false},
        {K::Butterfly, 0, 0.35, 0.6, 36, 55, 1.0, false}, {K::Pine, 1, 0.42, 0.7, 170, 260, 2.0, false},
        {K::Tree, 1, 0.45, 0.75, 150, 220, 1.0, false},   {K::Bush, 1, 0.55, 0.98, 55, 85, 1.2, false},
        {K::Mushroom, 1, 0.62, 0.99, 45, 70, 1.6, false}, {K::Rock, 1, 0.6, 0.99, 40, 65, 1.0, false},
        {K::Flower, 1, 0.65, 0.99, 55, 85, 1.0, false},
    };
    switch (theme) {
    case Theme::Garden:
        return garden;
    case Theme::Street:
        return street;
    case Theme::Beach:
        return beach;
    case Theme::Kitchen:
        return kitchen;
    case Theme::Space:
        return space;
    case Theme::Underwater:
        return underwater;
    case Theme::Forest:
        return forest;
    }
    return garden;
}

const std::vector<Color>& paletteOf(Theme theme) {
    return theme == Theme::Space ? kSpace : kBright;
}

Color naturalColor(Theme theme, Kind kind, Random& random) {
    const auto pick = [&](std::initializer_list<Color> colors) {
        return *(colors.begin() + random.below(static_cast<int>(colors.size())));
    };
    switch (kind) {
    case K::Tree:
    case K::Bush:
    case K::Pine:
        return pick({{0.3, 0.66, 0.28}, {0.22, 0.56, 0.3}, {0.45, 0.72, 0.25}});
    case K::Seaweed:
        return pick({{0.25, 0.65, 0.35}, {0.4, 0.7, 0.25}});
    case K::Cloud:
        return {0.99, 0.99, 1.0};
    case K::Bubble:
        return {0.8, 0.95, 1.0};
    case K::Sun:
        return {1.0, 0.82, 0.22};
    case K::Moon:
        return {0.98, 0.93, 0.7};
    case K::Rock:
        return pick({{0.62, 0.62, 0.66}, {0.55, 0.5, 0.48}});
    case K::Lamp:
        return {0.3, 0.32, 0.38};
    case K::Plate:
        return {0.96, 0.96, 0.98};
    default:
        break;
    }
    const auto& palette = paletteOf(theme);
    return palette[static_cast<size_t>(random.below(static_cast<int>(palette.size())))];
}

void drawBackdrop(cairo_t* cr, const Scene& scene) {
    const double w = scene.width;
    const double h = scene.height;
    Random random(scene.backdropSeed);
    switch (scene.theme) {
    case Theme::Garden:
    case Theme::Forest: {
        const bool forest = scene.theme == Theme::Forest;
        verticalGradient(cr, 0, h * 0.5, {0.55, 0.8, 0.98}, {0.85, 0.94, 1.0}, 0, w);
        hills(cr, w, h * 0.46, h * 0.12, forest ? Color{0.3, 0.52, 0.36} : Color{0.6, 0.82, 0.5}, random);
        verticalGradient(cr, h * 0.45, h, forest ? Color{0.38, 0.62, 0.3} : Color{0.52, 0.8, 0.38},
                         forest ? Color{0.26, 0.48, 0.22} : Color{0.38, 0.68, 0.28}, 0, w);
        for (int i = 0; i < 90; ++i) {
            const double x = random.range(0, w);
            const double y = random.range(h * 0.5, h);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + random.range(-4, 4), y - random.range(6, 12));
        }
        setColor(cr, forest ? Color{0.22, 0.42, 0.2} : Color{0.32, 0.6, 0.25});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    }
    case Theme::Street: {
        verticalGradient(cr, 0, h * 0.6, {0.5, 0.76, 0.98}, {0.86, 0.94, 1.0}, 0, w);
        for (double x = -20; x < w; x += random.range(90, 150)) {
            const double bh = random.range(h * 0.2, h * 0.4);
            cairo_rectangle(cr, x, h * 0.6 - bh, random.range(70, 120), bh);
        }
        setColor(cr, {0.74, 0.8, 0.88});
        cairo_fill(cr);
        verticalGradient(cr, h * 0.6, h * 0.74, {0.86, 0.84, 0.8}, {0.76, 0.74, 0.7}, 0, w);
        verticalGradient(cr, h * 0.74, h, {0.42, 0.44, 0.48}, {0.34, 0.36, 0.4}, 0, w);
        for (double x = 20; x < w; x += 140) {
            cairo_rectangle(cr, x, h * 0.87, 70, 8);
        }
        setColor(cr, {0.98, 0.96, 0.86});
        cairo_fill(cr);
        break;
    }
    case Theme::Beach: {
        verticalGradient(cr, 0, h * 0.4, {0.45, 0.78, 0.98}, {0.82, 0.94, 1.0}, 0, w);
        verticalGradient(cr, h * 0.38, h * 0.56, {0.2, 0.7, 0.78}, {0.35, 0.84, 0.84}, 0, w);
        for (int i = 0; i < 14; ++i) {
            const double x = random.range(0, w);
            const double y = random.range(h * 0.4, h * 0.54);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + random.range(20, 50), y);
        }
        setColor(cr, {0.85, 0.97, 0.98});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, h * 0.56);
        for (double x = 0; x <= w; x += 40) {
            cairo_line_to(cr, x, h * 0.56 + 6 * std::sin(x / 60));
        }
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        setColor(cr, {0.97, 0.88, 0.66});
        cairo_fill(cr);
        for (int i = 0; i < 160; ++i) {
            ellipsePath(cr, random.range(0, w), random.range(h * 0.6, h), 1.5, 1.5);
        }
        setColor(cr, {0.88, 0.76, 0.52});
        cairo_fill(cr);
        break;
    }
    case Theme::Kitchen: {
        verticalGradient(cr, 0, h * 0.62, {1.0, 0.95, 0.86}, {0.98, 0.9, 0.78}, 0, w);
        for (double y = h * 0.34; y < h * 0.6; y += 40) {
            for (double x = 0; x < w; x += 40) {
                cairo_rectangle(cr, x + 2, y + 2, 36, 36);
            }
        }
        setColor(cr, {0.9, 0.95, 0.97});
        cairo_fill(cr);
        cairo_rectangle(cr, 0, h * 0.3, w, 16);
        setColor(cr, {0.72, 0.5, 0.3});
        cairo_fill(cr);
        verticalGradient(cr, h * 0.6, h, {0.8, 0.58, 0.36}, {0.66, 0.45, 0.26}, 0, w);
        for (double y = h * 0.66; y < h; y += 34) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        setColor(cr, {0.62, 0.42, 0.24});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    }
    case Theme::Space: {
        verticalGradient(cr, 0, h, {0.06, 0.08, 0.22}, {0.14, 0.1, 0.3}, 0, w);
        for (int i = 0; i < 220; ++i) {
            ellipsePath(cr, random.range(0, w), random.range(0, h), random.range(0.8, 2.2),
                        random.range(0.8, 2.2));
        }
        setColor(cr, {0.9, 0.92, 1.0}, 0.8);
        cairo_fill(cr);
        break;
    }
    case Theme::Underwater: {
        verticalGradient(cr, 0, h, {0.25, 0.72, 0.8}, {0.08, 0.42, 0.55}, 0, w);
        for (int i = 0; i < 5; ++i) {
            const double x = random.range(0, w);
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x + 60, 0);
            cairo_line_to(cr, x - 80, h * 0.8);
            cairo_line_to(cr, x - 120, h * 0.8);
            cairo_close_path(cr);
        }
        setColor(cr, {1, 1, 1}, 0.08);
        cairo_fill(cr);
        cairo_move_to(cr, 0, h * 0.86);
        for (double x = 0; x <= w; x += 40) {
            cairo_line_to(cr, x, h * 0.86 + 8 * std::sin(x / 90));
        }
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        setColor(cr, {0.9, 0.82, 0.6});
        cairo_fill(cr);
        break;
    }
    }
}

bool parseTheme(const std::string& name, Theme& theme) {
    for (Theme t : {Theme::Garden, Theme::Street, Theme::Beach, Theme::Kitchen, Theme::Space,
                    Theme::Underwater, Theme::Forest}) {
        if (name == themeName(t)) {
            theme = t;
            return true;
        }
    }
    return false;
}

const char* themeName(Theme theme) {
    switch (theme) {
    case Theme::Garden:
        return "garden";
    case Theme::Street:
        return "street";
    case Theme::Beach:
        return "beach";
    case Theme::Kitchen:
        return "kitchen";
    case Theme::Space:
        return "space";
    case Theme::Underwater:
        return "underwater";
    case Theme::Forest:
        return "forest";
    }
    return "garden";
}

} // namespace tools::levelgen
