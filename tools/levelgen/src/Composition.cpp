/*
 * Finds what would make a scene look wrong: items with nothing under them, cut by the picture
 * edge, merging by accident or out of scale with their distance. checkComposition tests a whole
 * scene, while faultsOf tests one item against a scene it may not be part of yet; both share the
 * same helpers. The pair rule needs its two items in drawing order, which drawnBefore gives, and
 * support is read from the backdrop through terrainAt and horizonY. The scene is not changed;
 * faults come back as a list with item indices and a readable text.
 */
#include "levelgen/Composition.h"

#include "Themes.h"

#include <algorithm>
#include <cmath>

namespace tools::levelgen {
namespace {

double overlapArea(const Box& a, const Box& b) {
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return (w > 0 && h > 0) ? w * h : 0;
}

// The empty space between two boxes (negative when they overlap).
double gapBetween(const Box& a, const Box& b) {
    // The larger of the two axis gaps counts, so boxes 10 apart sideways and 4 apart in height
    // have a gap of 10.
    return std::max(std::max(a.x - (b.x + b.w), b.x - (a.x + a.w)),
                    std::max(a.y - (b.y + b.h), b.y - (a.y + a.h)));
}

bool isSurface(Kind kind) {
    return kind == Kind::Table || kind == Kind::Shelf || kind == Kind::Stall || kind == Kind::Blanket;
}

bool isTree(Kind kind) {
    return kind == Kind::Tree || kind == Kind::Pine;
}

bool holdsABird(Kind k) {
    return k == Kind::House || k == Kind::Shop || k == Kind::Barn || k == Kind::Fence;
}

bool onLand(Terrain t) {
    return t == Terrain::Land || t == Terrain::Floor;
}

// y grows downwards, so `bottom` is the item's foot. Hidden hosts do not count, so hiding a table,
// tree or house can leave what rests on it unsupported.
bool supported(const Scene& scene, const Item& item) {
    const Box box = boxOf(item);
    const double h = scene.height;
    const double horizon = horizonY(scene);
    const auto at = [&](double x, double y) { return terrainAt(scene, x, y); };
    switch (item.support) {
    case Support::Ground:
        return onLand(at(item.x, item.bottom - 3)) && onLand(at(box.x + box.w * 0.2, item.bottom - 3)) &&
               onLand(at(box.x + box.w * 0.8, item.bottom - 3));
    case Support::Horizon:
        return std::abs(item.bottom - horizon) <= 0.04 * h;
    case Support::Water: {
        // The waterline lies 12% of the size above the foot: size 100 and bottom 500 test for
        // water at 488.
        const double line = item.bottom - 0.12 * item.size;
        return at(item.x, line) == Terrain::Water && at(box.x + box.w * 0.25, line) == Terrain::Water &&
               at(box.x + box.w * 0.75, line) == Terrain::Water;
    }
    case Support::Sky:
        return item.bottom <= horizon + 6;
    case Support::Air:
        return true;
    case Support::Wall:
        return item.bottom <= horizon + 2;
    case Support::Roof:
        return std::any_of(scene.items.begin(), scene.items.end(), [&](const Item& host) {
            if (!host.visible || !holdsABird(host.kind)) {
                return false;
            }
            const Box b = boxOf(host);
            // The foot must be in the middle 60% of the host's width and near its top: a box at
            // (100, 300), 200 by 150, accepts x from 140 to 260 and a bottom from 298 to 330.
            return item.x >= b.x + 0.2 * b.w && item.x <= b.x + 0.8 * b.w && item.bottom >= b.y - 2 &&
                   item.bottom <= b.y + 0.2 * b.h;
        });
    case Support::Seabed:
        return onLand(at(item.x, item.bottom - 3));
    case Support::Swim:
        return at(item.x, item.bottom - item.size / 2) == Terrain::Water;
    case Support::Held:
        return std::any_of(scene.items.begin(), scene.items.end(), [&](const Item& base) {
            if (!base.visible || !isSurface(base.kind)) {
                return false;
            }
            const Box b = boxOf(base);
            return item.x >= b.x && item.x <= b.x + b.w && item.bottom >= b.y - 2 &&
                   item.bottom <= b.y + 0.7 * b.h;
        });
    case Support::Branch:
        return std::any_of(scene.items.begin(), scene.items.end(), [&](const Item& tree) {
            if (!tree.visible || !isTree(tree.kind)) {
                return false;
            }
            const Box b = boxOf(tree);
            return std::abs(item.x - tree.x) <= 0.3 * b.w && item.bottom >= b.y + 0.15 * b.h &&
                   item.bottom <= b.y + 0.62 * b.h && item.size <= 0.4 * tree.size;
        });
    }
    return true;
}

bool insideEdges(const Scene& scene, const Item& item) {
    // Scenery may run out of the picture; other items need a margin of 1.
    if (item.scenery) {
        return true;
    }
    const Box b = boxOf(item);
    return b.x >= 1 && b.y >= 1 && b.x + b.w <= scene.width - 1 && b.y + b.h <= scene.height - 1;
}

// Two things drawn in this order merge unless they stand apart or the front one clearly stands
// nearer (lower in the picture) and leaves most of the back one in view.
bool accidental(const Item& back, const Item& front) {
    // The tests run from special cases to the general one and the first that applies decides, so
    // their order matters. `back` must be the item drawn first: the hidden share is measured on
    // it, and a negative depthGap means that the front item's foot is higher in the picture.
    const Box a = boxOf(back);
    const Box b = boxOf(front);
    const double area = overlapArea(a, b);
    const bool same = back.kind == front.kind;
    const double minSize = std::min(back.size, front.size);
    const double depthGap = front.bottom - back.bottom;
    if (area <= 0) {
        // Two of a kind side by side at one depth read as a pair stuck together unless a gap shows.
        return same && !back.scenery && !front.scenery && gapBetween(a, b) < 6 &&
               std::abs(depthGap) < 0.35 * minSize;
    }
    // A thing resting on its host is meant to overlap it. Only the host behind and the thing in
    // front are excused, not the reverse.
    if ((front.support == Support::Held && isSurface(back.kind)) ||
        (front.support == Support::Branch && isTree(back.kind)) ||
        (front.support == Support::Roof && holdsABird(back.kind))) {
        return false;
    }
    const double smaller = std::min(a.w * a.h, b.w * b.h);
    if (back.scenery && front.scenery && same) {
        return area > 0.12 * smaller; // fence sections and houses of one row meet
    }
    if (area <= 0.02 * smaller) {
        return false; // box corners: the shapes are rounder than their boxes
    }
    const double hidden = area / std::max(1.0, a.w * a.h);
    if (back.layer == 0 && front.layer == 0) {
        return true; // things in the sky or on the wall stand apart
    }
    if (back.layer == 0) {
        return hidden > 0.4;
    }
    if (isSurface(back.kind) && isSurface(front.kind)) {
        return true; // a table behind a table reads as stacked
    }
    // Sizes 100 and 80 need the front foot at least 28 lower for two of a kind and 16 lower for
    // different kinds.
    if (depthGap < (same ? 0.35 : 0.2) * minSize) {
        return true;
    }
    // An overlap of 40 by 100 on a back box of 100 by 100 hides 0.4: accepted for different kinds,
    // too much for two of a kind.
    return hidden > (same ? 0.3 : 0.45);
}

// Equal layer and depth give false both ways; the callers settle such ties by index.
bool drawnBefore(const Item& a, const Item& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.depth < b.depth;
}

std::string describe(const Item& item) {
    return std::string(kindInfo(item.kind).name) + " at (" + std::to_string(static_cast<int>(item.x)) + ", " +
           std::to_string(static_cast<int>(item.bottom)) + ")";
}

void itemFaults(const Scene& scene, const Item& item, size_t index, std::vector<CompositionFault>& out) {
    if (!supported(scene, item)) {
        out.push_back({FaultKind::Support, index, index, describe(item) + " has nothing to stand on"});
    }
    if (!insideEdges(scene, item)) {
        out.push_back({FaultKind::EdgeCut, index, index, describe(item) + " is cut by the picture edge"});
    }
}

} // namespace

const char* faultName(FaultKind kind) {
    switch (kind) {
    case FaultKind::Support:
        return "support";
    case FaultKind::Overlap:
        return "overlap";
    case FaultKind::EdgeCut:
        return "edge cut";
    case FaultKind::Scale:
        return "scale";
    }
    return "";
}

// `skip` is the item's index, or SIZE_MAX for one not in the scene, and the faults carry it as
// their first index. `item` may be a changed copy of the one at that index, which is left out of
// the overlap test. Scale is not tested here.
std::vector<CompositionFault> faultsOf(const Scene& scene, const Item& item, size_t skip) {
    std::vector<CompositionFault> out;
    itemFaults(scene, item, skip, out);
    for (size_t j = 0; j < scene.items.size(); ++j) {
        const Item& other = scene.items[j];
        if (j == skip || !other.visible) {
            continue;
        }
        // A new item goes after the ones of its depth; one of the scene keeps its place.
        const bool itemFirst =
            drawnBefore(item, other) || (skip != SIZE_MAX && !drawnBefore(other, item) && skip < j);
        if (itemFirst ? accidental(item, other) : accidental(other, item)) {
            out.push_back({FaultKind::Overlap, skip, j, describe(item) + " merges with " + describe(other)});
        }
    }
    return out;
}

std::vector<CompositionFault> checkComposition(const Scene& scene, bool scale) {
    std::vector<CompositionFault> out;
    const auto& items = scene.items;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].visible) {
            continue;
        }
        itemFaults(scene, items[i], i, out);
        for (size_t j = i + 1; j < items.size(); ++j) {
            if (!items[j].visible) {
                continue;
            }
            // A tie goes to i, the lower index. Overlap faults list back before front, while scale
            // faults list i before j.
            const bool iFirst = !drawnBefore(items[j], items[i]);
            const size_t back = iFirst ? i : j;
            const size_t front = iFirst ? j : i;
            if (accidental(items[back], items[front])) {
                out.push_back({FaultKind::Overlap, back, front,
                               describe(items[back]) + " merges with " + describe(items[front])});
            }
            const Item& a = items[i];
            const Item& b = items[j];
            if (scale && a.kind == b.kind && a.support == Support::Ground && b.support == Support::Ground &&
                !a.scenery && !b.scenery) {
                const Item& nearer = a.bottom > b.bottom ? a : b;
                const Item& farther = a.bottom > b.bottom ? b : a;
                // In a picture 1000 high the nearer foot must be more than 80 lower; then a size
                // of 77 against 100 is a fault and 80 is not.
                if (nearer.bottom > farther.bottom + 0.08 * scene.height &&
                    nearer.size < 0.78 * farther.size) {
                    out.push_back({FaultKind::Scale, i, j,
                                   describe(nearer) + " is smaller than the farther " + describe(farther)});
                }
            }
        }
    }
    return out;
}

} // namespace tools::levelgen
