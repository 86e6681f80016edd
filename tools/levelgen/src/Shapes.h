#pragma once

#include "levelgen/Scene.h"

#include <cairo.h>

namespace tools::levelgen::shapes {

/// Width per unit of height of a shelf: a long thin board.
inline constexpr double kShelfAspect = 14.0;

// The painters of the kinds beyond the first ones (Items.cpp holds those and the kind table). Each
// draws in the unit frame of Items.cpp: height 1 from y = -0.5 to 0.5, width = the kind's aspect,
// centred on x = 0; `o` is the outline width in that frame. `detail` switches a part that is clearly
// visible on its own (never a faint line).

// ItemsBuilt.cpp: buildings and furniture.
void fence(cairo_t* cr, const Item& it, double o);
void flowerpot(cairo_t* cr, const Item& it, double o);
void shop(cairo_t* cr, const Item& it, double o);
void bench(cairo_t* cr, const Item& it, double o);
void window(cairo_t* cr, const Item& it, double o);
void shelf(cairo_t* cr, const Item& it, double o);
void table(cairo_t* cr, const Item& it, double o);
void bed(cairo_t* cr, const Item& it, double o);
void picture(cairo_t* cr, const Item& it, double o);
void board(cairo_t* cr, const Item& it, double o);
void barn(cairo_t* cr, const Item& it, double o);
void fountain(cairo_t* cr, const Item& it, double o);
void tent(cairo_t* cr, const Item& it, double o);
void lighthouse(cairo_t* cr, const Item& it, double o);
void crate(cairo_t* cr, const Item& it, double o);
void buoy(cairo_t* cr, const Item& it, double o);
void stall(cairo_t* cr, const Item& it, double o);
void pyramid(cairo_t* cr, const Item& it, double o);
void flag(cairo_t* cr, const Item& it, double o);

// ItemsThings.cpp: plants, food, toys and treasures.
void palm(cairo_t* cr, const Item& it, double o);
void cactus(cairo_t* cr, const Item& it, double o);
void haystack(cairo_t* cr, const Item& it, double o);
void trunkLog(cairo_t* cr, const Item& it, double o);
void pear(cairo_t* cr, const Item& it, double o);
void melon(cairo_t* cr, const Item& it, double o);
void basket(cairo_t* cr, const Item& it, double o);
void kite(cairo_t* cr, const Item& it, double o);
void book(cairo_t* cr, const Item& it, double o);
void globe(cairo_t* cr, const Item& it, double o);
void teddy(cairo_t* cr, const Item& it, double o);
void gift(cairo_t* cr, const Item& it, double o);
void snowman(cairo_t* cr, const Item& it, double o);
void sled(cairo_t* cr, const Item& it, double o);
void chest(cairo_t* cr, const Item& it, double o);
void crystal(cairo_t* cr, const Item& it, double o);
void blanket(cairo_t* cr, const Item& it, double o);
void campfire(cairo_t* cr, const Item& it, double o);

// ItemsCreatures.cpp: animals and space travellers.
void cow(cairo_t* cr, const Item& it, double o);
void sheep(cairo_t* cr, const Item& it, double o);
void chicken(cairo_t* cr, const Item& it, double o);
void duck(cairo_t* cr, const Item& it, double o);
void owl(cairo_t* cr, const Item& it, double o);
void hedgehog(cairo_t* cr, const Item& it, double o);
void octopus(cairo_t* cr, const Item& it, double o);
void turtle(cairo_t* cr, const Item& it, double o);
void camel(cairo_t* cr, const Item& it, double o);
void satellite(cairo_t* cr, const Item& it, double o);
void comet(cairo_t* cr, const Item& it, double o);
void alien(cairo_t* cr, const Item& it, double o);
void robot(cairo_t* cr, const Item& it, double o);
void dog(cairo_t* cr, const Item& it, double o);

} // namespace tools::levelgen::shapes
