// Shell art: buttons, panels, icons, tabs, toggles, the bottom bar, backgrounds, logo, loading.
#include "Style.h"

#include <array>
#include <cmath>

namespace tools::artgen {
namespace {

using namespace palette;

// Both diagonals go into one path, the second started by its own move_to, so a single stroke draws
// the cross. Coordinates are fractions of w and h. The badge painter passes h - 4, which lifts the
// cross towards the middle of the raised face.
void closeIcon(cairo_t* cr, double w, double h, const Rgba& c) {
    cairo_move_to(cr, w * 0.3, h * 0.3);
    cairo_line_to(cr, w * 0.7, h * 0.7);
    cairo_move_to(cr, w * 0.7, h * 0.3);
    cairo_line_to(cr, w * 0.3, h * 0.7);
    iconStroke(cr, c, w * 0.1);
}

// Draws the edge disc first and the face over it, leaving the edge visible mainly below. At 120 x
// 120 the face spans y 4 to 114 and the edge y 7 to 119, so about 5 px of edge colour shows at the
// bottom and none at the top. Swapping the two fills would hide most of the face.
void roundBadge(cairo_t* cr, double w, double h, const Rgba& face, const Rgba& edge) {
    circle(cr, w / 2, h / 2 + 3, w / 2 - 4);
    setRgba(cr, edge);
    cairo_fill(cr);
    circle(cr, w / 2, h / 2 - 1, w / 2 - 5);
    verticalGradient(cr, 0, h, tint(face, 0.15), face);
    cairo_fill(cr);
}

// The roof and the walls are two open lines in one stroke. The walls start slightly below the roof
// line, at 0.42 h where the roof passes 0.39 h, and the thick round ends close that gap. A thinner
// stroke would need the points moved together.
void homeIcon(cairo_t* cr, double w, double h, const Rgba& c) {
    cairo_move_to(cr, w * 0.18, h * 0.48);
    cairo_line_to(cr, w * 0.5, h * 0.2);
    cairo_line_to(cr, w * 0.82, h * 0.48);
    cairo_move_to(cr, w * 0.28, h * 0.42);
    cairo_line_to(cr, w * 0.28, h * 0.8);
    cairo_line_to(cr, w * 0.72, h * 0.8);
    cairo_line_to(cr, w * 0.72, h * 0.42);
    iconStroke(cr, c, w * 0.07);
    // The door is filled after the stroke because iconStroke uses up the path. Its corner radius
    // is a fixed 4 px and doesn't scale with the icon.
    roundRect(cr, w * 0.43, h * 0.58, w * 0.14, h * 0.22, 4);
    setRgba(cr, c);
    cairo_fill(cr);
}

void calendarIcon(cairo_t* cr, double w, double h, const Rgba& c) {
    roundRect(cr, w * 0.2, h * 0.26, w * 0.6, h * 0.56, w * 0.08);
    iconStroke(cr, c, w * 0.07);
    // The header line and the two binding rings form a second path. The rings run from 0.18 h to
    // 0.3 h, so they cross the top edge of the page at 0.26 h.
    cairo_move_to(cr, w * 0.2, h * 0.42);
    cairo_line_to(cr, w * 0.8, h * 0.42);
    cairo_move_to(cr, w * 0.36, h * 0.18);
    cairo_line_to(cr, w * 0.36, h * 0.3);
    cairo_move_to(cr, w * 0.64, h * 0.18);
    cairo_line_to(cr, w * 0.64, h * 0.3);
    iconStroke(cr, c, w * 0.07);
    circle(cr, w * 0.5, h * 0.62, w * 0.07);
    setRgba(cr, c);
    cairo_fill(cr);
}

// Bowl, handles, stem and foot are collected in one path and stroked once, so where they overlap
// the colour is laid down once even if it is translucent. Only the bowl is closed. The others stay
// open and get round ends.
void cupIcon(cairo_t* cr, double w, double h, const Rgba& c) {
    cairo_move_to(cr, w * 0.3, h * 0.2);
    cairo_line_to(cr, w * 0.7, h * 0.2);
    cairo_curve_to(cr, w * 0.7, h * 0.5, w * 0.6, h * 0.58, w * 0.5, h * 0.58);
    cairo_curve_to(cr, w * 0.4, h * 0.58, w * 0.3, h * 0.5, w * 0.3, h * 0.2);
    cairo_close_path(cr);
    cairo_move_to(cr, w * 0.3, h * 0.28);
    cairo_curve_to(cr, w * 0.16, h * 0.28, w * 0.16, h * 0.44, w * 0.32, h * 0.46);
    cairo_move_to(cr, w * 0.7, h * 0.28);
    cairo_curve_to(cr, w * 0.84, h * 0.28, w * 0.84, h * 0.44, w * 0.68, h * 0.46);
    // The stem starts at 0.6 h, just under the bowl's lowest point at 0.58 h. The stroke is 0.07 w
    // wide, so the two still join.
    cairo_move_to(cr, w * 0.5, h * 0.6);
    cairo_line_to(cr, w * 0.5, h * 0.72);
    cairo_move_to(cr, w * 0.34, h * 0.8);
    cairo_line_to(cr, w * 0.66, h * 0.8);
    iconStroke(cr, c, w * 0.07);
}

// Builds the toothed outline by alternating two radii, fills it, then cuts out the hub. The hole
// is erased rather than painted, so it needs no background colour.
void gearIcon(cairo_t* cr, double w, double h, const Rgba& c) {
    const double cx = w / 2;
    const double cy = h / 2;
    cairo_new_sub_path(cr);
    // Sixteen steps of 22.5 degrees make eight teeth: even steps use the outer radius, odd steps
    // the inner one. Each step adds a point 11.25 degrees before and after its angle, so one step
    // ends at the angle where the next begins, and the line between them is a straight radial
    // tooth side.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        const double r = (i % 2 == 0) ? w * 0.36 : w * 0.28;
        const double a0 = a - M_PI / 16;
        const double a1 = a + M_PI / 16;
        cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
        cairo_line_to(cr, cx + r * std::cos(a1), cy + r * std::sin(a1));
    }
    cairo_close_path(cr);
    setRgba(cr, c);
    cairo_fill(cr);
    circle(cr, cx, cy, w * 0.12);
    // CLEAR ignores the source colour and erases everything already drawn inside the circle. The
    // operator is kept in the context, so it has to go back to OVER or later drawing would erase
    // too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// An open chevron with its tip at the left, 0.34 w. The round join set by iconStroke softens the
// tip.
void backIcon(cairo_t* cr, double w, double h, const Rgba& c) {
    cairo_move_to(cr, w * 0.58, h * 0.26);
    cairo_line_to(cr, w * 0.34, h * 0.5);
    cairo_line_to(cr, w * 0.58, h * 0.74);
    iconStroke(cr, c, w * 0.11);
}

// The outline of the pointing hand in its 160 x 200 frame, finger tip at (62, 14).
void handPath(cairo_t* cr) {
    cairo_move_to(cr, 52, 20);
    cairo_curve_to(cr, 52, 8, 72, 8, 72, 20);
    cairo_line_to(cr, 72, 88);
    cairo_curve_to(cr, 74, 76, 94, 76, 94, 90);
    cairo_curve_to(cr, 96, 80, 116, 80, 116, 96);
    cairo_curve_to(cr, 118, 88, 138, 88, 138, 104);
    cairo_line_to(cr, 138, 140);
    cairo_curve_to(cr, 138, 175, 115, 192, 88, 192);
    cairo_curve_to(cr, 60, 192, 46, 178, 36, 160);
    cairo_line_to(cr, 14, 118);
    cairo_curve_to(cr, 8, 104, 24, 96, 34, 106);
    cairo_line_to(cr, 52, 126);
    // Closing the path draws the left side of the pointing finger, from (52, 126) back up to (52,
    // 20).
    cairo_close_path(cr);
}

// Works in the fixed frame of handPath and scales it to the requested size, so line widths and the
// shadow offset scale along. At the registered 160 x 200 the scale is 1.
void hand(cairo_t* cr, double w, double h) {
    // A white cartoon hand with a navy outline over a soft shadow, the finger tip in the
    // top-left quarter so the pivot can sit on the tip.
    cairo_save(cr);
    cairo_scale(cr, w / 160, h / 200);
    cairo_save(cr);
    // The shift sits inside its own save and restore, so it moves the shadow only and the hand
    // drawn next stays in place.
    cairo_translate(cr, 5, 6);
    handPath(cr);
    setRgba(cr, {0.106, 0.227, 0.361, 0.22});
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline has to be built again because filling the shadow cleared the path. The fill
    // below keeps it for the navy stroke.
    handPath(cr);
    setRgba(cr, white);
    cairo_fill_preserve(cr);
    setRgba(cr, hex("#1F2D3D"));
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Two short lines divide the folded fingers, starting close to the points where the knuckle
    // curves meet at x = 94 and x = 116.
    cairo_move_to(cr, 94, 92);
    cairo_line_to(cr, 94, 120);
    cairo_move_to(cr, 116, 98);
    cairo_line_to(cr, 116, 122);
    iconStroke(cr, hex("#1F2D3D"), 5);
    cairo_restore(cr);
}

// The track is inset by 2 px, half of its 4 px border, so the border ends at the sprite's edge
// instead of being cut off. A radius of half the track height makes the ends semicircles: 40 px
// for the 84 px sprite.
void toggle(cairo_t* cr, double w, double h, bool on) {
    roundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    setRgba(cr, on ? green : grey);
    cairo_fill_preserve(cr);
    setRgba(cr, on ? greenEdge : greyEdge);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

} // namespace

// Registers painters without drawing anything; each one runs later, when its sprite is rendered.
// The painters therefore capture what they need by value, since the loop variables are gone by
// then. They also keep no shared mutable state, because main runs them on several threads, each
// with its own context.
void addShellSprites(SpriteList& list) {
    struct ButtonColour {
        const char* name;
        Rgba face;
        Rgba edge;
    };
    // Each colour yields a resting and a pressed sprite of the same size, so one slice setting
    // fits both.
    for (const ButtonColour& c : {ButtonColour{"green", green, greenEdge},
                                  ButtonColour{"blue", blue, blueEdge}, ButtonColour{"gold", gold, goldEdge},
                                  ButtonColour{"red", red, redEdge}, ButtonColour{"grey", grey, greyEdge}}) {
        add(list, std::string("button_") + c.name, 200, 126, "pill button, slice [48,40,48,46]",
            [c](cairo_t* cr, double w, double h) { button(cr, w, h, 40, c.face, c.edge, 6); });
        add(list, std::string("button_") + c.name + "_pressed", 200, 126,
            "pressed pill (2 px edge), same slice", [c](cairo_t* cr, double w, double h) {
                // Moving down by 4 px and shrinking the height by the same amount keeps the bottom
                // at 126. The face stays 120 px high in both states, 126 - 6 at rest and 122 - 2
                // here, so pressing lowers the face without squashing it.
                cairo_translate(cr, 0, 4);
                button(cr, w, h - 4, 40, shade(c.face, 0.06), c.edge, 2);
            });
    }
    add(list, "panel", 160, 160, "white card, radius 24, shadow; slice [40,40,40,40]",
        [](cairo_t* cr, double w, double h) {
            // The margins leave room for the shadow, which grows 6 px on each side and sits 6 px
            // lower. At 160 x 160 it covers x 2 to 158 and y 6 to 158, inside the sprite. A larger
            // card or shadow would be clipped at the border.
            softShadow(cr, 8, 6, w - 16, h - 20, 24, 0.9);
            roundRect(cr, 8, 6, w - 16, h - 20, 24);
            setRgba(cr, {1, 1, 1, 0.92});
            cairo_fill(cr);
        });
    add(list, "panel_solid", 160, 160, "opaque white card; slice [40,40,40,40]",
        [](cairo_t* cr, double w, double h) {
            // Same geometry as the translucent panel, so the two can be exchanged without a layout
            // change. Keep their margins and radius in step.
            softShadow(cr, 8, 6, w - 16, h - 20, 24, 0.9);
            roundRect(cr, 8, 6, w - 16, h - 20, 24);
            setRgba(cr, white);
            cairo_fill(cr);
        });
    add(list, "panel_header", 160, 120, "blue window title band; slice [40,30,40,30]",
        [](cairo_t* cr, double w, double h) { button(cr, w, h, 24, blue, blueEdge, 6); });
    add(list, "panel_inset", 120, 120, "light inner well for lists; slice [30,30,30,30]",
        [](cairo_t* cr, double w, double h) {
            // The 2 px inset holds the outer half of the 3 px border, 1.5 px, inside the sprite.
            roundRect(cr, 2, 2, w - 4, h - 4, 22);
            setRgba(cr, hex("#EEF4FA"));
            cairo_fill_preserve(cr);
            setRgba(cr, hex("#D5E2EE"));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        });
    add(list, "dim", 8, 8, "navy 50 % dimming layer (stretch)", [](cairo_t* cr, double, double) {
        // The surface starts transparent, so painting this half-opaque colour once leaves it
        // half-opaque in the file.
        setRgba(cr, dim);
        cairo_paint(cr);
    });
    add(list, "white", 8, 8, "plain white (tint with colour; flashes, fills)",
        [](cairo_t* cr, double, double) {
            setRgba(cr, white);
            cairo_paint(cr);
        });
    add(list, "bg_sky", 540, 960, "day sky background, stretch to the canvas",
        [](cairo_t* cr, double w, double h) {
            cairo_rectangle(cr, 0, 0, w, h);
            verticalGradient(cr, 0, h, skyTop, skyBottom);
            cairo_fill(cr);
            for (auto [x, y, r] :
                 {std::array<double, 3>{90, 160, 40}, {430, 300, 56}, {160, 620, 46}, {460, 820, 36}}) {
                // Each cloud is three overlapping circles, the middle one larger and raised. For
                // the first, with r = 40, the side circles have radius 28 at x = 54 and x = 126,
                // and the middle one has radius 36 at y = 148.
                for (int i = 0; i < 3; ++i) {
                    circle(cr, x + (i - 1) * r * 0.9, y + (i == 1 ? -r * 0.3 : 0), r * (i == 1 ? 0.9 : 0.7));
                }
                // One fill for all three circles keeps the 0.6 opacity even. Filling them one by
                // one would show brighter patches where they overlap.
                setRgba(cr, {1, 1, 1, 0.6});
                cairo_fill(cr);
            }
        });
    add(list, "icon_close", 120, 120, "close button (round, red)", [](cairo_t* cr, double w, double h) {
        roundBadge(cr, w, h, red, redEdge);
        closeIcon(cr, w, h - 4, white);
    });
    add(list, "icon_back", 120, 120, "back button (round, blue)", [](cairo_t* cr, double w, double h) {
        roundBadge(cr, w, h, blue, blueEdge);
        backIcon(cr, w, h - 4, white);
    });
    add(list, "icon_settings", 120, 120, "settings button (round, blue)",
        [](cairo_t* cr, double w, double h) {
            roundBadge(cr, w, h, blue, blueEdge);
            // Places a gear box of 84 x 84 px so that its centre lands at (60, 57.6), near the
            // centre of the badge face at (60, 59). The shift isn't undone, so anything added
            // after the gear would be moved too.
            cairo_translate(cr, w * 0.15, h * 0.13);
            gearIcon(cr, w * 0.7, h * 0.7, white);
        });
    add(list, "icon_lock", 96, 96, "padlock", [](cairo_t* cr, double w, double h) {
        cairo_new_sub_path(cr);
        // With y pointing down, the arc from pi to 2 pi is the upper half of the circle. Its
        // centre lies on the top edge of the body, so the ends of the shackle meet the body drawn
        // next.
        cairo_arc(cr, w / 2, h * 0.42, w * 0.2, M_PI, 2 * M_PI);
        iconStroke(cr, muted, w * 0.09);
        roundRect(cr, w * 0.22, h * 0.42, w * 0.56, h * 0.42, 10);
        setRgba(cr, muted);
        cairo_fill(cr);
        circle(cr, w / 2, h * 0.6, w * 0.06);
        setRgba(cr, white);
        cairo_fill(cr);
    });
    add(list, "icon_check", 96, 96, "tick in a green circle", [](cairo_t* cr, double w, double h) {
        roundBadge(cr, w, h, green, greenEdge);
        // The tick spans 0.34 h to 0.64 h, whose middle is about 47 px, the same as the centre of
        // the badge face in a 96 px sprite.
        cairo_move_to(cr, w * 0.28, h * 0.5);
        cairo_line_to(cr, w * 0.44, h * 0.64);
        cairo_line_to(cr, w * 0.72, h * 0.34);
        iconStroke(cr, white, w * 0.1);
    });
    add(list, "icon_star", 96, 96, "gold star", [](cairo_t* cr, double w, double h) {
        // The centre lies below the middle because a star with one point up reaches further up
        // than down. With an outer radius of 44 px it spans y of about 7 to 87, which looks
        // centred in 96 px.
        star(cr, w / 2, h * 0.53, w * 0.46, w * 0.2);
        setRgba(cr, gold);
        cairo_fill_preserve(cr);
        setRgba(cr, goldEdge);
        cairo_set_line_width(cr, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    });
    add(list, "icon_play", 96, 96, "play triangle in a gold circle (watch an ad)",
        [](cairo_t* cr, double w, double h) {
            roundBadge(cr, w, h, gold, goldEdge);
            // The triangle is centred by its centre of gravity: (0.4 + 0.7 + 0.4) / 3 = 0.5 of the
            // width. Centring its bounding box instead would make it look shifted to the left.
            cairo_move_to(cr, w * 0.4, h * 0.3);
            cairo_line_to(cr, w * 0.7, h * 0.48);
            cairo_line_to(cr, w * 0.4, h * 0.66);
            cairo_close_path(cr);
            setRgba(cr, white);
            cairo_fill(cr);
        });
    // Pairs a name suffix with a drawing function. A new icon must have the same signature as the
    // others, with the colour passed in, so that one drawing serves both the idle and the selected
    // look.
    struct Tab {
        const char* name;
        void (*draw)(cairo_t*, double, double, const Rgba&);
    };
    for (const Tab& tab : {Tab{"home", homeIcon}, Tab{"daily", calendarIcon}, Tab{"awards", cupIcon}}) {
        add(list, std::string("tab_") + tab.name, 128, 128, "bottom bar tab icon, idle",
            [tab](cairo_t* cr, double w, double h) { tab.draw(cr, w, h, muted); });
        add(list, std::string("tab_") + tab.name + "_selected", 128, 128, "bottom bar tab icon, selected",
            [tab](cairo_t* cr, double w, double h) { tab.draw(cr, w, h, blue); });
    }
    add(list, "tab_highlight", 200, 160, "rounded glow behind the selected tab",
        [](cairo_t* cr, double w, double h) {
            roundRect(cr, 4, 4, w - 8, h - 8, 36);
            setRgba(cr, hex("#43A6F0", 0.16));
            cairo_fill(cr);
        });
    add(list, "bottom_bar", 180, 200, "bottom bar background, slice [60,60,60,20]",
        [](cairo_t* cr, double w, double h) {
            // The box runs 40 px past the sprite's bottom so that its lower corners fall outside
            // and only the top ones show. Here it ends at y = 248 and its 48 px corners begin at y
            // = 200, exactly the sprite's height. A larger radius needs a longer overrun.
            roundRect(cr, 0, 8, w, h + 40, 48);
            setRgba(cr, {0.106, 0.227, 0.361, 0.12});
            cairo_fill(cr);
            roundRect(cr, 0, 12, w, h + 40, 48);
            setRgba(cr, white);
            cairo_fill(cr);
        });
    add(list, "bottom_bar_tower", 180, 200, "bottom bar while the tower runs, same slice",
        [](cairo_t* cr, double w, double h) {
            roundRect(cr, 0, 12, w, h + 40, 48);
            // The gradient starts at 12, the top of the bar, so the first colour isn't partly
            // spent on the empty strip above.
            verticalGradient(cr, 12, h, hex("#FFE7A8"), hex("#FFD36B"));
            cairo_fill(cr);
        });
    add(list, "toggle_on", 160, 84, "switch background, on",
        [](cairo_t* cr, double w, double h) { toggle(cr, w, h, true); });
    add(list, "toggle_off", 160, 84, "switch background, off",
        [](cairo_t* cr, double w, double h) { toggle(cr, w, h, false); });
    add(list, "toggle_knob", 72, 72, "switch knob", [](cairo_t* cr, double w, double h) {
        // The shadow is the same disc 3 px lower. The 6 px margin leaves room for it: it ends at y
        // = 69 of 72.
        circle(cr, w / 2, h / 2 + 3, w / 2 - 6);
        setRgba(cr, {0.106, 0.227, 0.361, 0.2});
        cairo_fill(cr);
        circle(cr, w / 2, h / 2, w / 2 - 6);
        setRgba(cr, white);
        cairo_fill(cr);
    });
    add(list, "hand", 160, 200, "tutorial hand pointer, finger tip at (62, 14)", hand);
    add(list, "hand_ripple", 128, 128, "ripple ring of a tutorial hand's tap",
        [](cairo_t* cr, double w, double h) {
            circle(cr, w / 2, h / 2, w / 2 - 8);
            setRgba(cr, {1, 1, 1, 0.9});
            cairo_set_line_width(cr, 8);
            // The path is kept so that a thin dark line can run along the middle of the wide white
            // ring, which keeps the ring visible on light pictures.
            cairo_stroke_preserve(cr);
            setRgba(cr, {0.122, 0.176, 0.239, 0.35});
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        });
    add(list, "fingertip", 72, 72, "a finger tip of the pinch lesson", [](cairo_t* cr, double w, double h) {
        circle(cr, w / 2 + 3, h / 2 + 4, w / 2 - 10);
        setRgba(cr, {0.106, 0.227, 0.361, 0.22});
        cairo_fill(cr);
        circle(cr, w / 2, h / 2, w / 2 - 10);
        setRgba(cr, white);
        cairo_fill_preserve(cr);
        setRgba(cr, hex("#1F2D3D"));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    // The frames are one turn cut into eight steps of 45 degrees, so frame 7 leads back into frame
    // 0 without a jump.
    for (int frame = 0; frame < 8; ++frame) {
        add(list, "loading_" + std::to_string(frame), 128, 128, "level download spinner frame",
            [frame](cairo_t* cr, double w, double h) {
                for (int dot = 0; dot < 8; ++dot) {
                    // Subtracting a quarter turn puts dot 0 of frame 0 at the top. Angles grow
                    // clockwise on screen, so the ring turns clockwise with dot 7 in the lead.
                    const double a = (dot + frame) * M_PI / 4 - M_PI / 2;
                    // Size and opacity grow with the dot number: dot 0 has radius 6.75 and opacity
                    // of about 0.34, dot 7 has radius 12 and full opacity. The small dots form the
                    // tail.
                    const double fade = (dot + 1) / 8.0;
                    circle(cr, w / 2 + w * 0.34 * std::cos(a), h / 2 + h * 0.34 * std::sin(a), 6 + 6 * fade);
                    setRgba(cr, {blue.r, blue.g, blue.b, 0.25 + 0.75 * fade});
                    cairo_fill(cr);
                }
            });
    }
    add(list, "logo", 720, 360, "game logo", [](cairo_t* cr, double w, double h) {
        // Two overlapping picture cards with a magnifier: the game in one glance.
        for (int i = 0; i < 2; ++i) {
            // Each card is drawn around its own origin, then the move and the turn are undone. The
            // centres are 144 px apart and the cards 220 px wide, so the second covers part of the
            // first.
            cairo_save(cr);
            cairo_translate(cr, w * (0.36 + 0.2 * i), h * 0.38);
            cairo_rotate(cr, i == 0 ? -0.12 : 0.1);
            softShadow(cr, -110, -80, 220, 160, 24, 0.9);
            roundRect(cr, -110, -80, 220, 160, 24);
            setRgba(cr, white);
            cairo_fill(cr);
            roundRect(cr, -96, -66, 192, 132, 16);
            verticalGradient(cr, -66, 66, hex("#9ED8FF"), i == 0 ? hex("#7BD88F") : hex("#FFD36B"));
            cairo_fill(cr);
            circle(cr, 40, -20, 22);
            setRgba(cr, i == 0 ? gold : red);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        circle(cr, w * 0.62, h * 0.4, 58);
        setRgba(cr, {1, 1, 1, 0.35});
        cairo_fill_preserve(cr);
        iconStroke(cr, navy, 14);
        // The handle starts 42 px right and down of the lens centre, about 59 px away diagonally,
        // which falls within the 14 px rim of radius 58.
        cairo_move_to(cr, w * 0.62 + 42, h * 0.4 + 42);
        cairo_line_to(cr, w * 0.62 + 92, h * 0.4 + 92);
        iconStroke(cr, navy, 22);
        // The font is chosen by family name. If it isn't installed, Cairo picks another one and
        // the lettering changes, so the text is measured instead of assuming a width.
        cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 92);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, "Difference", &extents);
        // Centres the visible ink, not the pen position. With a width of 500 and a bearing of 4, x
        // becomes 106, the ink starts at 110, and 110 px remain on both sides.
        const double x = (w - extents.width) / 2 - extents.x_bearing;
        const double y = h * 0.9;
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, "Difference");
        setRgba(cr, blueEdge);
        cairo_set_line_width(cr, 12);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The outline comes first and the white fill covers its inner half, so 6 of its 12 px
        // remain around the letters. In the reverse order the outline would eat into them.
        cairo_stroke_preserve(cr);
        setRgba(cr, white);
        cairo_fill(cr);
    });
}

} // namespace tools::artgen
