// Reward art: gifts, progress bars, postcards, tower floors,
// activity backgrounds, fireworks and the ribbon.
#include "Style.h"

#include "levelgen/Postcard.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

namespace tools::artgen {
namespace {

using namespace palette;

void giftBox(cairo_t* cr, double w, double h, bool open) {
    const Rgba box = red;
    const Rgba ribbon = gold;
    roundRect(cr, w * 0.14, h * 0.46, w * 0.72, h * 0.46, 14);
    verticalGradient(cr, h * 0.46, h * 0.92, tint(box, 0.1), shade(box, 0.1));
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.44, h * 0.46, w * 0.12, h * 0.46);
    setRgba(cr, ribbon);
    cairo_fill(cr);
    cairo_save(cr);
    if (open) {
        // Light pouring out of the open box, and the lid tipped off to the left.
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h * 0.46, 4, w / 2, h * 0.46, w * 0.45);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.6, 0);
        cairo_move_to(cr, w * 0.2, h * 0.46);
        cairo_line_to(cr, w * 0.05, h * 0.05);
        cairo_line_to(cr, w * 0.95, h * 0.05);
        cairo_line_to(cr, w * 0.8, h * 0.46);
        cairo_close_path(cr);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_translate(cr, w * 0.05, -h * 0.18);
        cairo_rotate(cr, -0.3);
    }
    roundRect(cr, w * 0.08, h * 0.32, w * 0.84, h * 0.16, 10);
    verticalGradient(cr, h * 0.32, h * 0.48, tint(box, 0.2), box);
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.44, h * 0.32, w * 0.12, h * 0.16);
    setRgba(cr, ribbon);
    cairo_fill(cr);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, w * 0.5, h * 0.32);
        cairo_curve_to(cr, w * (0.5 + side * 0.3), h * 0.1, w * (0.5 + side * 0.32), h * 0.34, w * 0.5,
                       h * 0.32);
        setRgba(cr, ribbon);
        cairo_fill_preserve(cr);
        setRgba(cr, goldEdge);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void firework(cairo_t* cr, double w, double h, int frame, int frames) {
    const double t = (frame + 1.0) / frames;
    const Rgba colours[] = {gold, red, blue, found, hint};
    for (int ray = 0; ray < 16; ++ray) {
        const double a = ray * M_PI / 8;
        const double r0 = w * 0.42 * t * 0.55;
        const double r1 = w * 0.42 * t;
        const Rgba c = colours[ray % 5];
        cairo_move_to(cr, w / 2 + r0 * std::cos(a), h / 2 + r0 * std::sin(a));
        cairo_line_to(cr, w / 2 + r1 * std::cos(a), h / 2 + r1 * std::sin(a));
        setRgba(cr, {c.r, c.g, c.b, 1.0 - 0.7 * t});
        cairo_set_line_width(cr, 8 * (1.1 - t));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        circle(cr, w / 2 + r1 * std::cos(a), h / 2 + r1 * std::sin(a), 6 * (1.1 - t) + 1);
        cairo_fill(cr);
    }
}

void ribbon(cairo_t* cr, double w, double h, double wave) {
    for (double side : {-1.0, 1.0}) {
        const double x = side < 0 ? 0 : w;
        cairo_move_to(cr, x, h * 0.3);
        cairo_line_to(cr, w / 2 + side * w * 0.36, h * 0.3);
        cairo_line_to(cr, w / 2 + side * w * 0.36, h * 0.86);
        cairo_line_to(cr, x, h * 0.86);
        cairo_line_to(cr, x + side * -w * 0.06, h * 0.58);
        cairo_close_path(cr);
        setRgba(cr, redEdge);
        cairo_fill(cr);
    }
    cairo_move_to(cr, w * 0.1, h * 0.14 + wave);
    cairo_curve_to(cr, w * 0.35, h * 0.04 - wave, w * 0.65, h * 0.04 + wave, w * 0.9, h * 0.14 - wave);
    cairo_line_to(cr, w * 0.9, h * 0.74 - wave);
    cairo_curve_to(cr, w * 0.65, h * 0.64 + wave, w * 0.35, h * 0.64 - wave, w * 0.1, h * 0.74 + wave);
    cairo_close_path(cr);
    verticalGradient(cr, 0, h, tint(red, 0.15), red);
    cairo_fill(cr);
}

// One storey of the tower's building, seen from the front: a wall that meets the storeys above
// and below, a ledge along its foot, and an arched window at each side, so the middle stays free
// for the storey's number, padlock or piece mark. `lit` windows glow warm; dark ones are glass.
void floorTile(cairo_t* cr, double w, double h, const Rgba& face, const Rgba& edge, bool lit) {
    cairo_rectangle(cr, 0, 0, w, h);
    verticalGradient(cr, 0, h, tint(face, 0.18), face);
    cairo_fill(cr);
    // The corner stones of the wall.
    for (const double x : {0.0, w - w * 0.04}) {
        cairo_rectangle(cr, x, 0, w * 0.04, h);
        setRgba(cr, shade(face, 0.08));
        cairo_fill(cr);
    }
    // The ledge the storey above stands on.
    cairo_rectangle(cr, 0, h * 0.86, w, h * 0.14);
    setRgba(cr, edge);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h * 0.86, w, h * 0.03);
    setRgba(cr, tint(edge, 0.35));
    cairo_fill(cr);
    for (const double x : {w * 0.1, w * 0.74}) {
        const double ww = w * 0.16, top = h * 0.2, wh = h * 0.5;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + ww / 2, top + ww / 2, ww / 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + ww, top + wh);
        cairo_line_to(cr, x, top + wh);
        cairo_close_path(cr);
        setRgba(cr, edge);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_translate(cr, x + ww / 2, top + wh / 2);
        cairo_scale(cr, 0.8, 0.86);
        cairo_translate(cr, -(x + ww / 2), -(top + wh / 2));
        if (lit) {
            verticalGradient(cr, top, top + wh, hex("#FFF3C4"), hex("#FFC94D"));
        } else {
            verticalGradient(cr, top, top + wh, hex("#E8F1F8"), hex("#A9BBCB"));
        }
        cairo_fill(cr);
        cairo_restore(cr);
        // The window's sill.
        cairo_rectangle(cr, x - ww * 0.1, top + wh, ww * 1.2, h * 0.05);
        setRgba(cr, tint(edge, 0.2));
        cairo_fill(cr);
    }
}

void piece(cairo_t* cr, double w, double h, bool earned) {
    // A jigsaw piece: a square with a knob on top and on the right.
    const double x = w * 0.18;
    const double y = h * 0.3;
    const double side = w * 0.5;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + side * 0.35, y);
    cairo_arc(cr, x + side * 0.5, y - side * 0.05, side * 0.16, M_PI * 0.8, M_PI * 0.2);
    cairo_line_to(cr, x + side, y);
    cairo_line_to(cr, x + side, y + side * 0.35);
    cairo_arc(cr, x + side + side * 0.05, y + side * 0.5, side * 0.16, -M_PI * 0.7, M_PI * 0.7);
    cairo_line_to(cr, x + side, y + side);
    cairo_line_to(cr, x, y + side);
    cairo_close_path(cr);
    setRgba(cr, earned ? green : gold);
    cairo_fill_preserve(cr);
    setRgba(cr, earned ? greenEdge : goldEdge);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    if (earned) {
        cairo_move_to(cr, x + side * 0.22, y + side * 0.52);
        cairo_line_to(cr, x + side * 0.42, y + side * 0.72);
        cairo_line_to(cr, x + side * 0.8, y + side * 0.3);
        iconStroke(cr, white, 8);
    }
}

void paintPicture(cairo_t* cr, const detector::Image& image, double w, double h) {
    cairo_surface_t* surface = detector::toCairoSurface(image);
    // The square middle of the scene, scaled to the sprite.
    const double side = std::min(image.width, image.height);
    cairo_save(cr);
    roundRect(cr, 0, 0, w, h, 24);
    cairo_clip(cr);
    cairo_scale(cr, w / side, h / side);
    cairo_set_source_surface(cr, surface, -(image.width - side) / 2, -(image.height - side) / 2);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

} // namespace

void addRewardSprites(SpriteList& list) {
    add(list, "gift_closed", 220, 220, "gift box, closed",
        [](cairo_t* cr, double w, double h) { giftBox(cr, w, h, false); });
    add(list, "gift_open", 220, 220, "gift box, open with light",
        [](cairo_t* cr, double w, double h) { giftBox(cr, w, h, true); });
    add(list, "progress_back", 120, 48, "progress bar track; slice [24,0,24,0]",
        [](cairo_t* cr, double w, double h) {
            roundRect(cr, 0, 0, w, h, h / 2);
            setRgba(cr, hex("#DCE7F2"));
            cairo_fill(cr);
            roundRect(cr, 0, 0, w, h, h / 2);
            setRgba(cr, hex("#C2D3E4"));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        });
    add(list, "progress_fill", 120, 48, "progress bar fill (use fill horizontal); slice [24,0,24,0]",
        [](cairo_t* cr, double w, double h) {
            roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
            verticalGradient(cr, 0, h, tint(green, 0.25), green);
            cairo_fill(cr);
            roundRect(cr, 12, 7, w - 24, h * 0.22, h * 0.11);
            setRgba(cr, {1, 1, 1, 0.35});
            cairo_fill(cr);
        });
    add(list, "progress_fill_gold", 120, 48, "gold progress fill (activities)",
        [](cairo_t* cr, double w, double h) {
            roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
            verticalGradient(cr, 0, h, tint(gold, 0.25), gold);
            cairo_fill(cr);
        });
    // The postcards, each the scene its name promises (texts 3001.. in card order): the twelve
    // that tower floors award (the seaside at noon, a mountain lake, an old town street, ...),
    // then the postcard activities' own from 13 on (an evening garden, an autumn garden, a winter
    // street, a beach at sunset, ...). A theme's backdrop is its time of day, season or room.
    // From 41 on each has a subject standing large in the middle (a snowman on a festive night,
    // an owl in the snowy woods) and some a weather (rain, snowfall, fog), so that a setting met
    // before still makes a new picture.
    struct Postcard {
        levelgen::Theme theme;
        int backdrop;
        std::optional<levelgen::Kind> subject = std::nullopt;
        double size = 0;   // subject height, fraction of the scene height
        double bottom = 0; // the line the subject stands on, fraction of the scene height
        levelgen::Weather weather = levelgen::Weather::Clear;
    };
    using T = levelgen::Theme;
    using K = levelgen::Kind;
    using W = levelgen::Weather;
    const Postcard postcards[] = {
        {T::Beach, 0},
        {T::MountainLake, 0},
        {T::Street, 0},
        {T::Garden, 0},
        {T::Street, 1},
        {T::Forest, 0},
        {T::Harbour, 0},
        {T::Desert, 1},
        {T::WinterVillage, 0},
        {T::Park, 1},
        {T::Market, 0},
        {T::Harbour, 1},
        {T::Garden, 1},
        {T::Garden, 2},
        {T::Street, 2},
        {T::Beach, 1},
        {T::Beach, 2},
        {T::Space, 0},
        {T::Space, 1},
        {T::Space, 2},
        {T::Underwater, 0},
        {T::Underwater, 1},
        {T::Underwater, 2},
        {T::Forest, 1},
        {T::Forest, 2},
        {T::Farm, 0},
        {T::Farm, 1},
        {T::Farm, 2},
        {T::Park, 0},
        {T::Park, 2},
        {T::MountainLake, 1},
        {T::MountainLake, 2},
        {T::Harbour, 2},
        {T::Market, 1},
        {T::Market, 2},
        {T::WinterVillage, 1},
        {T::WinterVillage, 2},
        {T::Desert, 0},
        {T::Desert, 2},
        {T::Kitchen, 2},
        {T::WinterVillage, 1, K::Snowman, 0.45, 0.95},           // 41 Snowman on a Festive Night
        {T::WinterVillage, 0, K::Sled, 0.3, 0.95, W::Snowfall},  // 42 Sled in the Snowfall
        {T::Forest, 2, K::Owl, 0.4, 0.93, W::Snowfall},          // 43 Owl in the Snowy Woods
        {T::Street, 2, K::Shop, 0.5, 0.93, W::Snowfall},         // 44 Corner Shop in the Snow
        {T::Bedroom, 1, K::Teddy, 0.42, 0.95},                   // 45 Teddy Bear at Bedtime
        {T::Classroom, 2, K::Globe, 0.42, 0.95},                 // 46 Winter Classroom Globe
        {T::Bedroom, 2, K::Gift, 0.35, 0.95},                    // 47 Present in the Bedroom
        {T::Garden, 0, K::House, 0.5, 0.93, W::Rain},            // 48 Cottage in the Spring Rain
        {T::Park, 0, K::Duck, 0.3, 0.95},                        // 49 Duck in the Park
        {T::Farm, 0, K::Sheep, 0.38, 0.95},                      // 50 Sheep on the Farm
        {T::Garden, 1, K::Tree, 0.62, 0.95},                     // 51 Old Tree at Dusk
        {T::Kitchen, 0, K::Basket, 0.32, 0.95},                  // 52 Basket in the Kitchen
        {T::Beach, 1, K::Crab, 0.3, 0.95},                       // 53 Crab at Sunset
        {T::MountainLake, 1, K::Tent, 0.4, 0.95},                // 54 Camping at Sunset
        {T::Beach, 0, K::Starfish, 0.3, 0.95},                   // 55 Starfish on the Sand
        {T::Underwater, 0, K::Turtle, 0.4, 0.8},                 // 56 Sea Turtle in the Shallows
        {T::Harbour, 0, K::Boat, 0.36, 0.74},                    // 57 Sailboat in the Harbour
        {T::Desert, 0, K::Camel, 0.45, 0.95},                    // 58 Camel in the Dunes
        {T::Space, 0, K::Rocket, 0.55, 0.92},                    // 59 Rocket among the Stars
        {T::Underwater, 1, K::Octopus, 0.4, 0.95},               // 60 Octopus of the Deep
        {T::Park, 0, K::Kite, 0.3, 0.5},                         // 61 Kite over the Park
        {T::Forest, 1, K::Hedgehog, 0.3, 0.95},                  // 62 Hedgehog in Autumn Woods
        {T::Farm, 2, K::Cow, 0.4, 0.95},                         // 63 Cow at Harvest Time
        {T::Park, 1, K::Bench, 0.32, 0.95, W::Rain},             // 64 Park Bench in the Rain
        {T::Garden, 2, K::Mushroom, 0.32, 0.95, W::Rain},        // 65 Mushroom in Autumn Rain
        {T::Harbour, 1, K::Buoy, 0.3, 0.76, W::Rain},            // 66 Buoy in the Evening Rain
        {T::Classroom, 1, K::Flowerpot, 0.4, 0.95},              // 67 Classroom Plant
        {T::Harbour, 2, K::Lighthouse, 0.7, 0.92, W::Fog},       // 68 Lighthouse in the Fog
        {T::WinterVillage, 2, K::Gift, 0.3, 0.95},               // 69 Presents at Dusk
        {T::Street, 1, K::Lamp, 0.55, 0.95, W::Snowfall},        // 70 First Snow in the Evening
        {T::Forest, 2, K::Snowman, 0.45, 0.95},                  // 71 Snowman in the Woods
        {T::WinterVillage, 0, K::Pine, 0.65, 0.95},              // 72 Village Fir Tree
        {T::Bedroom, 0, K::Rocket, 0.42, 0.95},                  // 73 Toy Rocket in the Bedroom
        {T::Kitchen, 1, K::Pot, 0.3, 0.95},                      // 74 Soup Pot at Supper
        {T::Space, 1, K::Ufo, 0.3, 0.55},                        // 75 UFO in the Nebula
        {T::Farm, 0, K::Chicken, 0.3, 0.95},                     // 76 Hen in the Farmyard
        {T::Garden, 0, K::Balloon, 0.38, 0.55},                  // 77 Balloon over the Garden
        {T::Park, 2, K::Fountain, 0.4, 0.95},                    // 78 Fountain in the Evening
        {T::Market, 0, K::Melon, 0.25, 0.95},                    // 79 Melon at the Market
        {T::Beach, 2, K::Kite, 0.3, 0.5},                        // 80 Kite on a Cloudy Day
        {T::Underwater, 2, K::Jellyfish, 0.35, 0.7},             // 81 Jellyfish at Dusk
        {T::Forest, 0, K::Owl, 0.4, 0.93},                       // 82 Owl in the Summer Woods
        {T::Beach, 0, K::Umbrella, 0.5, 0.95},                   // 83 Beach Umbrella at Noon
        {T::Desert, 1, K::Pyramid, 0.5, 0.9},                    // 84 Pyramid at Sunset
        {T::Space, 2, K::Robot, 0.4, 0.95},                      // 85 Robot on the Moon
        {T::Underwater, 0, K::Chest, 0.3, 0.95},                 // 86 Treasure Chest in the Sea
        {T::MountainLake, 0, K::Boat, 0.3, 0.66},                // 87 Boat on the Mountain Lake
        {T::Farm, 1, K::Barn, 0.55, 0.92},                       // 88 Barn at Dusk
        {T::Beach, 1, K::Palm, 0.62, 0.95},                      // 89 Palm Tree at Sunset
        {T::Forest, 1, K::Tree, 0.62, 0.95, W::Fog},             // 90 Tree in the Misty Woods
        {T::Farm, 2, K::Haystack, 0.38, 0.95},                   // 91 Haystack at Harvest
        {T::Market, 1, K::Basket, 0.3, 0.95},                    // 92 Basket at the Noon Market
        {T::MountainLake, 2, K::Duck, 0.25, 0.66, W::Fog},       // 93 Duck on the Misty Lake
        {T::Market, 2, K::Lamp, 0.55, 0.95, W::Rain},            // 94 Rainy Evening Market
        {T::Kitchen, 2, K::Jar, 0.3, 0.95},                      // 95 Jam Jar in the Kitchen
        {T::Desert, 2, K::Cactus, 0.45, 0.95},                   // 96 Cactus under the Stars
        {T::Street, 2, K::Car, 0.3, 0.95, W::Snowfall},          // 97 Car in the Snowfall
        {T::WinterVillage, 1, K::Shop, 0.5, 0.93, W::Snowfall},  // 98 Village Shop at Night
        {T::Forest, 2, K::Pine, 0.65, 0.95, W::Snowfall},        // 99 Fir Tree in the Snowfall
        {T::WinterVillage, 2, K::House, 0.5, 0.93, W::Snowfall}, // 100 Cottage in Evening Snow
    };
    int card = 0;
    for (const Postcard& postcard : postcards) {
        ++card;
        levelgen::PostcardRecipe recipe;
        recipe.theme = postcard.theme;
        recipe.backdrop = postcard.backdrop;
        recipe.subject = postcard.subject;
        recipe.subjectSize = postcard.size;
        recipe.subjectBottom = postcard.bottom;
        recipe.weather = postcard.weather;
        recipe.seed = 9000 + static_cast<std::uint64_t>(card);
        add(list, "postcard_" + std::to_string(card), 512, 512, "postcard picture",
            [recipe](cairo_t* cr, double w, double h) {
                paintPicture(cr, levelgen::renderPostcard(recipe), w, h);
            });
    }
    add(list, "postcard_frame", 160, 160, "postcard border; slice [40,40,40,40]",
        [](cairo_t* cr, double w, double h) {
            roundRect(cr, 3, 3, w - 6, h - 6, 24);
            roundRect(cr, 18, 18, w - 36, h - 36, 12);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            setRgba(cr, white);
            cairo_fill(cr);
        });
    add(list, "postcard_tile_locked", 128, 128, "postcard piece not yet won",
        [](cairo_t* cr, double w, double h) {
            roundRect(cr, 3, 3, w - 6, h - 6, 14);
            setRgba(cr, hex("#C9D3DD", 0.95));
            cairo_fill_preserve(cr);
            setRgba(cr, white);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            circle(cr, w / 2, h / 2, w * 0.12);
            setRgba(cr, greyEdge);
            cairo_fill(cr);
        });
    add(list, "postcard_tile_ring", 128, 128, "ring around a postcard piece (tinted per scheme)",
        [](cairo_t* cr, double w, double h) {
            circle(cr, w / 2, h / 2, w * 0.4);
            setRgba(cr, white);
            cairo_set_line_width(cr, 10);
            cairo_stroke(cr);
        });
    add(list, "postcard_tile", 128, 128, "postcard window tile cover, white to tint (img_di)",
        [](cairo_t* cr, double w, double h) {
            // A raised square: the lower edge a shade darker, so the tint keeps a bottom edge.
            roundRect(cr, 3, 3, w - 6, h - 6, 16);
            setRgba(cr, hex("#D5D5D5"));
            cairo_fill(cr);
            roundRect(cr, 3, 3, w - 6, h - 12, 16);
            setRgba(cr, white);
            cairo_fill(cr);
        });
    add(list, "postcard_tile_lock", 96, 96, "padlock of a postcard window tile, white to tint (img_lock)",
        [](cairo_t* cr, double w, double h) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, w / 2, h * 0.42, w * 0.2, M_PI, 2 * M_PI);
            iconStroke(cr, white, w * 0.1);
            roundRect(cr, w * 0.2, h * 0.42, w * 0.6, h * 0.44, 12);
            setRgba(cr, white);
            cairo_fill(cr);
            circle(cr, w / 2, h * 0.6, w * 0.07);
            setRgba(cr, hex("#9A9A9A"));
            cairo_fill(cr);
            roundRect(cr, w * 0.47, h * 0.6, w * 0.06, h * 0.14, 3);
            cairo_fill(cr);
        });
    add(list, "postcard_tile_frame", 128, 128, "outline of a won postcard piece",
        [](cairo_t* cr, double w, double h) {
            roundRect(cr, 3, 3, w - 6, h - 6, 14);
            setRgba(cr, white);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        });
    add(list, "tower_floor_locked", 400, 140, "tower floor background, locked (img_LockNormalBG)",
        [](cairo_t* cr, double w, double h) { floorTile(cr, w, h, grey, greyEdge, false); });
    // Locked too, so cool grey like the others; its piece mark tells it apart, with a gold ledge.
    add(list, "tower_floor_locked_clip", 400, 140,
        "tower floor background, locked, with a postcard piece (img_LockClipBG)",
        [](cairo_t* cr, double w, double h) { floorTile(cr, w, h, grey, goldEdge, false); });
    add(list, "tower_floor_unlocked", 400, 140, "tower floor background, reached (img_UnLockBG)",
        [](cairo_t* cr, double w, double h) { floorTile(cr, w, h, hex("#FFE3B3"), hex("#D9955A"), true); });
    add(list, "tower_floor_progress", 240, 36, "tower floor progress fill (fill horizontal)",
        [](cairo_t* cr, double w, double h) {
            roundRect(cr, 0, 0, w, h, h / 2);
            verticalGradient(cr, 0, h, tint(green, 0.25), green);
            cairo_fill(cr);
        });
    add(list, "piece", 96, 96, "postcard piece mark (img_Clip)",
        [](cairo_t* cr, double w, double h) { piece(cr, w, h, false); });
    add(list, "piece_done", 96, 96, "postcard piece mark, earned (img_ClipCompleted)",
        [](cairo_t* cr, double w, double h) { piece(cr, w, h, true); });
    add(list, "tower_roof", 400, 200, "top of the tower", [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w * 0.06, h * 0.95);
        cairo_line_to(cr, w * 0.5, h * 0.1);
        cairo_line_to(cr, w * 0.94, h * 0.95);
        cairo_close_path(cr);
        verticalGradient(cr, 0, h, tint(red, 0.2), redEdge);
        cairo_fill(cr);
        star(cr, w * 0.5, h * 0.12, 26, 11);
        setRgba(cr, gold);
        cairo_fill(cr);
    });
    add(list, "activity_tower_bg", 540, 960, "main window background while the tower runs",
        [](cairo_t* cr, double w, double h) {
            cairo_rectangle(cr, 0, 0, w, h);
            verticalGradient(cr, 0, h, hex("#FFE9C7"), hex("#FFC98A"));
            cairo_fill(cr);
            for (int i = 0; i < 6; ++i) {
                circle(cr, w * (0.1 + 0.17 * i), h * (0.15 + 0.12 * (i % 3)), 18 + 6 * (i % 2));
            }
            setRgba(cr, {1, 1, 1, 0.45});
            cairo_fill(cr);
        });
    add(list, "activity_card_bg", 540, 960, "main window background while a postcard activity runs",
        [](cairo_t* cr, double w, double h) {
            cairo_rectangle(cr, 0, 0, w, h);
            verticalGradient(cr, 0, h, hex("#FCE8FF"), hex("#E2C9FF"));
            cairo_fill(cr);
            for (int i = 0; i < 8; ++i) {
                heartPath(cr, w * (0.08 + 0.12 * i), h * (0.1 + 0.1 * (i % 4)), 36);
            }
            setRgba(cr, {1, 1, 1, 0.4});
            cairo_fill(cr);
        });
    add(list, "activity_tower_di", 300, 160, "tower activity base plate on the home page",
        [](cairo_t* cr, double w, double h) { button(cr, w, h, 32, hex("#FFB347"), goldEdge, 6); });
    add(list, "activity_card_di", 300, 160, "postcard activity base plate on the home page",
        [](cairo_t* cr, double w, double h) { button(cr, w, h, 32, hex("#C77DFF"), hex("#9B4FD6"), 6); });
    add(list, "activity_tower_icon", 160, 160, "tower activity icon", [](cairo_t* cr, double w, double h) {
        for (int i = 0; i < 3; ++i) {
            roundRect(cr, w * (0.28 + 0.04 * i), h * (0.66 - 0.18 * i), w * (0.44 - 0.08 * i), h * 0.16, 8);
            setRgba(cr, i == 2 ? gold : (i == 1 ? blue : green));
            cairo_fill(cr);
        }
        star(cr, w / 2, h * 0.2, w * 0.12, w * 0.05);
        setRgba(cr, red);
        cairo_fill(cr);
    });
    add(list, "activity_card_icon", 160, 160, "postcard activity icon", [](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_rotate(cr, -0.15);
        roundRect(cr, -w * 0.34, -h * 0.24, w * 0.68, h * 0.48, 12);
        setRgba(cr, white);
        cairo_fill_preserve(cr);
        setRgba(cr, hex("#C77DFF"));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        heartPath(cr, 0, 0, w * 0.3);
        setRgba(cr, red);
        cairo_fill(cr);
        cairo_restore(cr);
    });
    for (int frame = 0; frame < 8; ++frame) {
        add(list, "firework_" + std::to_string(frame), 256, 256, "fireworks frame",
            [frame](cairo_t* cr, double w, double h) { firework(cr, w, h, frame, 8); });
    }
    add(list, "ribbon", 600, 160, "title ribbon of result windows",
        [](cairo_t* cr, double w, double h) { ribbon(cr, w, h, 0); });
    for (int frame = 0; frame < 6; ++frame) {
        add(list, "ribbon_" + std::to_string(frame), 600, 160, "waving ribbon frame (gift window)",
            [frame](cairo_t* cr, double w, double h) { ribbon(cr, w, h, 6 * std::sin(frame * M_PI / 3)); });
    }
}

} // namespace tools::artgen
