// Draws the pictures of the demo scene into the built-in resources at build time:
// demo_art <output folder>. Plain pixel maths on SDL surfaces, written with SDL_image.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

struct Rgb {
    float r, g, b;
};

Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Calls `shade(x, y)` per pixel: it gives a colour and a coverage 0..1.
bool paint(const std::filesystem::path& file, int w, int h,
           const std::function<float(float, float, Rgb&)>& shade) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        return false;
    }
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            Rgb c{1, 1, 1};
            float a =
                std::clamp(shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, c), 0.0f, 1.0f);
            auto u8 = [](float v) {
                return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
            };
            row[x] = (u8(a) << 24) | (u8(c.r) << 16) | (u8(c.g) << 8) | u8(c.b);
        }
    }
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Coverage of a rounded rectangle [0,w] x [0,h] with radius r at a pixel centre.
float roundedRect(float x, float y, float w, float h, float r) {
    float dx = std::max({r - x, 0.0f, x - (w - r)});
    float dy = std::max({r - y, 0.0f, y - (h - r)});
    return std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

float disc(float x, float y, float cx, float cy, float radius) {
    return std::clamp(radius - std::hypot(x - cx, y - cy) + 0.5f, 0.0f, 1.0f);
}

Rgb hex(unsigned v) {
    return {((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_art <output folder>\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);

    bool ok = true;
    // The day sky of the art direction, top to bottom.
    ok = ok && paint(out / "sky.png", 1080, 1920, [](float, float y, Rgb& c) {
             c = mix(hex(0xEAF6FF), hex(0xCFE8FF), y / 1920.0f);
             return 1.0f;
         });
    // A white card with 24 px corners: nine-sliced with borders of 32.
    ok = ok && paint(out / "panel.png", 96, 96, [](float x, float y, Rgb& c) {
             c = hex(0xFFFFFF);
             return roundedRect(x, y, 96, 96, 24);
         });
    // A small landscape: sky, sun, two hills, rounded corners.
    ok = ok && paint(out / "picture.png", 600, 400, [](float x, float y, Rgb& c) {
             c = mix(hex(0x8FD3FF), hex(0xDDF3FF), y / 400.0f);
             if (float sun = disc(x, y, 450, 110, 60); sun > 0) {
                 c = mix(c, hex(0xFFC233), sun);
             }
             float hill1 = 300 - 80 * std::exp(-std::pow((x - 170) / 160.0f, 2.0f));
             float hill2 = 330 - 60 * std::exp(-std::pow((x - 470) / 140.0f, 2.0f));
             if (y > hill2) {
                 c = mix(c, hex(0x2E9C4B), std::clamp(y - hill2, 0.0f, 1.0f));
             }
             if (y > hill1) {
                 c = mix(c, hex(0x4CC46A), std::clamp(y - hill1, 0.0f, 1.0f));
             }
             return roundedRect(x, y, 600, 400, 24);
         });
    // A ring for the radial fill.
    ok = ok && paint(out / "ring.png", 256, 256, [](float x, float y, Rgb& c) {
             c = hex(0xFFFFFF);
             return disc(x, y, 128, 128, 126) - disc(x, y, 128, 128, 86);
         });
    if (!ok) {
        std::fprintf(stderr, "demo_art: cannot write into %s: %s\n", out.c_str(), IMG_GetError());
        return 1;
    }
    return 0;
}
