/*
 * Holds the level generator's theme catalogue: for each theme, three backdrops and a list of rules
 * for what may stand where, together with the lookups that read it. Small builder functions fill
 * in the Placement and Backdrop records, and themes() assembles them once into a constant table on
 * first use. The public functions search that table by theme or by name and mostly hand out
 * references into it. Two values tie the parts together: the order of a theme's backdrops, which
 * the placement masks rely on, and each backdrop's horizon, which supportOf compares with a
 * placement's top to decide what an object rests on. naturalColor stands apart from the table and
 * picks a believable colour from kind, season and theme.
 */
#include "Themes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tools::levelgen {
namespace {

using K = Kind;

// Splits 0xRRGGBB into channels from 0 to 1. For 0xFF9520 the red is 255/255 = 1.0, the green
// 149/255, about 0.58, and the blue 32/255, about 0.13. Being constexpr, it also lets the tint
// constants below be ready before themes() can run.
constexpr Color hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// One bit per backdrop, in the order a theme lists them, so kFirst | kThird is 5 and leaves out
// the second. Reordering a theme's backdrops therefore means rewriting the masks in its
// placements.
constexpr unsigned kFirst = 1u;
constexpr unsigned kSecond = 2u;
constexpr unsigned kThird = 4u;
// Eight bits set, so a placement without an explicit mask covers up to eight backdrops; a ninth
// would need a wider value.
constexpr unsigned kAll = 0xFFu;

// Base of the other placement builders; it leaves arrangement, support and the counts at their
// Placement defaults. top and bottom are on the same scale as Backdrop::horizon, where larger
// means lower in the picture, while the sizes use a much larger unit. Five doubles stand side by
// side here, so swapped arguments still compile.
Placement freeAt(K kind, int layer, double top, double bottom, double minSize, double maxSize, double weight,
                 unsigned backdrops = kAll) {
    Placement p;
    p.kind = kind;
    p.layer = layer;
    p.top = top;
    p.bottom = bottom;
    p.minSize = minSize;
    p.maxSize = maxSize;
    p.weight = weight;
    p.backdrops = backdrops;
    return p;
}

// Marks the placement as single and fixes its weight at 1.0, which is why callers pass no weight.
// The argument after maxSize is the backdrop mask here, whereas freeAt expects the weight in that
// position.
Placement one(K kind, int layer, double top, double bottom, double minSize, double maxSize,
              unsigned backdrops = kAll) {
    Placement p = freeAt(kind, layer, top, bottom, minSize, maxSize, 1.0, backdrops);
    p.single = true;
    return p;
}

// A row takes no mask, so it keeps kAll and applies to every backdrop of its theme. With members
// left empty the row names only kind, as the Fence rows do; a list such as House, Shop, Shop names
// the kinds to mix, and repeats are kept as given.
Placement row(K kind, int layer, double top, double bottom, double minSize, double maxSize, double weight,
              int minCount, int maxCount, std::vector<K> members = {}) {
    Placement p = freeAt(kind, layer, top, bottom, minSize, maxSize, weight);
    p.arrangement = Arrangement::Row;
    p.minCount = minCount;
    p.maxCount = maxCount;
    p.members = std::move(members);
    return p;
}

// Describes a piece that carries other things: minSize and maxSize belong to the carrier, heldMin
// and heldMax to what it holds, and the counts to the number of held items. A kitchen Shelf of
// size 24 to 26 thus holds 3 or 4 items of size 56 to 80. Like row, it takes no mask and applies
// to every backdrop.
Placement surface(K kind, int layer, double top, double bottom, double minSize, double maxSize, double weight,
                  double standAt, double heldMin, double heldMax, int minCount, int maxCount,
                  std::vector<K> members) {
    Placement p = freeAt(kind, layer, top, bottom, minSize, maxSize, weight);
    p.arrangement = Arrangement::Surface;
    p.standAt = standAt;
    p.heldMin = heldMin;
    p.heldMax = heldMax;
    p.minCount = minCount;
    p.maxCount = maxCount;
    p.members = std::move(members);
    return p;
}

// Wraps another builder to pin the support. supportOf returns this value before looking at the
// setting, the layer or the horizon, so it is the way to make an exception to the derived rules.
Placement on(Placement p, Support support) {
    p.support = support;
    return p;
}

// The layer is always 1 and the weight 1.0, so a group is never treated as sky by supportOf. The
// centre's kind goes into kind and its companions into group, which is why kindsOf has to read
// both.
Placement group(K centre, double top, double bottom, double minSize, double maxSize,
                std::vector<GroupMember> members, unsigned backdrops = kAll) {
    Placement p = freeAt(centre, 1, top, bottom, minSize, maxSize, 1.0, backdrops);
    p.arrangement = Arrangement::Group;
    p.group = std::move(members);
    return p;
}

// Colours of the objects: bright, clearly told apart, and apart in lightness too, so that a
// recoloured object stays visible to colour-blind players as well.
const std::vector<Color> kBright = {hex(0xE8413F), hex(0xFF9520), hex(0xFFD633), hex(0x58BE4C),
                                    hex(0x2F7FE8), hex(0x8A4FD6), hex(0xFF7FB8), hex(0xFAFAFA),
                                    hex(0x1FB5B5), hex(0x7A4A2A)};
// Used for Space only, through paletteOf. It has eight entries against ten in kBright, so an index
// into one palette must not be reused for the other.
const std::vector<Color> kNeon = {hex(0xF0505A), hex(0xFF9E33), hex(0xFFDB4D), hex(0x59D980),
                                  hex(0x4DA6FF), hex(0xB873FF), hex(0xFF73CC), hex(0x4DF2F2)};

// One row of the catalogue. name is both the text parseTheme accepts and the one themeName
// returns, so it has to be unique, and changing it changes which stored names still parse.
struct ThemeData {
    Theme theme;
    const char* name;
    std::vector<Backdrop> backdrops;
    std::vector<Placement> placements;
};

// Six colours follow each other in the order sky top, sky bottom, far, ground top, ground bottom,
// pattern. Tint, stars and lightsOn keep their defaults until lit sets them, and the setting is
// Outdoor until the caller overwrites it, as Space and Underwater do.
Backdrop outdoor(const char* name, Season season, Color skyTop, Color skyBottom, Color far, Color groundTop,
                 Color groundBottom, Color pattern, double horizon, FarLayer farLayer, Ground ground) {
    Backdrop b;
    b.name = name;
    b.setting = Setting::Outdoor;
    b.season = season;
    b.skyTop = skyTop;
    b.skyBottom = skyBottom;
    b.far = far;
    b.groundTop = groundTop;
    b.groundBottom = groundBottom;
    b.pattern = pattern;
    // A fixed daylight pane colour for every outdoor scene; lit replaces it only when it is called
    // with stars.
    b.glass = hex(0xAFDDF5);
    b.horizon = horizon;
    b.farLayer = farLayer;
    b.ground = ground;
    return b;
}

// Reuses the sky fields for the wall and the ground fields for the floor, so code reading skyTop
// in a room gets the wall colour. The colour order differs from outdoor: the third colour is the
// floor top here, not the far layer, and the sixth is the glass.
Backdrop room(const char* name, Season season, Color wallTop, Color wallBottom, Color floorTop,
              Color floorBottom, Color pattern, Color glass, WallPattern wall, double horizon) {
    Backdrop b;
    b.name = name;
    b.setting = Setting::Room;
    b.season = season;
    b.skyTop = wallTop;
    b.skyBottom = wallBottom;
    b.groundTop = floorTop;
    b.groundBottom = floorBottom;
    b.pattern = pattern;
    b.glass = glass;
    b.wall = wall;
    b.horizon = horizon;
    b.ground = Ground::Floor;
    return b;
}

// Takes a finished backdrop by value and returns a tinted copy, so it can wrap outdoor or room
// directly. The glass argument counts only together with stars.
Backdrop lit(Backdrop b, Color tint, double alpha, bool stars = false, Color glass = hex(0x2A3A66)) {
    // Either stars or a tint of at least 0.1 switches the lights on. The winter village dusk, with
    // 0.1 and no stars, just reaches the limit; lowering that alpha to 0.09 would also turn its
    // lights off.
    b.lightsOn = stars || alpha >= 0.1;
    b.tint = tint;
    b.tintAlpha = alpha;
    b.stars = stars;
    // Overrides whatever glass the builder set, even when the caller leaves the argument out and
    // gets the default. A starry room that needs its own pane colour must therefore pass it here,
    // as the bedroom night does by repeating 0x1E2A5A.
    if (stars) {
        b.glass = glass;
    }
    return b;
}

// Shared tints, so that dusk or night has the same cast in each theme that uses them; only the
// strength varies, from 0.1 to 0.14 for dusk and from 0.12 to 0.16 for night.
const Color kDuskTint = hex(0xC8506E);
const Color kNightTint = hex(0x14204A);
const Color kFog = hex(0xE6EEF4);

// Builds the table inside a local static, so it is created once, on the first call, even if
// several threads ask at the same time. Nothing changes it afterwards, which keeps the references
// and name pointers handed out by the functions below valid until the program ends.
const std::vector<ThemeData>& themes() {
    static const std::vector<ThemeData> data = [] {
        std::vector<ThemeData> t;
        // Garden comes first, which also makes it the theme dataOf falls back to. Its House row
        // starts at 0.5 against a horizon of 0.46; the gap of 0.04 is over the 0.03 limit in
        // supportOf, so these houses stand on the ground, not on the horizon.
        t.push_back(
            {Theme::Garden,
             "garden",
             {outdoor("day", Season::Summer, hex(0x8CCBF8), hex(0xDAF0FF), hex(0x9BD184), hex(0x84CC61),
                      hex(0x5FAE47), hex(0x4E9A3A), 0.46, FarLayer::Hills, Ground::Grass),
              lit(outdoor("dusk", Season::Summer, hex(0x6A5FB0), hex(0xFFB38A), hex(0x7FA07A), hex(0x6FA85A),
                          hex(0x4C8A42), hex(0x3E7434), 0.46, FarLayer::Hills, Ground::Grass),
                  kDuskTint, 0.12),
              outdoor("autumn", Season::Autumn, hex(0xA9CFEA), hex(0xF0EAD8), hex(0xC9B46A), hex(0xB8B85A),
                      hex(0x94963E), hex(0x7F7F34), 0.46, FarLayer::Hills, Ground::Grass)},
             {one(K::Sun, 0, 0.18, 0.28, 100, 130), freeAt(K::Cloud, 0, 0.1, 0.34, 70, 110, 1.4),
              freeAt(K::Bird, 0, 0.08, 0.38, 42, 64, 1.0),
              freeAt(K::Butterfly, 0, 0.3, 0.5, 38, 56, 0.9, kFirst | kSecond),
              freeAt(K::Balloon, 0, 0.14, 0.36, 66, 96, 0.5),
              row(K::House, 1, 0.5, 0.54, 150, 190, 0.7, 1, 2),
              row(K::Fence, 1, 0.58, 0.62, 60, 76, 1.0, 3, 6),
              group(K::Blanket, 0.76, 0.84, 50, 58,
                    {{K::Basket, 0.9, true},
                     {K::Cup, 0.75, true},
                     {K::Apple, 0.6, true},
                     {K::Dog, 1.3, false},
                     {K::Flowerpot, 1.1, false}}),
              freeAt(K::Tree, 1, 0.5, 0.74, 150, 220, 1.3), freeAt(K::Bush, 1, 0.56, 0.98, 60, 90, 1.3),
              freeAt(K::Flower, 1, 0.6, 0.99, 64, 96, 1.8), freeAt(K::Mushroom, 1, 0.64, 0.99, 44, 66, 0.8),
              freeAt(K::Rock, 1, 0.62, 0.99, 40, 60, 0.7), freeAt(K::Flowerpot, 1, 0.64, 0.99, 56, 80, 0.8),
              freeAt(K::Bucket, 1, 0.64, 0.99, 44, 64, 0.5)}});
        // Evening is the second backdrop, so the Moon has kSecond while clouds, birds and balloons
        // have kFirst | kThird. The House row starts at 0.58 with the horizon at 0.6, a gap of
        // 0.02, and so gets Support::Horizon.
        t.push_back(
            {Theme::Street,
             "street",
             {outdoor("day", Season::Summer, hex(0x7FC0F5), hex(0xDCEFFF), hex(0xB9C8DA), hex(0xDCD6CC),
                      hex(0xC9C2B6), hex(0x5E636B), 0.6, FarLayer::Skyline, Ground::Street),
              lit(outdoor("evening", Season::Summer, hex(0x1C2456), hex(0x5A4F8E), hex(0x39406E),
                          hex(0xA8A2A6), hex(0x8E8890), hex(0x3C3F4A), 0.6, FarLayer::Skyline,
                          Ground::Street),
                  kNightTint, 0.16, true, hex(0xFFD966)),
              outdoor("winter", Season::Winter, hex(0xB5CCE0), hex(0xEEF3F8), hex(0xC8D2DE), hex(0xF4F7FA),
                      hex(0xDDE5EE), hex(0x6A6F78), 0.6, FarLayer::Skyline, Ground::Street)},
             {freeAt(K::Cloud, 0, 0.08, 0.26, 60, 96, 1.2, kFirst | kThird),
              one(K::Moon, 0, 0.14, 0.3, 80, 110, kSecond),
              freeAt(K::Bird, 0, 0.06, 0.28, 40, 58, 0.8, kFirst | kThird),
              freeAt(K::Balloon, 0, 0.1, 0.3, 60, 86, 0.5, kFirst | kThird),
              row(K::House, 1, 0.58, 0.6, 180, 230, 1.0, 3, 5, {K::House, K::Shop, K::Shop}),
              group(K::Lamp, 0.68, 0.72, 160, 180,
                    {{K::Bench, 0.34, false},
                     {K::Flowerpot, 0.34, false},
                     {K::Dog, 0.3, false},
                     {K::Bush, 0.36, false}}),
              freeAt(K::Tree, 1, 0.62, 0.66, 140, 190, 0.8), freeAt(K::Lamp, 1, 0.64, 0.7, 150, 190, 0.4),
              freeAt(K::Bench, 1, 0.66, 0.72, 50, 64, 0.7), freeAt(K::Flowerpot, 1, 0.66, 0.73, 46, 64, 0.7),
              freeAt(K::Bush, 1, 0.64, 0.7, 48, 66, 0.6), freeAt(K::Ball, 1, 0.68, 0.73, 34, 46, 0.4),
              row(K::Car, 1, 0.85, 0.87, 72, 96, 1.0, 2, 4), freeAt(K::Car, 1, 0.95, 0.99, 70, 92, 0.4)}});
        // The Sun is masked out of the third backdrop, the cloudy one. Boat needs no explicit
        // support although its top of 0.46 lies above the horizon at 0.56: supportOf sends boats
        // to the water by kind.
        t.push_back(
            {Theme::Beach,
             "beach",
             {outdoor("noon", Season::Summer, hex(0x6FBDF5), hex(0xD4EEFF), hex(0x2FB3C0), hex(0xF8E2A6),
                      hex(0xEED08A), hex(0xD9B872), 0.56, FarLayer::Sea, Ground::Sand),
              lit(outdoor("sunset", Season::Summer, hex(0x7A5BB5), hex(0xFFB070), hex(0x3E7FA0),
                          hex(0xF2C98F), hex(0xE2B070), hex(0xC8975C), 0.56, FarLayer::Sea, Ground::Sand),
                  kDuskTint, 0.12),
              outdoor("cloudy", Season::Summer, hex(0xB4C6D6), hex(0xE6EDF2), hex(0x4E9DA8), hex(0xEEDDB0),
                      hex(0xDEC996), hex(0xC6AF7E), 0.56, FarLayer::Sea, Ground::Sand)},
             {one(K::Sun, 0, 0.2, 0.3, 96, 126, kFirst | kSecond),
              freeAt(K::Cloud, 0, 0.08, 0.28, 60, 100, 1.3), freeAt(K::Bird, 0, 0.06, 0.3, 40, 58, 1.0),
              freeAt(K::Kite, 0, 0.1, 0.34, 60, 90, 0.6), freeAt(K::Boat, 1, 0.46, 0.52, 70, 110, 1.1),
              freeAt(K::Palm, 1, 0.6, 0.7, 200, 250, 0.7),
              group(K::Umbrella, 0.72, 0.8, 130, 150,
                    {{K::Blanket, 0.34, false},
                     {K::Bucket, 0.36, false},
                     {K::Ball, 0.32, false},
                     {K::Shell, 0.26, false}}),
              freeAt(K::Umbrella, 1, 0.62, 0.84, 120, 160, 0.6), freeAt(K::Ball, 1, 0.62, 0.99, 42, 64, 0.8),
              freeAt(K::Shell, 1, 0.64, 0.99, 34, 52, 1.0), freeAt(K::Starfish, 1, 0.64, 0.99, 38, 60, 1.0),
              freeAt(K::Crab, 1, 0.64, 0.99, 38, 56, 0.9), freeAt(K::Bucket, 1, 0.64, 0.99, 42, 64, 0.9)}});
        // The two Table entries cover separate depths, 0.66 to 0.7 and 0.86 to 0.95, and the
        // nearer one is larger. In the evening room the glass passed to room is replaced by the
        // 0x24305E given to lit, because stars is true.
        t.push_back(
            {Theme::Kitchen,
             "kitchen",
             {room("morning", Season::Summer, hex(0xFFF3DC), hex(0xFBE6C6), hex(0xCC9560), hex(0xA87343),
                   hex(0xE6F1F6), hex(0xBFE6FA), WallPattern::Tiles, 0.6),
              lit(room("evening", Season::Summer, hex(0xB9CCE0), hex(0xA3B9D0), hex(0xA97A50), hex(0x875C38),
                       hex(0xC9D8E6), hex(0x2A3A66), WallPattern::Tiles, 0.6),
                  hex(0xFFB050), 0.1, true, hex(0x24305E)),
              room("cottage", Season::Autumn, hex(0xD9E8CF), hex(0xC6DAB8), hex(0xB98A5C), hex(0x946640),
                   hex(0xC2D6B2), hex(0xC9E6F5), WallPattern::Stripes, 0.6)},
             {one(K::Clock, 0, 0.15, 0.2, 80, 100), one(K::Window, 0, 0.44, 0.47, 170, 196),
              surface(K::Shelf, 0, 0.29, 0.33, 24, 26, 1.4, 0.0, 56, 80, 3, 4,
                      {K::Jar, K::Cup, K::Bottle, K::Jar, K::Pot}),
              surface(K::Table, 1, 0.66, 0.7, 120, 136, 1.3, 0.0, 44, 64, 3, 4,
                      {K::Pot, K::Jar, K::Bottle, K::Cup, K::Flowerpot}),
              surface(K::Table, 1, 0.86, 0.95, 170, 200, 1.3, 0.0, 50, 74, 3, 5,
                      {K::Cup, K::Plate, K::Apple, K::Pear, K::Pot, K::Basket}),
              freeAt(K::Flowerpot, 1, 0.64, 0.72, 60, 80, 0.4), freeAt(K::Basket, 1, 0.66, 0.98, 56, 76, 0.3),
              freeAt(K::Picture, 0, 0.2, 0.4, 60, 84, 0.2)}});
        {
            // Starts from outdoor only to fill the shared fields. With the horizon at 1.0 and
            // placement tops all below that, supportOf never finds ground here and everything
            // floats; the black ground colours go with that.
            Backdrop deep = outdoor("deep", Season::Summer, hex(0x0F1438), hex(0x241A4E), hex(0x3A2F7A),
                                    hex(0), hex(0), hex(0x6B4FD0), 1.0, FarLayer::None, Ground::MoonDust);
            // Has to come before the copies below, since nebula and base inherit the setting from
            // deep. Set later, they would still count as Outdoor, and supportOf would put their
            // objects on Sky or Ground.
            deep.setting = Setting::Space;
            Backdrop nebula = deep;
            nebula.name = "nebula";
            nebula.skyTop = hex(0x2A1248);
            nebula.skyBottom = hex(0x3C1E5E);
            nebula.pattern = hex(0xE05AA8);
            Backdrop base = deep;
            base.name = "moon base";
            // Raising the horizon from 1.0 to 0.8 is what gives this backdrop a floor. The kThird
            // placements start at 0.86, beyond 0.8, and so resolve to Ground. Moving the horizon
            // past 0.86 would set them afloat.
            base.horizon = 0.8;
            base.groundTop = hex(0xB9B7C4);
            base.groundBottom = hex(0x8D8A9C);
            // Rock appears twice with masks that don't overlap: drifting in the first two
            // backdrops (mask 3) and lying on the ground in the third (mask 4). The Moon is left
            // out of the third.
            t.push_back(
                {Theme::Space,
                 "space",
                 {deep, nebula, base},
                 {group(K::Planet, 0.4, 0.56, 190, 230,
                        {{K::Satellite, 0.3, false}, {K::Rocket, 0.5, false}, {K::Ufo, 0.3, false}}),
                  one(K::Moon, 0, 0.15, 0.4, 100, 140, kFirst | kSecond),
                  freeAt(K::Planet, 0, 0.1, 0.78, 70, 140, 1.3), freeAt(K::Star, 0, 0.06, 0.78, 28, 56, 2.0),
                  freeAt(K::Comet, 0, 0.1, 0.6, 50, 80, 0.7),
                  on(freeAt(K::Rocket, 1, 0.2, 0.7, 90, 140, 0.9), Support::Air),
                  on(freeAt(K::Ufo, 1, 0.15, 0.7, 50, 78, 0.9), Support::Air),
                  on(freeAt(K::Satellite, 1, 0.12, 0.7, 50, 76, 0.8), Support::Air),
                  on(freeAt(K::Rock, 1, 0.15, 0.7, 36, 60, 0.7, kFirst | kSecond), Support::Air),
                  freeAt(K::Alien, 1, 0.86, 0.99, 56, 80, 0.9, kThird),
                  freeAt(K::Robot, 1, 0.86, 0.99, 70, 100, 0.9, kThird),
                  freeAt(K::Crystal, 1, 0.86, 0.99, 50, 80, 0.8, kThird),
                  freeAt(K::Rock, 1, 0.86, 0.99, 36, 60, 0.7, kThird),
                  freeAt(K::Flag, 1, 0.86, 0.99, 70, 100, 0.5, kThird)}});
        }
        {
            Backdrop shallows =
                outdoor("shallows", Season::Summer, hex(0x5FD2DA), hex(0x1A8AA6), hex(0x2E9AB0),
                        hex(0xF0DDA6), hex(0xDCC48A), hex(0xFFFFFF), 0.86, FarLayer::None, Ground::Sand);
            // As with Space, this must precede the copies, so that deep and reef are also Sea and
            // get Seabed or Swim from supportOf.
            shallows.setting = Setting::Sea;
            Backdrop deep = shallows;
            deep.name = "deep";
            deep.skyTop = hex(0x2C6FB0);
            deep.skyBottom = hex(0x0E2F66);
            deep.groundTop = hex(0xC9B98E);
            deep.groundBottom = hex(0xA89870);
            Backdrop reef = shallows;
            reef.name = "reef at dusk";
            reef.skyTop = hex(0x6A78C8);
            reef.skyBottom = hex(0x2A3C7A);
            reef.groundTop = hex(0xE2C6A0);
            reef.groundBottom = hex(0xC4A47E);
            reef.tint = hex(0x8A4C9A);
            // The tint is set directly instead of through lit, so lightsOn and glass stay as in
            // shallows even though 0.1 would be enough for lit to switch the lights on.
            reef.tintAlpha = 0.1;
            // The horizon of 0.86 divides this list. Layer 1 entries with a top of 0.87 or more
            // rest on the seabed, while Fish at 0.12 and Turtle at 0.15 swim. A bottom dweller
            // whose top is moved to 0.85 would start to swim.
            t.push_back(
                {Theme::Underwater,
                 "underwater",
                 {shallows, deep, reef},
                 {freeAt(K::Bubble, 0, 0.06, 0.7, 20, 38, 1.4),
                  freeAt(K::Jellyfish, 0, 0.1, 0.6, 70, 104, 0.8),
                  freeAt(K::Fish, 1, 0.12, 0.75, 44, 78, 2.2), freeAt(K::Turtle, 1, 0.15, 0.6, 60, 90, 0.6),
                  freeAt(K::Octopus, 1, 0.87, 0.99, 80, 110, 0.6),
                  freeAt(K::Seaweed, 1, 0.87, 0.99, 130, 196, 1.2),
                  freeAt(K::Coral, 1, 0.87, 0.99, 90, 136, 1.1), freeAt(K::Shell, 1, 0.89, 0.99, 34, 48, 0.7),
                  freeAt(K::Starfish, 1, 0.89, 0.99, 38, 56, 0.7),
                  freeAt(K::Crab, 1, 0.89, 0.99, 38, 52, 0.7), freeAt(K::Rock, 1, 0.89, 0.99, 40, 58, 0.5),
                  group(K::Chest, 0.92, 0.97, 66, 80,
                        {{K::Crab, 0.6, false},
                         {K::Starfish, 0.6, false},
                         {K::Shell, 0.5, false},
                         {K::Octopus, 1.3, false}})}});
        }
        // Owl needs the explicit Branch, because a layer 1 object would otherwise get Ground.
        // Winter is the third backdrop: butterflies, mushrooms and flowers are masked out of it
        // and the Snowman is masked in.
        t.push_back(
            {Theme::Forest,
             "forest",
             {outdoor("summer", Season::Summer, hex(0x86C6F2), hex(0xD6EEFF), hex(0x3F7A52), hex(0x5E9E48),
                      hex(0x427A32), hex(0x356828), 0.45, FarLayer::Woods, Ground::Grass),
              outdoor("autumn", Season::Autumn, hex(0xA6C4E0), hex(0xF6E2C2), hex(0xA0622E), hex(0xB08A3E),
                      hex(0x8A6A2C), hex(0x735622), 0.45, FarLayer::Woods, Ground::Grass),
              outdoor("winter", Season::Winter, hex(0xAFC4DA), hex(0xEAF0F6), hex(0x4E6E70), hex(0xF4F8FC),
                      hex(0xD8E2EE), hex(0xB8C8DA), 0.45, FarLayer::Woods, Ground::Snow)},
             {freeAt(K::Cloud, 0, 0.08, 0.22, 60, 90, 0.9), freeAt(K::Bird, 0, 0.08, 0.32, 40, 58, 1.0),
              freeAt(K::Butterfly, 0, 0.34, 0.56, 36, 52, 0.7, kFirst | kSecond),
              on(freeAt(K::Owl, 1, 0.5, 0.64, 44, 60, 0.7), Support::Branch),
              freeAt(K::Pine, 1, 0.42, 0.7, 170, 250, 1.8),
              group(K::Tent, 0.76, 0.84, 100, 120,
                    {{K::Campfire, 0.5, false},
                     {K::Log, 0.42, false},
                     {K::Dog, 0.5, false},
                     {K::Bucket, 0.4, false}}),
              freeAt(K::Tree, 1, 0.45, 0.74, 150, 210, 1.0), freeAt(K::Bush, 1, 0.55, 0.98, 54, 84, 1.1),
              freeAt(K::Mushroom, 1, 0.62, 0.99, 44, 66, 1.3, kFirst | kSecond),
              freeAt(K::Rock, 1, 0.6, 0.99, 40, 62, 0.8),
              freeAt(K::Flower, 1, 0.65, 0.99, 54, 80, 0.8, kFirst | kSecond),
              freeAt(K::Log, 1, 0.66, 0.99, 44, 60, 0.7), freeAt(K::Hedgehog, 1, 0.7, 0.99, 40, 56, 0.6),
              freeAt(K::Snowman, 1, 0.66, 0.99, 80, 110, 0.8, kThird)}});
        // The Barn group names Chicken twice on purpose of the list itself: each entry is a
        // companion of its own, while kindsOf reports the kind once. The Fence row at 0.6 is 0.14
        // from the horizon and so stands on the ground.
        t.push_back(
            {Theme::Farm,
             "farm",
             {outdoor("day", Season::Summer, hex(0x84C4F5), hex(0xDDF0FF), hex(0x9CCB7A), hex(0xA8D46A),
                      hex(0x86B84C), hex(0x6E9E3A), 0.46, FarLayer::Hills, Ground::Field),
              lit(outdoor("dusk", Season::Summer, hex(0x5E5AA8), hex(0xFFAE7A), hex(0x7E9A6C), hex(0x8CAE5A),
                          hex(0x6E9244), hex(0x5A7C36), 0.46, FarLayer::Hills, Ground::Field),
                  kDuskTint, 0.12),
              outdoor("harvest", Season::Autumn, hex(0xA8CCEA), hex(0xF4EBD6), hex(0xC4A45E), hex(0xE0C46A),
                      hex(0xC8A448), hex(0xAE8A36), 0.46, FarLayer::Hills, Ground::Field)},
             {one(K::Sun, 0, 0.16, 0.28, 96, 126), freeAt(K::Cloud, 0, 0.08, 0.3, 64, 100, 1.3),
              freeAt(K::Bird, 0, 0.08, 0.34, 40, 56, 0.8),
              group(K::Barn, 0.54, 0.58, 170, 200,
                    {{K::Haystack, 0.45, false},
                     {K::Chicken, 0.25, false},
                     {K::Bucket, 0.25, false},
                     {K::Chicken, 0.25, false},
                     {K::Dog, 0.3, false}}),
              row(K::Fence, 1, 0.6, 0.64, 54, 70, 1.0, 4, 8), freeAt(K::Tree, 1, 0.48, 0.6, 150, 200, 0.7),
              freeAt(K::Haystack, 1, 0.56, 0.8, 70, 100, 0.8), freeAt(K::Cow, 1, 0.64, 0.95, 76, 100, 1.0),
              freeAt(K::Sheep, 1, 0.64, 0.97, 56, 76, 1.1), freeAt(K::Chicken, 1, 0.7, 0.99, 40, 56, 1.1),
              freeAt(K::Flower, 1, 0.7, 0.99, 50, 70, 0.6), freeAt(K::Bucket, 1, 0.7, 0.99, 40, 56, 0.5),
              freeAt(K::Basket, 1, 0.7, 0.99, 44, 60, 0.5)}});
        // Evening is the third backdrop here, not the second as in Street, so the Moon has kThird
        // and the daytime sky objects kFirst | kSecond. Butterfly is narrower still and has only
        // the first.
        t.push_back(
            {Theme::Park,
             "park",
             {outdoor("day", Season::Summer, hex(0x7CC2F6), hex(0xD8EEFF), hex(0xA9BCD2), hex(0x8FD06C),
                      hex(0x6CB24E), hex(0x58A040), 0.5, FarLayer::Skyline, Ground::Grass),
              outdoor("autumn", Season::Autumn, hex(0xA2C6E6), hex(0xF2E8D6), hex(0xBFB4B0), hex(0xC0B45E),
                      hex(0xA09444), hex(0x8A7E38), 0.5, FarLayer::Skyline, Ground::Grass),
              lit(outdoor("evening", Season::Summer, hex(0x243066), hex(0x8A6AA8), hex(0x454C7E),
                          hex(0x5E9A50), hex(0x467E3C), hex(0x3A6A32), 0.5, FarLayer::Skyline, Ground::Grass),
                  kNightTint, 0.14, true, hex(0xFFD966))},
             {freeAt(K::Cloud, 0, 0.08, 0.3, 60, 96, 1.1, kFirst | kSecond),
              one(K::Moon, 0, 0.14, 0.3, 80, 110, kThird),
              freeAt(K::Bird, 0, 0.06, 0.34, 40, 56, 0.8, kFirst | kSecond),
              freeAt(K::Kite, 0, 0.1, 0.34, 60, 90, 0.7, kFirst | kSecond),
              freeAt(K::Balloon, 0, 0.14, 0.4, 60, 90, 0.5, kFirst | kSecond),
              group(K::Fountain, 0.68, 0.74, 120, 140,
                    {{K::Bench, 0.45, false},
                     {K::Lamp, 1.2, false},
                     {K::Bench, 0.45, false},
                     {K::Flowerpot, 0.45, false}}),
              freeAt(K::Tree, 1, 0.52, 0.7, 150, 210, 1.3), freeAt(K::Bush, 1, 0.56, 0.95, 56, 84, 1.0),
              freeAt(K::Bench, 1, 0.6, 0.9, 56, 72, 0.9), freeAt(K::Lamp, 1, 0.58, 0.8, 140, 180, 0.3),
              freeAt(K::Flower, 1, 0.64, 0.99, 52, 76, 1.0), freeAt(K::Duck, 1, 0.7, 0.99, 40, 54, 0.7),
              freeAt(K::Ball, 1, 0.7, 0.99, 36, 50, 0.5),
              freeAt(K::Butterfly, 0, 0.36, 0.5, 34, 48, 0.6, kFirst)}});
        // Some kinds appear both free on the floor and as something a surface can hold, such as
        // Book and Teddy. Their sizes are set apart: a Teddy is 60 to 84 on the floor but 54 to 74
        // on the Shelf.
        t.push_back(
            {Theme::Bedroom,
             "bedroom",
             {room("day", Season::Summer, hex(0xDDEBFA), hex(0xCADCF0), hex(0xE0B888), hex(0xC49868),
                   hex(0xF4F8FF), hex(0xBFE6FA), WallPattern::Dots, 0.62),
              lit(room("night", Season::Summer, hex(0x4A5890), hex(0x3C4878), hex(0x8A6A58), hex(0x6E5444),
                       hex(0x6A78B0), hex(0x1E2A5A), WallPattern::Dots, 0.62),
                  kNightTint, 0.12, true, hex(0x1E2A5A)),
              room("sunny", Season::Summer, hex(0xFFF0C4), hex(0xFBE2A6), hex(0xD4A878), hex(0xB48658),
                   hex(0xFFE6A0), hex(0xBFE6FA), WallPattern::Stripes, 0.62)},
             {one(K::Window, 0, 0.46, 0.49, 170, 196), freeAt(K::Picture, 0, 0.2, 0.4, 70, 100, 0.8),
              one(K::Clock, 0, 0.14, 0.2, 70, 90),
              surface(K::Shelf, 0, 0.28, 0.32, 24, 26, 1.2, 0.0, 54, 74, 3, 4,
                      {K::Book, K::Teddy, K::Cup, K::Rocket, K::Gift}),
              one(K::Bed, 1, 0.9, 0.94, 210, 240),
              surface(K::Table, 1, 0.78, 0.84, 120, 140, 0.8, 0.0, 48, 66, 1, 2, {K::Cup, K::Book, K::Clock}),
              freeAt(K::Ball, 1, 0.7, 0.99, 40, 56, 0.7), freeAt(K::Teddy, 1, 0.72, 0.99, 60, 84, 0.7),
              freeAt(K::Book, 1, 0.72, 0.99, 36, 50, 0.6), freeAt(K::Flowerpot, 1, 0.68, 0.9, 60, 80, 0.5),
              freeAt(K::Balloon, 0, 0.12, 0.3, 56, 80, 0.4), freeAt(K::Rocket, 1, 0.72, 0.99, 60, 90, 0.4),
              freeAt(K::Gift, 1, 0.74, 0.99, 44, 64, 0.4)}});
        // No backdrop here goes through lit and no placement has a mask, so the three rooms can be
        // reordered without touching the placements. Table has a weight of 2.7, the highest in the
        // catalogue.
        t.push_back(
            {Theme::Classroom,
             "classroom",
             {room("morning", Season::Summer, hex(0xF6EBD2), hex(0xEEDDBC), hex(0xC89A6A), hex(0xA67A4C),
                   hex(0xE8D8B4), hex(0xBFE6FA), WallPattern::Plain, 0.62),
              room("afternoon", Season::Autumn, hex(0xD6E6E0), hex(0xC2D8D0), hex(0xB4865A), hex(0x946840),
                   hex(0xB8D0C6), hex(0xF4D6A0), WallPattern::Stripes, 0.62),
              room("winter", Season::Winter, hex(0xE6E4F2), hex(0xD4D2E6), hex(0xBC9270), hex(0x9A7252),
                   hex(0xCAC8DE), hex(0xE8F0F8), WallPattern::Plain, 0.62)},
             {one(K::Board, 0, 0.5, 0.52, 190, 216), one(K::Clock, 0, 0.14, 0.2, 70, 90),
              one(K::Window, 0, 0.46, 0.5, 160, 186), freeAt(K::Picture, 0, 0.2, 0.38, 60, 90, 0.5),
              surface(K::Shelf, 0, 0.28, 0.32, 24, 26, 0.9, 0.0, 54, 72, 3, 4,
                      {K::Book, K::Globe, K::Flowerpot, K::Cup}),
              surface(K::Table, 1, 0.8, 0.96, 130, 150, 2.7, 0.0, 48, 66, 2, 3,
                      {K::Book, K::Apple, K::Cup, K::Globe}),
              freeAt(K::Ball, 1, 0.72, 0.99, 40, 54, 0.5), freeAt(K::Book, 1, 0.74, 0.99, 36, 50, 0.5),
              freeAt(K::Globe, 1, 0.7, 0.9, 60, 80, 0.2), freeAt(K::Flowerpot, 1, 0.66, 0.8, 60, 80, 0.6),
              freeAt(K::Basket, 1, 0.74, 0.99, 44, 60, 0.4)}});
        // Water and shore are kept apart by the numbers alone: Boat and Duck end at 0.7 at the
        // latest, and the land objects start at 0.8. Duck needs the explicit Water, since
        // supportOf recognises only Boat and Buoy by kind. The Pine row starts exactly on the
        // horizon of 0.5 and gets Support::Horizon.
        t.push_back(
            {Theme::MountainLake,
             "mountain_lake",
             {outdoor("morning", Season::Summer, hex(0x8CC8F4), hex(0xE2F2FF), hex(0x7D8FB0), hex(0x7CC060),
                      hex(0x5CA246), hex(0x4C8C3A), 0.5, FarLayer::Mountains, Ground::Lake),
              lit(outdoor("sunset", Season::Summer, hex(0x5C54A4), hex(0xFFA878), hex(0x6A5E8E),
                          hex(0x6AA052), hex(0x4E843E), hex(0x406E34), 0.5, FarLayer::Mountains,
                          Ground::Lake),
                  kDuskTint, 0.12),
              outdoor("autumn", Season::Autumn, hex(0xA0C4E4), hex(0xF0EADA), hex(0x8A86A0), hex(0xB8A652),
                      hex(0x98863E), hex(0x807034), 0.5, FarLayer::Mountains, Ground::Lake)},
             {one(K::Sun, 0, 0.14, 0.26, 90, 120), freeAt(K::Cloud, 0, 0.08, 0.28, 60, 96, 1.1),
              freeAt(K::Bird, 0, 0.06, 0.32, 38, 54, 0.8), row(K::Pine, 1, 0.5, 0.52, 110, 150, 1.0, 3, 7),
              freeAt(K::Boat, 1, 0.58, 0.68, 60, 90, 0.8),
              on(freeAt(K::Duck, 1, 0.56, 0.7, 36, 50, 0.8), Support::Water),
              group(K::Tent, 0.84, 0.9, 100, 120,
                    {{K::Campfire, 0.5, false}, {K::Log, 0.42, false}, {K::Bucket, 0.36, false}}),
              freeAt(K::Rock, 1, 0.8, 0.99, 40, 64, 0.8), freeAt(K::Log, 1, 0.8, 0.99, 40, 56, 0.6),
              freeAt(K::Flower, 1, 0.8, 0.99, 48, 70, 0.8), freeAt(K::Bush, 1, 0.8, 0.99, 54, 80, 0.8),
              freeAt(K::Pine, 1, 0.8, 0.92, 160, 220, 0.6)}});
        // Lighthouse is pinned to Water because its kind alone would give Ground. The House row at
        // 0.475 is 0.005 from the horizon at 0.48 and becomes a distant row on it. Objects on land
        // start at 0.86, below the band of 0.58 to 0.78 used by Boat and Buoy.
        t.push_back(
            {Theme::Harbour,
             "harbour",
             {outdoor("day", Season::Summer, hex(0x7CC0F4), hex(0xDCEFFF), hex(0x2C8EB8), hex(0xB58A5A),
                      hex(0x96703F), hex(0x6E5230), 0.48, FarLayer::Sea, Ground::Harbour),
              lit(outdoor("dusk", Season::Summer, hex(0x5A4E9E), hex(0xFFA472), hex(0x3A6C96), hex(0xA27A52),
                          hex(0x86623A), hex(0x5E4428), 0.48, FarLayer::Sea, Ground::Harbour),
                  kDuskTint, 0.14),
              lit(outdoor("foggy morning", Season::Autumn, hex(0xC4D2DE), hex(0xEEF2F4), hex(0x6A9AAE),
                          hex(0xB0946C), hex(0x94785A), hex(0x6E5A44), 0.48, FarLayer::Sea, Ground::Harbour),
                  kFog, 0.12)},
             {one(K::Sun, 0, 0.16, 0.28, 90, 120, kFirst | kSecond),
              freeAt(K::Cloud, 0, 0.08, 0.3, 60, 96, 1.1), freeAt(K::Bird, 0, 0.06, 0.38, 38, 56, 1.2),
              on(one(K::Lighthouse, 1, 0.5, 0.54, 200, 250), Support::Water),
              row(K::House, 1, 0.475, 0.48, 70, 90, 0.9, 3, 6), freeAt(K::Boat, 1, 0.58, 0.78, 80, 130, 1.8),
              freeAt(K::Buoy, 1, 0.58, 0.78, 50, 70, 0.8), freeAt(K::Crate, 1, 0.88, 0.99, 50, 74, 1.0),
              freeAt(K::Bucket, 1, 0.88, 0.99, 40, 56, 0.6), freeAt(K::Lamp, 1, 0.86, 0.9, 140, 170, 0.6),
              freeAt(K::Flag, 1, 0.86, 0.92, 70, 96, 0.5), freeAt(K::Basket, 1, 0.88, 0.99, 42, 56, 0.4)}});
        // Stall is the one surface with a standAt other than 0.0; at 0.6 its goods stand at a
        // different level of the carrier than on a Table or Shelf. The Shop row starts right on
        // the horizon of 0.52.
        t.push_back(
            {Theme::Market,
             "market",
             {outdoor("morning", Season::Summer, hex(0x90CCF6), hex(0xE4F4FF), hex(0xC8B8A8), hex(0xD2C2AA),
                      hex(0xB8A68C), hex(0x9C8A72), 0.52, FarLayer::Skyline, Ground::Cobbles),
              outdoor("noon", Season::Autumn, hex(0x6AB8F4), hex(0xCFEAFF), hex(0xD4A88A), hex(0xDCC6A0),
                      hex(0xC4AC84), hex(0xA68E6A), 0.52, FarLayer::Skyline, Ground::Cobbles),
              lit(outdoor("evening", Season::Summer, hex(0x2A2E66), hex(0xB070A0), hex(0x5A4C7A),
                          hex(0xA8988A), hex(0x8C7C70), hex(0x706258), 0.52, FarLayer::Skyline,
                          Ground::Cobbles),
                  kNightTint, 0.14, true, hex(0xFFD966))},
             {freeAt(K::Cloud, 0, 0.08, 0.28, 60, 90, 1.0, kFirst | kSecond),
              one(K::Moon, 0, 0.14, 0.3, 80, 110, kThird),
              freeAt(K::Bird, 0, 0.06, 0.3, 38, 54, 0.7, kFirst | kSecond),
              freeAt(K::Balloon, 0, 0.12, 0.34, 56, 80, 0.5, kFirst | kSecond),
              row(K::Shop, 1, 0.52, 0.54, 170, 210, 1.0, 2, 4),
              surface(K::Stall, 1, 0.74, 0.92, 180, 210, 1.6, 0.6, 44, 58, 3, 5,
                      {K::Apple, K::Pear, K::Melon, K::Basket, K::Jar, K::Bottle, K::Flowerpot}),
              freeAt(K::Crate, 1, 0.86, 0.99, 50, 70, 0.9), freeAt(K::Basket, 1, 0.86, 0.99, 44, 60, 0.7),
              freeAt(K::Lamp, 1, 0.6, 0.7, 150, 180, 0.6), freeAt(K::Flowerpot, 1, 0.7, 0.99, 50, 70, 0.5)}});
        // The night is second and the dusk third, so Sun, Cloud and Bird share kFirst | kThird
        // while Moon and Star have kSecond. The House row is 0.05 from the horizon, over the 0.03
        // limit, and therefore stands on the ground.
        t.push_back(
            {Theme::WinterVillage,
             "winter_village",
             {outdoor("snowy day", Season::Winter, hex(0x9EC0E0), hex(0xE8F0F8), hex(0xD2DEEC), hex(0xF6F9FC),
                      hex(0xDCE6F0), hex(0xBCCCE0), 0.5, FarLayer::Hills, Ground::Snow),
              lit(outdoor("festive night", Season::Winter, hex(0x121C48), hex(0x3A4680), hex(0x56648E),
                          hex(0xD0DCEC), hex(0xAEBCD4), hex(0x9AAACA), 0.5, FarLayer::Hills, Ground::Snow),
                  kNightTint, 0.12, true, hex(0xFFD966)),
              lit(outdoor("dusk", Season::Winter, hex(0x6E6AB0), hex(0xF8C0A0), hex(0xB4A8C8), hex(0xEEE8F2),
                          hex(0xD2CCE0), hex(0xB8B0D0), 0.5, FarLayer::Hills, Ground::Snow),
                  kDuskTint, 0.1)},
             {one(K::Sun, 0, 0.16, 0.28, 90, 120, kFirst | kThird),
              one(K::Moon, 0, 0.14, 0.3, 90, 120, kSecond),
              freeAt(K::Cloud, 0, 0.08, 0.28, 60, 90, 0.9, kFirst | kThird),
              freeAt(K::Star, 0, 0.06, 0.34, 26, 40, 1.2, kSecond),
              freeAt(K::Bird, 0, 0.06, 0.3, 38, 54, 0.6, kFirst | kThird),
              row(K::House, 1, 0.55, 0.58, 150, 190, 1.0, 2, 4, {K::House, K::Shop, K::House}),
              group(K::Snowman, 0.76, 0.84, 110, 124,
                    {{K::Sled, 0.45, false},
                     {K::Gift, 0.4, false},
                     {K::Dog, 0.45, false},
                     {K::Gift, 0.36, false}}),
              freeAt(K::Pine, 1, 0.52, 0.8, 140, 210, 1.4), freeAt(K::Snowman, 1, 0.66, 0.99, 80, 120, 0.5),
              freeAt(K::Sled, 1, 0.74, 0.99, 44, 60, 0.7), freeAt(K::Gift, 1, 0.74, 0.99, 40, 60, 0.8),
              freeAt(K::Lamp, 1, 0.62, 0.8, 140, 180, 0.7),
              row(K::Fence, 1, 0.62, 0.66, 48, 60, 0.6, 3, 5)}});
        // The night passes stars without a glass colour, so lit applies its default. Pyramid
        // starts exactly at the horizon of 0.5 but still gets Ground, because the horizon rule in
        // supportOf applies to rows only.
        t.push_back(
            {Theme::Desert,
             "desert",
             {outdoor("noon", Season::Summer, hex(0x6CB6F0), hex(0xE0F0FA), hex(0xE8C07A), hex(0xF2D49A),
                      hex(0xE4BE7C), hex(0xCCA464), 0.5, FarLayer::Dunes, Ground::Desert),
              lit(outdoor("sunset", Season::Summer, hex(0x6A4E9E), hex(0xFF9A62), hex(0xC88A66),
                          hex(0xE8B882), hex(0xD29C68), hex(0xB88454), 0.5, FarLayer::Dunes, Ground::Desert),
                  kDuskTint, 0.12),
              lit(outdoor("night", Season::Summer, hex(0x0E1640), hex(0x34407A), hex(0x6A6088), hex(0xB89C7C),
                          hex(0x9A8064), hex(0x826A52), 0.5, FarLayer::Dunes, Ground::Desert),
                  kNightTint, 0.12, true)},
             {one(K::Sun, 0, 0.16, 0.3, 96, 126, kFirst | kSecond),
              one(K::Moon, 0, 0.14, 0.3, 90, 120, kThird),
              freeAt(K::Cloud, 0, 0.08, 0.26, 60, 90, 0.6, kFirst | kSecond),
              freeAt(K::Star, 0, 0.06, 0.38, 24, 40, 1.5, kThird),
              freeAt(K::Bird, 0, 0.08, 0.34, 38, 54, 0.6, kFirst | kSecond),
              freeAt(K::Balloon, 0, 0.12, 0.36, 70, 100, 0.6, kFirst | kSecond),
              one(K::Pyramid, 1, 0.5, 0.54, 160, 220), freeAt(K::Palm, 1, 0.52, 0.7, 170, 230, 0.8),
              freeAt(K::Cactus, 1, 0.58, 0.99, 80, 130, 1.4), freeAt(K::Camel, 1, 0.62, 0.95, 80, 110, 0.9),
              freeAt(K::Rock, 1, 0.62, 0.99, 40, 60, 0.8),
              group(K::Tent, 0.64, 0.72, 100, 120,
                    {{K::Camel, 0.9, false}, {K::Jar, 0.45, false}, {K::Campfire, 0.45, false}}),
              freeAt(K::Jar, 1, 0.7, 0.99, 50, 70, 0.6), freeAt(K::Flower, 1, 0.72, 0.99, 46, 64, 0.5)}});
        return t;
    }();
    return data;
}

// Searches by value, so the order of the Theme enum need not match the table. A theme without an
// entry gets the first one, Garden, instead of an error; a newly added enum value would thus show
// up as a garden until it has data.
const ThemeData& dataOf(Theme theme) {
    for (const ThemeData& d : themes()) {
        if (d.theme == theme) {
            return d;
        }
    }
    return themes().front();
}

// Uses one draw from random for each call. The list must not be empty, and the colour is returned
// by value because the list's storage is gone once the calling expression ends.
Color pick(Random& random, std::initializer_list<Color> colors) {
    return *(colors.begin() + random.below(static_cast<int>(colors.size())));
}

} // namespace

// Derives what an object rests on from its placement and the backdrop. The order of the tests
// matters: an explicit support wins, then the setting decides, and only Outdoor goes on to the
// rules by kind and position. The result depends on the placement's top, not on where an object
// finally lands within its band.
Support supportOf(const Placement& placement, const Backdrop& backdrop) {
    if (placement.support) {
        return *placement.support;
    }
    // Layer 0 is the background: sky outdoors, the wall in a room.
    const bool sky = placement.layer == 0;
    switch (backdrop.setting) {
    case Setting::Room:
        return sky ? Support::Wall : Support::Ground;
    case Setting::Sea:
        // The condition groups as (not sky and top at or past the horizon). Background objects
        // such as Bubble therefore swim at any height, and a top equal to the horizon already
        // counts as seabed.
        return !sky && placement.top >= backdrop.horizon ? Support::Seabed : Support::Swim;
    case Setting::Space:
        // Same split as for Sea. With a horizon of 1.0 it yields Air for every Space placement,
        // and with the moon base's 0.8 it yields Ground from there downwards.
        return !sky && placement.top >= backdrop.horizon ? Support::Ground : Support::Air;
    case Setting::Outdoor:
        break;
    }
    if (sky) {
        // Butterflies are listed in layer 0 but belong to the air close by rather than to the sky,
        // so they are singled out here.
        return placement.kind == K::Butterfly ? Support::Air : Support::Sky;
    }
    // Must come before the row and ground rules, or boats would be put on land. Other kinds that
    // float need on(..., Support::Water) in the table.
    if (placement.kind == K::Boat || placement.kind == K::Buoy) {
        return Support::Water;
    }
    // Rows starting within 0.03 of the horizon, above or below it, count as standing on it.
    // Street's houses, 0.58 against 0.6, qualify; the garden's, 0.5 against 0.46, don't. Small
    // changes to a row's top or to a horizon can therefore switch the support.
    if (placement.arrangement == Arrangement::Row && std::abs(placement.top - backdrop.horizon) < 0.03) {
        return Support::Horizon;
    }
    return Support::Ground;
}

// Lists the themes in table order, with Garden first, and keeps the result in a static of its own.
// A theme added to themes() appears here without further work.
const std::vector<Theme>& allThemes() {
    static const std::vector<Theme> list = [] {
        std::vector<Theme> out;
        for (const ThemeData& d : themes()) {
            out.push_back(d.theme);
        }
        return out;
    }();
    return list;
}

// Returns the full list for all backdrops; the caller has to apply each placement's backdrops mask
// itself. The reference points into the static table, so it can be kept.
const std::vector<Placement>& placementsOf(Theme theme) {
    return dataOf(theme).placements;
}

const std::vector<Backdrop>& backdropsOf(Theme theme) {
    return dataOf(theme).backdrops;
}

const Backdrop& backdropOf(const Scene& scene) {
    const auto& list = backdropsOf(scene.theme);
    // Wraps instead of failing: with three backdrops an index of 4 gives the second one. The
    // remainder needs a list that isn't empty, so every theme must have at least one backdrop.
    return list[static_cast<size_t>(scene.backdrop) % list.size()];
}

// Collects each kind a theme can show, once, in order of first appearance. Masks are ignored, so
// Snowman is listed for Forest although only the winter backdrop uses it. For Street, the row of
// House, Shop, Shop adds House and Shop once each.
std::vector<Kind> kindsOf(Theme theme) {
    std::vector<Kind> kinds;
    // A linear search is enough for these short lists, and unlike a set it keeps the order in
    // which the kinds were found.
    const auto add = [&](Kind kind) {
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            kinds.push_back(kind);
        }
    };
    for (const Placement& placement : placementsOf(theme)) {
        add(placement.kind);
        for (Kind member : placement.members) {
            add(member);
        }
        // Rows and surfaces fill members, groups fill group, and the unused one is empty, so both
        // loops can run without checking the arrangement.
        for (const GroupMember& member : placement.group) {
            add(member.kind);
        }
    }
    return kinds;
}

int backdropCount(Theme theme) {
    return static_cast<int>(backdropsOf(theme).size());
}

// Unlike backdropOf, this doesn't wrap: a negative index or one past the end gives an empty
// string, never null. The sign is tested before the cast, which would turn -1 into a huge index.
const char* backdropName(Theme theme, int backdrop) {
    const auto& list = backdropsOf(theme);
    return backdrop >= 0 && backdrop < static_cast<int>(list.size())
               ? list[static_cast<size_t>(backdrop)].name
               : "";
}

// The returned reference is to a constant shared by the whole program. The palettes differ in
// length, so callers should take the size from the vector.
const std::vector<Color>& paletteOf(Theme theme) {
    return theme == Theme::Space ? kNeon : kBright;
}

// Returns a colour that suits the kind, or a random palette colour where none is set. Fixed
// colours use no draw from random and the others use one, so turning a fixed colour into a choice,
// or the reverse, shifts what later draws from the same generator return.
Color naturalColor(Theme theme, const Backdrop& backdrop, Kind kind, Random& random) {
    const Season season = backdrop.season;
    // Used for Tree and Bush only. Autumn mixes three warm tones with one green, winter keeps two
    // dark greens, and summer leaves the switch to reach the return below it, which also covers
    // any value without a case.
    const auto foliage = [&] {
        switch (season) {
        case Season::Autumn:
            return pick(random, {hex(0xF0892A), hex(0xD9492E), hex(0xF2C53D), hex(0x6AA640)});
        case Season::Winter:
            return pick(random, {hex(0x2F6E5A), hex(0x3D7A66)});
        case Season::Summer:
            break;
        }
        return pick(random, {hex(0x4DA847), hex(0x38904C), hex(0x73B840)});
    };
    switch (kind) {
    case K::Tree:
    case K::Bush:
        return foliage();
    case K::Pine:
        // Pines stay green in every season; winter has one fixed tone and therefore uses no draw,
        // while the other seasons pick between two.
        return season == Season::Winter ? hex(0x2C6A58) : pick(random, {hex(0x2E8048), hex(0x3A9050)});
    case K::Palm:
    case K::Cactus:
        return pick(random, {hex(0x4DA847), hex(0x3E9A5A)});
    case K::Seaweed:
        return pick(random, {hex(0x40A65A), hex(0x66B340)});
    case K::Cloud:
        return {0.99, 0.99, 1.0};
    case K::Bubble:
        return {0.8, 0.95, 1.0};
    case K::Sun:
        return hex(0xFFD138);
    case K::Moon:
        return hex(0xFAEDB3);
    case K::Rock:
        return pick(random, {hex(0x9E9EA8), hex(0x8C807A)});
    case K::Lamp:
        return hex(0x4C5260);
    case K::Plate:
        return hex(0xF5F5FA);
    case K::Fence:
        return pick(random, {hex(0xF6F2EA), hex(0xB88050)});
    case K::Bench:
        return pick(random, {hex(0xB0703C), hex(0x3E8A5E)});
    case K::Shelf:
    case K::Table:
        return pick(random, {hex(0xB8804C), hex(0x9A6438), hex(0xEEE6DA)});
    case K::Board:
        return pick(random, {hex(0x2E6A50), hex(0x34404C)});
    case K::Barn:
        return hex(0xC83A32);
    case K::Fountain:
        return hex(0xC8C2B8);
    case K::Lighthouse:
        return hex(0xE0383A);
    case K::Crate:
    case K::Chest:
        return pick(random, {hex(0xC08A50), hex(0x9A6434)});
    case K::Pyramid:
        return hex(0xE6C27E);
    case K::Haystack:
        return hex(0xF2C950);
    case K::Log:
        return hex(0x8C5A32);
    case K::Apple:
        return pick(random, {hex(0xE23A32), hex(0x8CC63E), hex(0xF2C233)});
    case K::Star:
        // In Space a star is an object like any other and takes a kNeon colour from the end of the
        // function. Elsewhere, as over the winter village or the desert, it keeps to pale and warm
        // yellows.
        if (theme == Theme::Space) {
            break;
        }
        return pick(random, {hex(0xFFE066), hex(0xFFF4C2), hex(0xFFC94D)});
    case K::Pear:
        return pick(random, {hex(0xB4D04A), hex(0xF2D24A)});
    case K::Melon:
        return hex(0x4C9A3E);
    case K::Basket:
        return hex(0xD09A58);
    case K::Teddy:
        return pick(random, {hex(0xB8804A), hex(0xF0C890)});
    case K::Snowman:
        // These three are also entries of kBright, so the Snowman's colour is a vivid one rather
        // than white.
        return pick(random, {hex(0xE8413F), hex(0x2F7FE8), hex(0x58BE4C)});
    case K::Cow:
        return hex(0xF8F6F2);
    case K::Sheep:
        return hex(0xF8F2E6);
    case K::Chicken:
        return pick(random, {hex(0xFAFAF6), hex(0xC8844A)});
    case K::Duck:
        return pick(random, {hex(0xFFD84A), hex(0xFAFAF6)});
    case K::Dog:
        return pick(random, {hex(0xB8804A), hex(0xF0D8A8), hex(0x6E5040), hex(0xF4F0EA)});
    case K::Owl:
        return pick(random, {hex(0x9A6A44), hex(0x7A6A5C)});
    case K::Hedgehog:
        return hex(0x6E4E36);
    case K::Turtle:
        return pick(random, {hex(0x3E9A5E), hex(0x5AAA3E)});
    case K::Camel:
        return hex(0xD4A468);
    case K::Satellite:
        return hex(0xD8C070);
    case K::Robot:
        return pick(random, {hex(0xB4BCC8), hex(0x4DA6FF)});
    case K::Alien:
        return pick(random, {hex(0x78D860), hex(0xB873FF)});
    // Kinds without a case, such as Car, Balloon or Gift, can have any colour and go on to the
    // palette. A new kind lands here too, with no warning that it has no colour of its own.
    default:
        break;
    }
    const auto& palette = paletteOf(theme);
    // Any entry is equally open to selection by index: 0 to 7 for Space, 0 to 9 for the other
    // themes.
    return palette[static_cast<size_t>(random.below(static_cast<int>(palette.size())))];
}

// Matches the whole name exactly, including case and underscores, so "mountain_lake" is found and
// "Mountain Lake" isn't. On failure it returns false and leaves theme as it was, so the caller's
// earlier value survives.
bool parseTheme(const std::string& name, Theme& theme) {
    for (const ThemeData& d : themes()) {
        if (name == d.name) {
            theme = d.theme;
            return true;
        }
    }
    return false;
}

// The reverse of parseTheme for each theme in the table. A theme without an entry gives "garden"
// through the fallback in dataOf, so the result doesn't show whether the theme was known.
const char* themeName(Theme theme) {
    return dataOf(theme).name;
}

} // namespace tools::levelgen
