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
    Bucket,
    // Built things and furniture.
    Fence,
    Flowerpot,
    Shop,
    Bench,
    Window,
    Shelf,
    Table,
    Bed,
    Picture,
    Board,
    Barn,
    Fountain,
    Tent,
    Lighthouse,
    Crate,
    Buoy,
    Stall,
    Pyramid,
    Flag,
    // Plants, food and things to play with.
    Palm,
    Cactus,
    Haystack,
    Log,
    Pear,
    Melon,
    Basket,
    Kite,
    Book,
    Globe,
    Teddy,
    Gift,
    Snowman,
    Sled,
    Chest,
    Crystal,
    // Animals and space travellers.
    Cow,
    Sheep,
    Chicken,
    Duck,
    Owl,
    Hedgehog,
    Octopus,
    Turtle,
    Camel,
    Satellite,
    Comet,
    Alien,
    Robot,
    // The centres of groups: a picnic, a campsite, a dog by its people.
    Blanket,
    Campfire,
    Dog
};

/// The last kind of the enumeration, for loops over every kind.
inline constexpr Kind kLastKind = Kind::Dog;

/// What the editor may do to a kind, and its width per unit of height.
struct KindInfo {
    const char* name;
    double aspect;
    bool mirrorable;   // its shape is not symmetric, so a mirrored copy is a visible change
    bool recolourable; // its main colour is free (clouds and bubbles are not)
    bool fixed;        // a surface or landmark others stand on or line up by: never moved, resized or removed
};

/// The static facts about a kind.
const KindInfo& kindInfo(Kind kind);

/// What an object rests on; the composition check holds every object to it.
enum class Support {
    Ground,  // the land or floor of its depth band
    Horizon, // the far shore or skyline, on the horizon line (a row of far houses or pines)
    Water,   // the water line of a lake, harbour or sea (boats, buoys, ducks)
    Sky,     // the sky above the horizon (sun, clouds, birds in flight)
    Air,     // anywhere in the air or in space (butterflies, planets, bubbles)
    Wall,    // a room's wall above the floor (clocks, pictures, windows)
    Held,    // the top of a table, shelf or stall
    Branch,  // the crown of a tree (owls)
    Roof,    // the ridge of a roof or the top of a fence (a bird sitting)
    Seabed,  // the sand under water
    Swim,    // anywhere under water (fish, turtles)
};

/// One placed object: `x` is its horizontal centre, `bottom` the line it stands on, `size` its height.
struct Item {
    Kind kind = Kind::Tree;
    double x = 0;
    double bottom = 0;
    double size = 0;
    int layer = 1;    // 0 = sky or wall behind everything, 1 = ground
    double depth = 0; // draw order within the layer: farther (smaller) first; things on a surface follow it
    Color main;
    Color accent;
    double standLeft = 0; // things on a surface stay between these x (both 0: free to move)
    double standRight = 0;
    Support support = Support::Ground;
    bool scenery = false; // part of the place (a street of houses, a fence): the picture edge may cut it
    bool snowy = false;   // snow lies on its roof or crown (a winter scene outdoors); no edit changes it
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

/// The scene settings of a theme: its backdrops and where each kind of object may stand.
enum class Theme {
    Garden,
    Street,
    Beach,
    Kitchen,
    Space,
    Underwater,
    Forest,
    Farm,
    Park,
    Bedroom,
    Classroom,
    MountainLake,
    Harbour,
    Market,
    WinterVillage,
    Desert
};

/// Every theme, in the order of the enumeration.
const std::vector<Theme>& allThemes();

/// The kinds of objects a theme's scenes are made of, each once, in placement order.
std::vector<Kind> kindsOf(Theme theme);

/// How many backdrops a theme has (three or more: times of day, seasons, rooms) and their names.
int backdropCount(Theme theme);
const char* backdropName(Theme theme, int backdrop);

/// Parses a theme name ("garden", "street", ...); false when unknown.
bool parseTheme(const std::string& name, Theme& theme);
const char* themeName(Theme theme);

/// A whole picture: a themed backdrop (drawn from `backdropSeed`) and items in draw order.
struct Scene {
    Theme theme = Theme::Garden;
    int width = 1040;
    int height = 740;
    int backdrop = 0; // which of the theme's backdrops (time of day, season, room)
    std::uint64_t backdropSeed = 0;
    // Where the focal group stands (negative: none); outdoors a path on the ground leads to it.
    double focusX = -1;
    double focusY = -1;
    std::vector<Item> items;
};

} // namespace tools::levelgen
