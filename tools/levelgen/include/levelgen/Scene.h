#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools::levelgen {

/// A colour with channels from 0 to 1.
struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
};

/// The drawable things a scene is made of; each knows its own shape (see Items.cpp).
enum class Kind {
    Tree,
    Pine,
    Bush,
    Flower,
    Mushroom,
    Butterfly,
    Bird,
    Cloud,
    Sun,
    House,
    Rock,
    Balloon,
    Car,
    Lamp,
    Umbrella,
    Shell,
    Starfish,
    Fish,
    Bubble,
    Seaweed,
    Coral,
    Crab,
    Boat,
    Planet,
    Star,
    Rocket,
    Moon,
    Ufo,
    Cup,
    Pot,
    Apple,
    Plate,
    Clock,
    Jar,
    Bottle,
    Jellyfish,
    Ball,
    Bucket
};

/// What the editor may do to a kind, and its width per unit of height.
struct KindInfo {
    const char* name;
    double aspect;
    bool mirrorable;   // its shape is not symmetric, so a mirrored copy is a visible change
    bool recolourable; // its main colour is free (clouds and bubbles are not)
};

/// The static facts about a kind.
const KindInfo& kindInfo(Kind kind);

/// One placed object: `x` is its horizontal centre, `bottom` the line it stands on, `size` its height.
struct Item {
    Kind kind = Kind::Tree;
    double x = 0;
    double bottom = 0;
    double size = 0;
    int layer = 1; // 0 = sky or wall behind everything, 1 = ground
    Color main;
    Color accent;
    bool mirrored = false;
    bool detail = true;
    bool visible = true;
};

/// Axis-aligned box of an item in picture pixels.
struct Box {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

Box boxOf(const Item& item);

/// The scene settings of a theme: its backdrop and where each kind of object may stand.
enum class Theme { Garden, Street, Beach, Kitchen, Space, Underwater, Forest };

/// Parses a theme name ("garden", "street", ...); false when unknown.
bool parseTheme(const std::string& name, Theme& theme);
const char* themeName(Theme theme);

/// A whole picture: a themed backdrop (drawn from `backdropSeed`) and items in draw order.
struct Scene {
    Theme theme = Theme::Garden;
    int width = 1040;
    int height = 740;
    std::uint64_t backdropSeed = 0;
    std::vector<Item> items;
};

} // namespace tools::levelgen
