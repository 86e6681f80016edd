#pragma once

#include "levelgen/Random.h"
#include "levelgen/Scene.h"

#include <cairo.h>

#include <optional>
#include <vector>

namespace tools::levelgen {

/// How a placement puts its objects into the scene.
enum class Arrangement {
    Free,    // one object where it hides the least of the others
    Row,     // several side by side along one line (a street of shops, cars along the kerb, a fence)
    Surface, // an object others stand on (a table set with cups, a shelf of jars, a market stall)
    Group,   // the scene's focal group: one thing near the middle and its companions on and around it
};

/// A companion in a group: its kind, its height as a share of the centre's, and whether it stands
/// on the centre (a basket on the picnic blanket) or beside it (the dog).
struct GroupMember {
    Kind kind = Kind::Tree;
    double size = 0.5;
    bool on = false;
};

/// Where a kind may stand in a theme: its bottom line between `top` and `bottom` (fractions of the
/// picture height), its height in pixels at full size, and how often it is picked (for rows and
/// surfaces: how many of them a scene gets on average).
struct Placement {
    Kind kind = Kind::Tree;
    int layer = 1;
    double top = 0;
    double bottom = 0;
    double minSize = 0;
    double maxSize = 0;
    double weight = 1;
    bool single = false; // at most one per scene (a sun, a moon, a barn)
    Arrangement arrangement = Arrangement::Free;
    std::vector<Kind>
        members;      // Row: the kinds along it (none: the placement's kind); Surface: what stands on it
    int minCount = 0; // Row: objects in the row; Surface: objects on it
    int maxCount = 0;
    double standAt = 0; // Surface: where things stand, as a fraction of its height from its top
    double heldMin = 0; // Surface: the height of the things on it, in pixels at full size
    double heldMax = 0;
    unsigned backdrops = 0xFF;      // the backdrops (bit per index) this kind belongs in
    std::vector<GroupMember> group; // Group: the companions of the centre
    std::optional<Support> support; // none: what the layer, band and setting make of it (supportOf)
};

/// The light and land of one backdrop of a theme.
enum class Setting { Outdoor, Room, Sea, Space };
enum class Season { Summer, Autumn, Winter };
enum class FarLayer { None, Hills, Mountains, Skyline, Dunes, Woods, Sea };
enum class Ground { Grass, Field, Sand, Snow, Street, Lake, Harbour, Cobbles, Desert, MoonDust, Floor };
enum class WallPattern { Plain, Tiles, Stripes, Dots };

struct Backdrop {
    const char* name = "";
    Setting setting = Setting::Outdoor;
    Season season = Season::Summer;
    Color skyTop;    // sky, wall or water at the top
    Color skyBottom; // ... and at the horizon
    Color far;       // hills, mountains, the skyline, dunes
    Color groundTop; // ground or floor at the horizon
    Color groundBottom;
    Color pattern; // grass blades, floor boards, wall tiles, nebulae
    Color glass;   // what windows show
    double horizon = 0.5;
    FarLayer farLayer = FarLayer::None;
    Ground ground = Ground::Grass;
    WallPattern wall = WallPattern::Plain;
    bool stars = false;
    bool lightsOn = false; // dusk and night: lamps, windows and fires glow
    Color tint;            // the light of the hour over the whole picture
    double tintAlpha = 0;
};

/// What the picture shows at a point: the composition check asks it where a thing stands.
enum class Terrain { Sky, Wall, Land, Water, Floor };
Terrain terrainAt(const Scene& scene, double x, double y);

/// The horizon (outdoors), the foot of the wall (rooms) or the sea bed, in pixels from the top.
double horizonY(const Scene& scene);

/// What the objects of a placement rest on in a backdrop: its own choice, else what the layer,
/// band and setting give (sky things above the horizon, things on the wall of a room, ...).
Support supportOf(const Placement& placement, const Backdrop& backdrop);

/// The kinds a theme is made of.
const std::vector<Placement>& placementsOf(Theme theme);

/// The backdrops of a theme (at least three).
const std::vector<Backdrop>& backdropsOf(Theme theme);
const Backdrop& backdropOf(const Scene& scene);

/// The main colours a theme paints its objects with; recolouring picks another one of these.
const std::vector<Color>& paletteOf(Theme theme);

/// Picks a colour for a new item of the kind: its natural colour family within the theme and season.
Color naturalColor(Theme theme, const Backdrop& backdrop, Kind kind, Random& random);

/// Draws the scene's backdrop (sky, land, walls) covering the whole picture.
void drawBackdrop(cairo_t* cr, const Scene& scene);

/// Lays the light of the hour (dusk, night) over everything drawn, then the glow of what is lit.
void drawAtmosphere(cairo_t* cr, const Scene& scene);

} // namespace tools::levelgen
