/*
 * Builds a spot-the-difference level from a recipe and a seed. An attempt composes a scene, copies
 * it, edits the copy until it holds the wanted number of separate changes, renders both and hands
 * the pictures to the detector. The detected spots are then matched back to the planned changes
 * and scored, and the attempt nearest the target difficulty is kept. Random draws come from seeded
 * generators in a fixed order, so adding, removing or reordering a draw changes the levels that
 * existing seeds produce. A second entry point skips composing and runs the detector on two
 * supplied pictures.
 */
#include "levelgen/Generator.h"

#include "Themes.h"
#include "levelgen/Composition.h"
#include "levelgen/Random.h"
#include "levelgen/Render.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tools::levelgen {
namespace {

// Boxes that merely touch along an edge count as not overlapping and give 0.
double overlapArea(const Box& a, const Box& b) {
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return (w > 0 && h > 0) ? w * h : 0;
}

Box unite(const Box& a, const Box& b) {
    const double x = std::min(a.x, b.x);
    const double y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

// Roughly the tap area the detector will make around a change, with room to spare, so that two
// planned changes never end up as touching or merged spots.
Box reach(const Box& changed) {
    // Example: a 40 x 40 change at (100, 100) grows to 92 x 92 at (74, 74), then to the minimum of
    // 116 x 116 at (62, 62). The centre stays at (120, 120) throughout.
    const double grow = 26;
    Box r{changed.x - grow, changed.y - grow, changed.w + 2 * grow, changed.h + 2 * grow};
    const double minimum = 116;
    if (r.w < minimum) {
        r.x -= (minimum - r.w) / 2;
        r.w = minimum;
    }
    if (r.h < minimum) {
        r.y -= (minimum - r.h) / 2;
        r.h = minimum;
    }
    return r;
}

// A colour of the theme's palette that every player tells apart from `current`: the smallest
// CIEDE2000 difference over the four visions stays well above the visibility threshold, with room
// for shading, the light of the hour and JPEG.
Color otherColor(Theme theme, const Color& current, Random& random, double wanted = 24) {
    const double kWanted = wanted;
    const auto& palette = paletteOf(theme);
    // The start distance of -1 lets the first draw replace this placeholder. If 24 draws find
    // nothing at the wanted distance, the farthest colour drawn is returned, so the result may lie
    // closer than asked.
    Color best = palette.front();
    double bestDistance = -1;
    for (int tries = 0; tries < 24; ++tries) {
        const Color c = palette[static_cast<size_t>(random.below(static_cast<int>(palette.size())))];
        const double distance = detector::weakestDeltaE({c.r, c.g, c.b}, {current.r, current.g, current.b});
        if (distance >= kWanted) {
            return c;
        }
        if (distance > bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

// `backdrops` is a bit mask: bit n set means the placement may appear on backdrop n. A mask of 5
// allows backdrops 0 and 2.
bool fits(const Placement& placement, int backdrop) {
    return (placement.backdrops >> backdrop) & 1u;
}

// Weighted draw among the usable entries; `usable` must run parallel to `placements`. With weights
// 2, 1 (not usable) and 3 the total is 5; a roll of 3.5 leaves 1.5 after the first, skips the
// second and ends on the third. Null means that nothing usable has weight left.
const Placement* pickPlacement(const std::vector<Placement>& placements, const std::vector<bool>& usable,
                               Random& random) {
    double total = 0;
    for (size_t i = 0; i < placements.size(); ++i) {
        total += usable[i] ? placements[i].weight : 0;
    }
    if (total <= 0) {
        return nullptr;
    }
    double roll = random.range(0, total);
    // Remembers the latest usable entry, so a roll that rounding leaves just above zero still ends
    // on a real placement.
    const Placement* last = nullptr;
    for (size_t i = 0; i < placements.size(); ++i) {
        if (!usable[i]) {
            continue;
        }
        last = &placements[i];
        roll -= placements[i].weight;
        if (roll <= 0) {
            return last;
        }
    }
    return last;
}

// Things shrink with distance: on the ground a thing's height follows how far below the horizon
// it stands, measured against the middle of its band (where the theme's sizes are given).
double depthScale(const Scene& scene, const Placement& placement, double bottom) {
    // Things in other layers, and things that do not stand on the ground, keep their given size.
    if (placement.layer != 1 || supportOf(placement, backdropOf(scene)) != Support::Ground) {
        return 1.0;
    }
    const double horizon = horizonY(scene);
    const double h = scene.height;
    // Grows from 0.5 at the horizon to 1.1 at the bottom edge. With height 1000, horizon 400 and a
    // band of 0.6 to 1.0, the middle at 800 gives 0.9; an item standing at 1000 is scaled by 1.1 /
    // 0.9 = 1.22, one at 600 by 0.7 / 0.9 = 0.78.
    const auto s = [&](double y) {
        return 0.5 + 0.6 * std::clamp((y - horizon) / std::max(1.0, h - horizon), 0.0, 1.0);
    };
    return s(bottom) / s(h * (placement.top + placement.bottom) / 2);
}

// Sets only the looks, layer and size. The caller must still give the item its support, position
// and depth, and for held things the limits of the surface they stand on.
Item baseItem(const Scene& scene, Kind kind, int layer, double size, Random& random) {
    Item item;
    item.kind = kind;
    item.layer = layer;
    item.size = size;
    const Backdrop& backdrop = backdropOf(scene);
    item.main = naturalColor(scene.theme, backdrop, kind, random);
    // Chosen against the main colour, so it must follow it. The window and pine cases below
    // replace it.
    item.accent = otherColor(scene.theme, item.main, random);
    if (kind == Kind::Window) {
        item.accent = backdrop.glass;
    }
    item.snowy = backdrop.season == Season::Winter && backdrop.setting == Setting::Outdoor;
    // Pines carry cones; only in winter are they dressed with coloured baubles.
    if (kind == Kind::Pine && backdrop.season != Season::Winter) {
        item.accent = {0.6, 0.38, 0.2};
    }
    item.mirrored = random.chance(0.5);
    // After dark most windows and lamps are lit.
    item.detail = random.chance(backdrop.stars ? 0.85 : 0.75);
    return item;
}

// A perch on the crown of one of the trees already standing: the owl sits where a branch would be.
bool perch(const Scene& scene, Item& item, Random& random) {
    // The pointers into scene.items stay valid because nothing is inserted while this function
    // runs.
    std::vector<const Item*> hosts;
    for (const Item& other : scene.items) {
        if (other.visible && (other.kind == Kind::Tree || other.kind == Kind::Pine) &&
            other.support == Support::Ground) {
            hosts.push_back(&other);
        }
    }
    if (hosts.empty()) {
        return false;
    }
    const Item& tree = *hosts[static_cast<size_t>(random.below(static_cast<int>(hosts.size())))];
    const Box crown = boxOf(tree);
    // Caps the sitter at 0.3 of the tree's size, so a small tree does not carry an oversized one.
    item.size = std::min(item.size, 0.3 * tree.size);
    item.x = tree.x + random.range(-0.2, 0.2) * crown.w;
    item.bottom = crown.y + random.range(0.3, 0.5) * crown.h;
    // The same layer and a depth just above the tree's make the sitter draw right after the tree,
    // in front of its crown.
    item.depth = tree.depth + 0.005;
    item.layer = tree.layer;
    return true;
}

// The standing line is drawn first because the size depends on it through depthScale. The result
// is only a proposal: it is not added to the scene, and callers test it for faults themselves.
Item makeItem(const Scene& scene, const Placement& placement, double sizeScale, Random& random) {
    const double t = random.unit();
    const double bottom = scene.height * (placement.top + (placement.bottom - placement.top) * t);
    // Uses the middle of the size range: limits of 100 and 200 give 130 to 170 before scaling.
    const double size =
        (placement.minSize + (placement.maxSize - placement.minSize) * random.range(0.3, 0.7)) * sizeScale *
        depthScale(scene, placement, bottom);
    Item item = baseItem(scene, placement.kind, placement.layer, size, random);
    item.support = supportOf(placement, backdropOf(scene));
    item.bottom = bottom;
    const double halfWidth = kindInfo(item.kind).aspect * item.size / 2;
    // Keeps 4 px free at both sides. The max() keeps the range from turning inside out when the
    // item is about as wide as the picture.
    item.x = random.range(halfWidth + 4, std::max(halfWidth + 5, scene.width - halfWidth - 4));
    item.bottom = std::clamp(item.bottom, item.size + 3, static_cast<double>(scene.height) - 3);
    item.depth = item.bottom;
    // perch() replaces the position, depth and layer set above and may shrink the item, so it has
    // to come last.
    if (item.support == Support::Branch && !perch(scene, item, random)) {
        item.visible = false; // no tree to sit in: the caller drops it
    }
    return item;
}

// A row of objects side by side along one line, left to right from a random start.
void placeRow(Scene& scene, const Placement& placement, double sizeScale, Random& random) {
    const double line = scene.height * random.range(placement.top, placement.bottom);
    const double size = random.range(placement.minSize, placement.maxSize) * sizeScale;
    // Both limits are included: the + 1 makes maxCount itself reachable.
    const int count = placement.minCount + random.below(placement.maxCount - placement.minCount + 1);
    // Fence pieces must read as one fence, so they share the size and the first piece's colour,
    // are not mirrored, overlap by 4% of their size and stand without vertical jitter.
    const bool touching = placement.kind == Kind::Fence;
    std::vector<Item> members;
    double width = 0;
    for (int i = 0; i < count; ++i) {
        const Kind kind =
            placement.members.empty()
                ? placement.kind
                : placement
                      .members[static_cast<size_t>(random.below(static_cast<int>(placement.members.size())))];
        Item item = baseItem(scene, kind, placement.layer, size * random.range(0.92, 1.08), random);
        item.support = supportOf(placement, backdropOf(scene));
        // Scenery skips the fault check when the row is placed below; cars have to pass it.
        item.scenery = kind != Kind::Car;
        if (touching) {
            item.size = size;
            item.main = members.empty() ? item.main : members.front().main;
            item.mirrored = false;
        }
        members.push_back(item);
        width += kindInfo(kind).aspect * item.size;
    }
    const double gap = touching ? -0.04 * size : random.range(0.12, 0.45) * size;
    width += gap * (count - 1);
    // `width` now covers the members and the gaps between them. Three members of 100 px with gaps
    // of 20 make 340, so in a picture 1000 px wide the row starts between 4 and 656. A row too
    // wide for the picture starts at 4 and loses the members that pass the right edge.
    double x = width < scene.width - 8 ? random.range(4, scene.width - 4 - width) : 4;
    for (Item& item : members) {
        const double w = kindInfo(item.kind).aspect * item.size;
        item.x = x + w / 2;
        item.bottom = line + random.range(-2, 2) * (touching ? 0 : 1);
        item.depth = item.bottom;
        // Advances even when the member is then left out, so a rejected one leaves a hole and the
        // others keep their places.
        x += w + gap;
        if (item.x + w / 2 <= scene.width - 2 && (item.scenery || faultsOf(scene, item).empty())) {
            scene.items.push_back(item);
        }
    }
}

// A table, shelf or stall and the things standing on it, spread along its top.
void placeSurface(Scene& scene, const Placement& placement, double sizeScale, Random& random) {
    // Tries up to eight places for the furniture itself. If none is free of faults, nothing is
    // placed, since the things on top would have nowhere to stand.
    std::optional<Item> found;
    for (int tries = 0; tries < 8 && !found; ++tries) {
        Item candidate = makeItem(scene, placement, sizeScale, random);
        if (faultsOf(scene, candidate).empty()) {
            found = candidate;
        }
    }
    if (!found) {
        return;
    }
    const Item base = *found;
    const Box box = boxOf(base);
    scene.items.push_back(base);
    const int count = placement.minCount + random.below(placement.maxCount - placement.minCount + 1);
    // The things share the middle 84% of the top in equal slots: a box 300 px wide with four
    // things gives slots of 63 px, starting 24 px from its left side.
    const double left = box.x + box.w * 0.08;
    const double slot = box.w * 0.84 / std::max(1, count);
    const double stand = box.y + placement.standAt * box.h;
    for (int i = 0; i < count; ++i) {
        // A surface placement must list at least one member, because this indexes the list without
        // checking for an empty one.
        const Kind kind =
            placement.members[static_cast<size_t>(random.below(static_cast<int>(placement.members.size())))];
        Item item = baseItem(scene, kind, placement.layer,
                             random.range(placement.heldMin, placement.heldMax) * sizeScale, random);
        // Limits the width to 90% of the slot, whatever height the placement asks for.
        item.size = std::min(item.size, slot * 0.9 / kindInfo(kind).aspect);
        item.x = left + slot * (i + 0.5) + random.range(-0.12, 0.12) * slot;
        item.bottom = stand;
        // Small rising steps draw the things after their furniture and from left to right, without
        // lifting them past items that stand clearly nearer.
        item.depth = base.depth + 0.01 * (i + 1);
        item.support = Support::Held;
        // These limits outlast placement: Planner::edit refuses a change that would carry a held
        // thing beyond them.
        item.standLeft = box.x + 4;
        item.standRight = box.x + box.w - 4;
        // A narrow slot can shrink a thing a lot; below 24 px it is dropped and its slot stays
        // empty.
        if (item.size >= 24 && faultsOf(scene, item).empty()) {
            scene.items.push_back(item);
        }
    }
}

// The focal group: its centre near the middle of the picture, what belongs on it on its top and the
// rest beside it, a little nearer, left and right in turn; a companion that does not fit is left out.
void placeGroup(Scene& scene, const Placement& placement, double sizeScale, Random& random) {
    std::optional<Item> found;
    for (int tries = 0; tries < 12 && !found; ++tries) {
        Item candidate = makeItem(scene, placement, sizeScale, random);
        // Replaces the x from makeItem, which could lie anywhere in the picture, with one in the
        // middle 36% of the width.
        candidate.x = scene.width * random.range(0.32, 0.68);
        if (faultsOf(scene, candidate).empty()) {
            found = candidate;
        }
    }
    if (!found) {
        return;
    }
    const Item centre = *found;
    const Box box = boxOf(centre);
    scene.items.push_back(centre);
    // A negative focusX means that no focus is set yet, so the first group placed decides it and
    // later groups leave it alone.
    if (scene.focusX < 0) {
        scene.focusX = centre.x;
        scene.focusY = centre.bottom;
    }
    int onTop = 0;
    // Counted beforehand because the slot width on the centrepiece depends on how many members go
    // on top.
    for (const GroupMember& member : placement.group) {
        onTop += member.on ? 1 : 0;
    }
    const double slot = box.w * 0.7 / std::max(1, onTop);
    // Inside this function the array hides the free function reach().
    double reach[2] = {box.x, box.x + box.w}; // how far the group already spreads to the left and right
    int side = random.below(2);
    int held = 0;
    for (const GroupMember& member : placement.group) {
        Item item = baseItem(scene, member.kind, centre.layer, centre.size * member.size, random);
        item.support = centre.support;
        const double w = kindInfo(member.kind).aspect * item.size;
        if (member.on) {
            item.size = std::min(item.size, slot * 0.9 / kindInfo(member.kind).aspect);
            // The slots fill the middle 70% of the top. On a box 200 px wide with two things the
            // slot is 70 px and the centres lie 65 and 135 px from the left. `held` advances here,
            // so the depth below already uses the new count, and a rejected thing leaves its slot
            // empty.
            item.x = box.x + box.w * 0.15 + slot * (held++ + 0.5);
            item.bottom = box.y + box.h * 0.45;
            item.depth = centre.depth + 0.01 * held;
            item.support = Support::Held;
            item.standLeft = box.x + 4;
            item.standRight = box.x + box.w - 4;
            if (faultsOf(scene, item).empty()) {
                scene.items.push_back(item);
            }
            continue;
        }
        // Tries the side whose turn it is, then the other. Success passes the turn on; two
        // failures flip it twice, so the next member starts on the same side as this one did.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const double gap = random.range(6, 0.25 * w + 10);
            item.x = side == 0 ? reach[0] - gap - w / 2 : reach[1] + gap + w / 2;
            item.bottom =
                std::min(scene.height - 4.0, centre.bottom + random.range(0.0, 0.05) * scene.height);
            item.depth = item.bottom;
            if (faultsOf(scene, item).empty()) {
                // Moves outwards only when a companion is really placed, so rejected ones leave no
                // gap in the group.
                reach[side] = side == 0 ? item.x - w / 2 : item.x + w / 2;
                scene.items.push_back(item);
                side = 1 - side;
                break;
            }
            side = 1 - side;
        }
    }
}

// Later in the list means drawn on top, and hiddenShare relies on that order. Layer outranks
// depth, and the stable sort keeps equal items in insertion order, so the same seed gives the same
// picture.
void sortForDrawing(std::vector<Item>& items) {
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.depth < b.depth;
    });
}

// Takes away what the composition check still finds wrong once everything stands in its place (a
// thing placed early that a later one merges with): the movable one of the two goes.
void settle(Scene& scene) {
    for (int round = 0; round < 400; ++round) {
        // Checked afresh each round because a removal shifts the indices of later items and can
        // change what else is at fault. Just the first fault is acted on.
        const std::vector<CompositionFault> faults = checkComposition(scene);
        if (faults.empty()) {
            return;
        }
        const CompositionFault& fault = faults.front();
        // Overlap and scale faults concern a pair, and `other` is the first choice to go; for the
        // remaining kinds it is `item`. If that choice is fixed and `item` is not, the lines below
        // remove `item` instead.
        size_t drop =
            fault.kind == FaultKind::Overlap || fault.kind == FaultKind::Scale ? fault.other : fault.item;
        if (kindInfo(scene.items[drop].kind).fixed && !kindInfo(scene.items[fault.item].kind).fixed) {
            drop = fault.item;
        }
        scene.items.erase(scene.items.begin() + static_cast<std::ptrdiff_t>(drop));
    }
}

double weightOf(EditKind kind, double d) {
    switch (kind) {
    case EditKind::Remove:
        return 3.0 - 2.0 * d;
    case EditKind::Add:
        return 2.0 - 1.0 * d;
    case EditKind::Recolour:
        return 3.0 - 1.5 * d;
    case EditKind::Move:
        return 1.0 + 1.0 * d;
    case EditKind::Resize:
        return 1.0 + 0.6 * d;
    case EditKind::Mirror:
        return 0.5 + 1.5 * d;
    case EditKind::Detail:
        return 0.5 + 2.5 * d;
    case EditKind::OnTop:
        return 0.8 + 1.2 * d;
    }
    return 1;
}

bool applies(EditKind kind, const Item& item) {
    const KindInfo& info = kindInfo(item.kind);
    // Fixed kinds cannot be removed, moved, resized, mirrored or repainted, but their detail may
    // still change.
    if (info.fixed && kind != EditKind::Detail) {
        return false;
    }
    switch (kind) {
    case EditKind::Recolour:
        return info.recolourable;
    case EditKind::Mirror:
        return info.mirrorable;
    case EditKind::Detail:
        // A detail on a thing below 60 px is ruled out as a change, even where the level allows
        // smaller items to be edited.
        return item.size >= 60;
    default:
        return true;
    }
}

EditKind pickEdit(double difficulty, Random& random) {
    constexpr EditKind kinds[] = {EditKind::Remove, EditKind::Add,    EditKind::Recolour, EditKind::Move,
                                  EditKind::Resize, EditKind::Mirror, EditKind::Detail,   EditKind::OnTop};
    double total = 0;
    for (EditKind k : kinds) {
        total += weightOf(k, difficulty);
    }
    double roll = random.range(0, total);
    for (EditKind k : kinds) {
        roll -= weightOf(k, difficulty);
        if (roll <= 0) {
            return k;
        }
    }
    // Reached when rounding leaves a trace of the roll after the last weight.
    return EditKind::Remove;
}

bool insidePicture(const Box& box, const Scene& scene) {
    return box.x >= 2 && box.y >= 2 && box.x + box.w <= scene.width - 2 && box.y + box.h <= scene.height - 2;
}

// How much of the item is hidden by the items drawn after it.
double hiddenShare(const std::vector<Item>& items, size_t index) {
    // `items` must be in drawing order. Overlaps are added up, so an area covered by two items
    // counts twice and the share can exceed 1; this errs towards calling an item hidden.
    const Box box = boxOf(items[index]);
    double hidden = 0;
    for (size_t j = index + 1; j < items.size(); ++j) {
        if (items[j].visible) {
            hidden += overlapArea(box, boxOf(items[j]));
        }
    }
    return hidden / std::max(1.0, box.w * box.h);
}

// Plans the changes of one attempt on the lower scene. It holds references to the caller's recipe,
// scene and generator, which must outlive it. The edit methods return the changed area but do not
// record it: the caller must push its reach and a matching entry to `planned` before the next
// edit, otherwise clear() cannot keep changes apart.
struct Planner {
    const LevelRecipe& recipe;
    Scene& lower;
    Random& random;
    std::vector<Box> reaches;
    std::vector<Item> added;         // kept apart until the end so that item indices stay valid
    std::vector<Difference> planned; // beside `reaches`: what each change is

    // The edited picture is composed as well as the first: nothing floats, merges or is cut.
    bool composed() const {
        // Works on a copy, because merging and sorting in `lower` itself would invalidate the item
        // indices the caller is walking through.
        Scene whole = lower;
        whole.items.insert(whole.items.end(), added.begin(), added.end());
        sortForDrawing(whole.items);
        return checkComposition(whole, false).empty();
    }

    // Both sides are padded by reach(), so two changes of 100 px need at least 52 px between them
    // along one axis. An item already changed also fails here, because its new area would overlap
    // its own earlier reach.
    bool clear(const Box& changed) const {
        const Box r = reach(changed);
        return std::none_of(reaches.begin(), reaches.end(),
                            [&](const Box& other) { return overlapArea(r, other) > 0; });
    }

    // Changes one item of the lower scene; none when this kind of change does not fit there.
    std::optional<Box> edit(size_t index, EditKind kind) {
        Item& item = lower.items[index];
        const Box before = boxOf(item);
        Item changed = item;
        const double d = recipe.difficulty;
        switch (kind) {
        case EditKind::Remove:
            changed.visible = false;
            break;
        // The wanted colour distance falls from 40 at difficulty 0 to 24 at difficulty 1.
        case EditKind::Recolour:
            // Early levels repaint in a clearly other colour, later ones in a nearer one.
            changed.main = otherColor(lower.theme, item.main, random, 24 + 16 * (1 - d));
            break;
        case EditKind::Mirror:
            changed.mirrored = !item.mirrored;
            break;
        case EditKind::Detail:
            changed.detail = !item.detail;
            break;
        case EditKind::Move: {
            // Sideways only, in proportion to the width: a 100 px item moves 45 to 70 px at
            // difficulty 0 and 35 to 55 px at difficulty 1.
            const double shift = before.w * random.range(0.45 - 0.1 * d, 0.7 - 0.15 * d);
            changed.x += random.chance(0.5) ? shift : -shift;
            break;
        }
        case EditKind::Resize: {
            // The factor is 1.3 to 1.4 at difficulty 0 and 1.22 to 1.3 at difficulty 1. Shrinking
            // uses the reciprocal, so both directions change the size by the same ratio.
            const double grow = random.range(1.3 - 0.08 * d, 1.4 - 0.1 * d);
            changed.size *= random.chance(0.5) ? grow : 1 / grow;
            break;
        }
        case EditKind::Add:
        // These two bring in a new item and have their own methods, add() and addOnTop().
        case EditKind::OnTop:
            return std::nullopt;
        }
        const Box after = boxOf(changed);
        // Covers the old and the new place, since a moved item differs in both.
        const Box region = unite(before, after);
        // Held things carry a real span here; the test is skipped for items whose limits do not
        // form one.
        const bool onSurface = item.standRight > item.standLeft;
        if (onSurface && (after.x < item.standLeft || after.x + after.w > item.standRight)) {
            return std::nullopt;
        }
        if (!insidePicture(after, lower) || !clear(region)) {
            return std::nullopt;
        }
        // composed() reads `lower`, so the change has to be written before it can be judged. On
        // failure the original goes back and the scene is as it was.
        const Item original = item;
        item = changed;
        if (!composed()) {
            item = original;
            return std::nullopt;
        }
        return region;
    }

    std::optional<Box> add(double sizeScale) {
        const auto& placements = placementsOf(lower.theme);
        std::vector<bool> usable(placements.size(), false);
        for (size_t i = 0; i < placements.size(); ++i) {
            // Leaves out one-of-a-kind things, rows, surfaces and groups, fixed kinds and whatever
            // does not belong on this backdrop.
            usable[i] = !placements[i].single && placements[i].arrangement == Arrangement::Free &&
                        !kindInfo(placements[i].kind).fixed && fits(placements[i], lower.backdrop);
        }
        for (int tries = 0; tries < 12; ++tries) {
            const Placement* placement = pickPlacement(placements, usable, random);
            if (placement == nullptr) {
                return std::nullopt;
            }
            Item item = makeItem(lower, *placement, sizeScale, random);
            if (item.support != Support::Branch) {
                // Raises small things to at least 64 px at difficulty 0 and 40 px at difficulty 1.
                // Perched things are exempt, because perch() has fitted them to their tree.
                item.size = std::max(item.size, 40 + 24 * (1 - recipe.difficulty));
            }
            const Box box = boxOf(item);
            // An invisible item is makeItem's sign that there was no tree to perch in.
            if (!item.visible || item.size < 30 || !insidePicture(box, lower) || !clear(box)) {
                continue;
            }
            // Put in first so that composed() sees it, and taken out again if the picture no
            // longer holds together.
            added.push_back(item);
            if (!composed()) {
                added.pop_back();
                continue;
            }
            // Tells generateLevel which kind to record for this change.
            lastThing = item.kind;
            return box;
        }
        return std::nullopt;
    }

    // A small thing on a big one: a bird on a roof or a fence, an owl (in the forest) or a bird in
    // a tree, one more thing of the kinds a table, shelf or stall holds.
    std::optional<Box> addOnTop(double sizeScale) {
        // Stores indices into lower.items. Things in `added` are not considered as hosts.
        std::vector<size_t> hosts;
        for (size_t i = 0; i < lower.items.size(); ++i) {
            const Item& host = lower.items[i];
            const Kind k = host.kind;
            const bool roof = k == Kind::House || k == Kind::Shop || k == Kind::Barn || k == Kind::Fence;
            const bool tree = (k == Kind::Tree || k == Kind::Pine) && host.support == Support::Ground;
            const bool surface = k == Kind::Table || k == Kind::Shelf || k == Kind::Stall;
            if (host.visible && (roof || tree || surface)) {
                hosts.push_back(i);
            }
        }
        for (int tries = 0; tries < 10 && !hosts.empty(); ++tries) {
            const Item& host =
                lower.items[hosts[static_cast<size_t>(random.below(static_cast<int>(hosts.size())))]];
            const Box b = boxOf(host);
            Item item;
            if (host.kind == Kind::Table || host.kind == Kind::Shelf || host.kind == Kind::Stall) {
                // The furniture item does not keep the list of what it may hold, so the theme is
                // searched for it. If several placements match the host, the last one wins;
                // without a match this try is spent.
                const Placement* holder = nullptr;
                for (const Placement& p : placementsOf(lower.theme)) {
                    if (p.arrangement == Arrangement::Surface && p.kind == host.kind && !p.members.empty()) {
                        holder = &p;
                    }
                }
                if (holder == nullptr) {
                    continue;
                }
                const Kind kind = holder->members[static_cast<size_t>(
                    random.below(static_cast<int>(holder->members.size())))];
                item = baseItem(lower, kind, host.layer,
                                random.range(holder->heldMin, holder->heldMax) * sizeScale, random);
                item.support = Support::Held;
                item.bottom = b.y + holder->standAt * b.h;
                item.x = random.range(b.x + 0.1 * b.w, b.x + 0.9 * b.w);
                item.standLeft = b.x + 4;
                item.standRight = b.x + b.w - 4;
            } else if (host.kind == Kind::Tree || host.kind == Kind::Pine) {
                const Kind kind = lower.theme == Theme::Forest ? Kind::Owl : Kind::Bird;
                // About a quarter of the tree within fixed limits: a tree of size 200 gives 48,
                // while one of 100 would give 24 and is raised to 34.
                item = baseItem(lower, kind, host.layer, std::clamp(host.size * 0.24, 34.0, 56.0), random);
                item.support = Support::Branch;
                item.x = host.x + random.range(-0.2, 0.2) * b.w;
                item.bottom = b.y + random.range(0.3, 0.5) * b.h;
            } else {
                item =
                    baseItem(lower, Kind::Bird, host.layer, std::clamp(host.size * 0.22, 34.0, 52.0), random);
                item.support = Support::Roof;
                item.x = host.x + random.range(-0.22, 0.22) * b.w;
                // Slightly below the top of the host's box, so that the bird touches the roof or
                // fence instead of hovering over it.
                item.bottom = b.y + (host.kind == Kind::Fence ? 0.06 : 0.04) * b.h;
            }
            item.depth = host.depth + 0.05;
            const Box box = boxOf(item);
            // clear() also rejects a host whose own change is already planned, since the new thing
            // lies within that change's reach.
            if (item.size < 30 || !insidePicture(box, lower) || !clear(box)) {
                continue;
            }
            added.push_back(item);
            if (!composed()) {
                added.pop_back();
                continue;
            }
            lastThing = item.kind;
            return box;
        }
        return std::nullopt;
    }

    // The initial value is not read: a successful change sets it before the caller records the
    // thing.
    Kind lastThing = Kind::Tree;
};

// Which planned change each spot shows: the one whose reach holds the centre of the spot's changed
// pixels; empty when a spot matches none or two spots match one change.
std::vector<Difference> matchSpots(const std::vector<detector::Spot>& spots, const std::vector<Box>& reaches,
                                   const std::vector<Difference>& planned) {
    // `reaches` and `planned` must be parallel. The result follows the order of the spots, which
    // lets the caller pair result i with spot i.
    std::vector<Difference> out;
    std::vector<bool> taken(reaches.size(), false);
    for (const detector::Spot& spot : spots) {
        const double cx = spot.region.x + spot.region.w / 2.0;
        const double cy = spot.region.y + spot.region.h / 2.0;
        size_t found = reaches.size();
        for (size_t i = 0; i < reaches.size(); ++i) {
            const Box& r = reaches[i];
            // Planned reaches do not overlap, so the first hit is the right one; at most they
            // share an edge.
            if (!taken[i] && cx >= r.x && cx <= r.x + r.w && cy >= r.y && cy <= r.y + r.h) {
                found = i;
                break;
            }
        }
        if (found == reaches.size()) {
            return {};
        }
        taken[found] = true;
        out.push_back(planned[found]);
    }
    return out;
}

// The template with a line per difference: its tap area, what was done to what, and how hard it is.
std::string withDifferences(const std::string& templateJson, const std::vector<Difference>& differences) {
    // The ordered type keeps the template's keys in their original order. Parsing throws if the
    // text is not valid JSON.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(templateJson);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (size_t i = 0; i < differences.size(); ++i) {
        const Difference& d = differences[i];
        // The number is the position of the spot, so the list must still be in spot order. The
        // score is rounded to two decimals: 0.4567 is written as 0.46.
        list.push_back({{"clicker", "Clicker_" + std::to_string(i)},
                        {"kind", editName(d.kind)},
                        {"thing", kindInfo(d.thing).name},
                        {"difficulty", std::lround(d.measure.score * 100) / 100.0}});
    }
    doc["differences"] = list;
    return doc.dump(1) + "\n";
}

// Gives every attempt its own repeatable seed. The unsigned product wraps on overflow, which is
// well defined, and the generator then mixes neighbouring attempt numbers apart.
std::uint64_t attemptSeed(std::uint64_t seed, int attempt) {
    Random mixer(seed * 0x100000001B3ull + static_cast<std::uint64_t>(attempt));
    return mixer.next();
}

} // namespace

// These words go into the level's JSON as "kind", so changing one changes the written data.
const char* editName(EditKind kind) {
    switch (kind) {
    case EditKind::Remove:
        return "removed";
    case EditKind::Add:
        return "added";
    case EditKind::Recolour:
        return "recoloured";
    case EditKind::Move:
        return "moved";
    case EditKind::Resize:
        return "resized";
    case EditKind::Mirror:
        return "flipped";
    case EditKind::Detail:
        return "detail";
    case EditKind::OnTop:
        return "on top";
    }
    return "";
}

// Maps difficulty linearly onto the scale of levelScore: 0.5 aims at 0.54. Values outside 0 to 1
// are clamped to the ends.
double targetScore(double difficulty) {
    constexpr double kEasiest = 0.36;
    constexpr double kHardest = 0.72;
    return kEasiest + (kHardest - kEasiest) * std::clamp(difficulty, 0.0, 1.0);
}

Scene composeScene(const LevelRecipe& recipe, std::uint64_t seed) {
    Random random(seed);
    Scene scene;
    scene.theme = recipe.theme;
    // An index out of range falls back to the nearest valid backdrop. The theme must have at least
    // one.
    scene.backdrop = std::clamp(recipe.backdrop, 0, backdropCount(recipe.theme) - 1);
    scene.backdropSeed = random.next();
    const auto& placements = placementsOf(recipe.theme);
    // Things shrink from 1.1 times their size at difficulty 0 to 0.7 at difficulty 1.
    // generateLevel repeats this formula for added things, so the two must stay equal or additions
    // would stand out by size.
    const double sizeScale = 1.1 - 0.4 * recipe.difficulty;
    // First the structure of the place: rows along their lines and the surfaces with their things.
    for (const Placement& placement : placements) {
        if (placement.arrangement == Arrangement::Free || !fits(placement, scene.backdrop)) {
            continue;
        }
        // For rows, groups and surfaces the weight is the average number of copies: 2.3 gives two
        // and, with a chance of 30%, a third; 0.4 gives one copy in 40% of scenes.
        const int copies = static_cast<int>(placement.weight) +
                           (random.chance(placement.weight - std::floor(placement.weight)) ? 1 : 0);
        for (int i = 0; i < copies; ++i) {
            if (placement.arrangement == Arrangement::Row) {
                placeRow(scene, placement, sizeScale, random);
            } else if (placement.arrangement == Arrangement::Group) {
                placeGroup(scene, placement, sizeScale, random);
            } else {
                placeSurface(scene, placement, sizeScale, random);
            }
        }
    }
    std::vector<bool> usable(placements.size(), false);
    for (size_t i = 0; i < placements.size(); ++i) {
        usable[i] = placements[i].arrangement == Arrangement::Free && fits(placements[i], scene.backdrop);
    }
    // Rooms hold fewer, larger things than open places: most of them stand on the furniture.
    const double crowd = backdropOf(scene).setting == Setting::Room ? 0.55 : 1.0;
    // Open places aim at 26 to 30 free things at difficulty 0 and 48 to 52 at difficulty 1, rooms
    // at 14 to 18 and 26 to 30. These are turns, not guaranteed items: a turn without a fitting
    // place adds nothing.
    const int count = static_cast<int>(std::lround(crowd * (26 + 22 * recipe.difficulty))) + random.below(5);
    // The sky keeps room to breathe: a few clouds and birds, not a spray of them.
    const bool space = backdropOf(scene).setting == Setting::Space;
    // Six sky things at difficulty 0 and eleven at difficulty 1; in space 16 and 21, where things
    // in the air count as well.
    const int skyBudget = static_cast<int>(std::lround((space ? 16 : 6) + 5 * recipe.difficulty));
    int inSky = 0;
    for (int i = 0; i < count; ++i) {
        const Placement* placement = pickPlacement(placements, usable, random);
        if (placement == nullptr) {
            break;
        }
        const Support support = supportOf(*placement, backdropOf(scene));
        const bool skyThing = support == Support::Sky || (space && support == Support::Air);
        if (skyThing && inSky >= skyBudget) {
            // Once the sky is full, this placement leaves the draw so that later turns go to other
            // things. The current turn is lost.
            usable[static_cast<size_t>(placement - placements.data())] = false;
            continue;
        }
        // Of a few candidate places that stand clear of the rest, take the one that hides the least.
        std::optional<Item> best;
        double bestOverlap = 0;
        for (int tries = 0; tries < 10; ++tries) {
            Item candidate = makeItem(scene, *placement, sizeScale, random);
            if (!candidate.visible || !faultsOf(scene, candidate).empty()) {
                continue;
            }
            double overlap = 0;
            const Box box = boxOf(candidate);
            for (const Item& other : scene.items) {
                overlap += overlapArea(box, boxOf(other));
            }
            // Measured as a share of the candidate's own area, so large and small candidates
            // compare fairly.
            overlap /= std::max(1.0, box.w * box.h);
            if (!best || overlap < bestOverlap) {
                best = candidate;
                bestOverlap = overlap;
            }
        }
        if (!best) {
            continue;
        }
        // Switched off only after a successful placing; a single thing that found no room may be
        // drawn again.
        if (placement->single) {
            usable[static_cast<size_t>(placement - placements.data())] = false;
        }
        inSky += skyThing ? 1 : 0;
        scene.items.push_back(*best);
    }
    // The order is final from here: settle() erases without reordering, and the lower scene is
    // copied from this list.
    sortForDrawing(scene.items);
    settle(scene);
    return scene;
}

// A result is returned even when no attempt succeeds, so the caller must check files.ok().
GeneratedLevel generateLevel(const LevelRecipe& recipe, const detector::Settings& settings,
                             const detector::VisionSettings& vision) {
    GeneratedLevel level;
    constexpr int kAttempts = 60;
    // Of the fair attempts, the first near the aimed score wins, else the nearest of a few.
    constexpr int kFairTries = 4;
    constexpr double kClose = 0.03;
    const double target = targetScore(recipe.difficulty);
    std::optional<GeneratedLevel> best;
    bool bestSuits = false;
    int fair = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        level.attempts = attempt + 1;
        const std::uint64_t seed = attemptSeed(recipe.seed, attempt);
        Scene upper = composeScene(recipe, seed);
        // The lower scene starts as an exact copy, so the two pictures can differ only by what the
        // planner does.
        Scene lower = upper;
        // A seed different from the one composeScene used, so the edits do not replay the draws
        // that laid out the scene.
        Random random(seed ^ 0xD1FFE2E7C0FFEEull);
        Planner planner{recipe, lower, random, {}, {}, {}};

        std::vector<size_t> order(upper.items.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        // Shuffles the visiting order so that changes are not drawn to the items at the front of
        // the drawing list.
        for (size_t i = order.size(); i > 1; --i) {
            std::swap(order[i - 1], order[static_cast<size_t>(random.below(static_cast<int>(i)))]);
        }
        const double sizeScale = 1.1 - 0.4 * recipe.difficulty;
        size_t next = 0;
        int guard = 0;
        // A crowded scene may have no room for another change; after 400 rounds the attempt is
        // given up.
        while (static_cast<int>(planner.reaches.size()) < recipe.differences && guard++ < 400) {
            const EditKind kind = pickEdit(recipe.difficulty, random);
            std::optional<Box> changed;
            if (kind == EditKind::Add) {
                changed = planner.add(sizeScale);
            } else if (kind == EditKind::OnTop) {
                changed = planner.addOnTop(sizeScale);
            } else {
                // `next` carries on between rounds, so later edits go to other items first. An
                // item that does not suit this kind of edit is passed over until the walk wraps
                // around.
                while (next < order.size() && !changed) {
                    const size_t index = order[next];
                    const Item& item = lower.items[index];
                    // Early levels change the larger things, later ones anything from small up.
                    const double smallest = 34 + 36 * (1 - recipe.difficulty);
                    // The smallest size falls from 70 at difficulty 0 to 34 at difficulty 1. Items
                    // covered by 30% or more are skipped, since a change to them could hardly be
                    // seen.
                    const bool candidate = item.visible && item.size >= smallest && applies(kind, item) &&
                                           hiddenShare(lower.items, index) < 0.3;
                    if (!candidate) {
                        ++next;
                        continue;
                    }
                    changed = planner.edit(index, kind);
                    planner.lastThing = item.kind;
                    ++next;
                }
                // Starts over so that passed items get another chance with a different kind of
                // edit.
                if (next >= order.size()) {
                    next = 0;
                }
            }
            if (changed) {
                // Both lists grow together, because matchSpots uses one index for the two.
                planner.reaches.push_back(reach(*changed));
                planner.planned.push_back({kind, planner.lastThing, {}});
            }
        }
        if (static_cast<int>(planner.reaches.size()) != recipe.differences) {
            continue;
        }
        // Safe to merge only now that planning is over and no item index is needed any more.
        // Sorting gives the same drawing order that composed() approved.
        lower.items.insert(lower.items.end(), planner.added.begin(), planner.added.end());
        sortForDrawing(lower.items);
        const detector::Image upImage = render(upper);
        const detector::Image downImage = render(lower);
        // An attempt counts only if the detector finds exactly the planned number of spots; more
        // or fewer would mean that changes split, merged or went unnoticed.
        detector::LevelFiles files = detector::buildLevel(recipe.key, upImage, downImage, settings, vision);
        // A drawn level is strict: every change, however faint, is inside a spot.
        if (!files.ok() || static_cast<int>(files.spots.size()) != recipe.differences ||
            files.faintOnlyPixels > 0) {
            continue;
        }
        std::vector<Difference> differences = matchSpots(files.spots, planner.reaches, planner.planned);
        if (differences.size() != files.spots.size()) {
            continue;
        }
        std::vector<DifferenceMeasure> measures;
        for (size_t i = 0; i < differences.size(); ++i) {
            differences[i].measure = measureDifference(upImage, downImage, files.spots[i]);
            measures.push_back(differences[i].measure);
        }
        const double score = levelScore(measures);
        // No difference much harder than the level's place in the run asks for: an early level
        // has none of the run's hardest spots.
        double hardest = 0;
        for (const DifferenceMeasure& m : measures) {
            hardest = std::max(hardest, m.score);
        }
        // The limit on the hardest spot rises from 0.56 at difficulty 0 to 0.9 at difficulty 1.
        const bool suits = hardest <= 0.56 + 0.34 * recipe.difficulty;
        fair += suits ? 1 : 0;
        const bool nearer = !best || std::abs(score - target) < std::abs(best->score - target);
        // A suiting attempt replaces any that does not suit, however near that one was. Between
        // two of the same sort the nearer score wins, and a suiting one is not given up for one
        // that does not suit.
        if ((suits && (!bestSuits || nearer)) || (!bestSuits && nearer)) {
            files.templateJson = withDifferences(files.templateJson, differences);
            // Moves the attempt's data out, so files, scenes and differences must not be used
            // after this in the same round.
            best = GeneratedLevel{
                std::move(files), std::move(upper), std::move(lower), std::move(differences), score,
                attempt + 1};
            bestSuits = suits;
        }
        // Example: with a target of 0.54 a suiting score of 0.52 ends the search at once;
        // otherwise the fourth suiting attempt does.
        if (bestSuits && (std::abs(best->score - target) <= kClose || fair >= kFairTries)) {
            return *best;
        }
    }
    // After the last attempt the best one may still hold a spot above the limit; it is preferred
    // to returning no level.
    if (best) {
        return *best;
    }
    level.files.error = recipe.key + ": no fair level after " + std::to_string(kAttempts) + " attempts";
    return level;
}

// Uses pictures from the recipe instead of drawn scenes, so the result has no scenes, difference
// list or score beyond their defaults, and spots are not compared with recipe.differences.
GeneratedLevel authoredLevel(const LevelRecipe& recipe, const detector::Settings& settings) {
    GeneratedLevel level;
    level.attempts = 1;
    const detector::ImageLoad up = detector::loadImage(recipe.upPicture);
    const detector::ImageLoad down = detector::loadImage(recipe.downPicture);
    if (!up.ok() || !down.ok()) {
        // If both pictures fail to load, the upper one's error is reported.
        level.files.error = recipe.key + ": " + (up.ok() ? down.error : up.error);
        return level;
    }
    level.files = detector::buildLevel(recipe.key, up.image, down.image, settings);
    return level;
}

} // namespace tools::levelgen
