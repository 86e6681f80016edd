#include "levelgen/Generator.h"

#include "Themes.h"
#include "levelgen/Random.h"
#include "levelgen/Render.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tools::levelgen {
namespace {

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

double colorDistance(const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

Color otherColor(Theme theme, const Color& current, Random& random) {
    const auto& palette = paletteOf(theme);
    for (int tries = 0; tries < 32; ++tries) {
        const Color c = palette[static_cast<size_t>(random.below(static_cast<int>(palette.size())))];
        if (colorDistance(c, current) > 0.5) {
            return c;
        }
    }
    return {1 - current.r, 1 - current.g, 1 - current.b};
}

const Placement& pickPlacement(const std::vector<Placement>& placements, const std::vector<bool>& used,
                               Random& random) {
    double total = 0;
    for (size_t i = 0; i < placements.size(); ++i) {
        total += used[i] ? 0 : placements[i].weight;
    }
    double roll = random.range(0, total);
    for (size_t i = 0; i < placements.size(); ++i) {
        if (used[i]) {
            continue;
        }
        roll -= placements[i].weight;
        if (roll <= 0) {
            return placements[i];
        }
    }
    return placements.front();
}

Item makeItem(const Scene& scene, const Placement& placement, double sizeScale, Random& random) {
    Item item;
    item.kind = placement.kind;
    item.layer = placement.layer;
    const double t = random.unit();
    item.bottom = scene.height * (placement.top + (placement.bottom - placement.top) * t);
    const double depth = placement.layer == 1 ? 0.8 + 0.2 * t : 1.0;
    item.size = random.range(placement.minSize, placement.maxSize) * sizeScale * depth;
    const double halfWidth = kindInfo(item.kind).aspect * item.size / 2;
    item.x = random.range(halfWidth + 4, std::max(halfWidth + 5, scene.width - halfWidth - 4));
    item.bottom =
        std::clamp(item.bottom, item.size + 2, static_cast<double>(scene.height) + item.size * 0.05);
    item.main = naturalColor(scene.theme, item.kind, random);
    item.accent = otherColor(scene.theme, item.main, random);
    item.mirrored = random.chance(0.5);
    item.detail = random.chance(0.75);
    return item;
}

void sortForDrawing(std::vector<Item>& items) {
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.bottom < b.bottom;
    });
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
    }
    return 1;
}

bool applies(EditKind kind, const Item& item) {
    const KindInfo& info = kindInfo(item.kind);
    switch (kind) {
    case EditKind::Recolour:
        return info.recolourable;
    case EditKind::Mirror:
        return info.mirrorable;
    case EditKind::Detail:
        return item.size >= 60;
    default:
        return true;
    }
}

EditKind pickEdit(double difficulty, Random& random) {
    constexpr EditKind kinds[] = {EditKind::Remove, EditKind::Add,    EditKind::Recolour, EditKind::Move,
                                  EditKind::Resize, EditKind::Mirror, EditKind::Detail};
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
    return EditKind::Remove;
}

bool insidePicture(const Box& box, const Scene& scene) {
    return box.x >= 2 && box.y >= 2 && box.x + box.w <= scene.width - 2 && box.y + box.h <= scene.height - 2;
}

// How much of the item is hidden by the items drawn after it.
double hiddenShare(const std::vector<Item>& items, size_t index) {
    const Box box = boxOf(items[index]);
    double hidden = 0;
    for (size_t j = index + 1; j < items.size(); ++j) {
        if (items[j].visible) {
            hidden += overlapArea(box, boxOf(items[j]));
        }
    }
    return hidden / std::max(1.0, box.w * box.h);
}

struct Planner {
    const LevelRecipe& recipe;
    Scene& lower;
    Random& random;
    std::vector<Box> reaches;
    std::vector<Item> added; // kept apart until the end so that item indices stay valid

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
        case EditKind::Recolour:
            changed.main = otherColor(lower.theme, item.main, random);
            break;
        case EditKind::Mirror:
            changed.mirrored = !item.mirrored;
            break;
        case EditKind::Detail:
            changed.detail = !item.detail;
            break;
        case EditKind::Move: {
            const double shift = before.w * random.range(0.45 - 0.1 * d, 0.7 - 0.15 * d);
            changed.x += random.chance(0.5) ? shift : -shift;
            break;
        }
        case EditKind::Resize: {
            const double grow = random.range(1.3 - 0.08 * d, 1.4 - 0.1 * d);
            changed.size *= random.chance(0.5) ? grow : 1 / grow;
            break;
        }
        case EditKind::Add:
            return std::nullopt;
        }
        const Box after = boxOf(changed);
        const Box region = unite(before, after);
        if (!insidePicture(after, lower) || !clear(region)) {
            return std::nullopt;
        }
        item = changed;
        return region;
    }

    std::optional<Box> add(double sizeScale) {
        const auto& placements = placementsOf(lower.theme);
        std::vector<bool> used(placements.size(), false);
        for (size_t i = 0; i < placements.size(); ++i) {
            used[i] = placements[i].single;
        }
        for (int tries = 0; tries < 12; ++tries) {
            Item item = makeItem(lower, pickPlacement(placements, used, random), sizeScale, random);
            item.size = std::max(item.size, 40.0);
            const Box box = boxOf(item);
            if (!insidePicture(box, lower) || !clear(box)) {
                continue;
            }
            added.push_back(item);
            return box;
        }
        return std::nullopt;
    }
};

std::uint64_t attemptSeed(std::uint64_t seed, int attempt) {
    Random mixer(seed * 0x100000001B3ull + static_cast<std::uint64_t>(attempt));
    return mixer.next();
}

} // namespace

Scene composeScene(const LevelRecipe& recipe, std::uint64_t seed) {
    Random random(seed);
    Scene scene;
    scene.theme = recipe.theme;
    scene.backdropSeed = random.next();
    const auto& placements = placementsOf(recipe.theme);
    std::vector<bool> used(placements.size(), false);
    const int count = static_cast<int>(std::lround(18 + 30 * recipe.difficulty)) + random.below(5);
    const double sizeScale = 1.1 - 0.4 * recipe.difficulty;
    for (int i = 0; i < count; ++i) {
        const Placement& placement = pickPlacement(placements, used, random);
        // Of a few candidate places, take the one that hides the least of what is already there.
        std::optional<Item> best;
        double bestOverlap = 0;
        for (int tries = 0; tries < 6; ++tries) {
            Item candidate = makeItem(scene, placement, sizeScale, random);
            double overlap = 0;
            const Box box = boxOf(candidate);
            for (const Item& other : scene.items) {
                overlap += overlapArea(box, boxOf(other));
            }
            overlap /= std::max(1.0, box.w * box.h);
            if (!best || overlap < bestOverlap) {
                best = candidate;
                bestOverlap = overlap;
            }
        }
        if (placement.single) {
            used[static_cast<size_t>(&placement - placements.data())] = true;
        }
        scene.items.push_back(*best);
    }
    sortForDrawing(scene.items);
    return scene;
}

GeneratedLevel generateLevel(const LevelRecipe& recipe, const detector::Settings& settings) {
    GeneratedLevel level;
    constexpr int kAttempts = 60;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        level.attempts = attempt + 1;
        const std::uint64_t seed = attemptSeed(recipe.seed, attempt);
        Scene upper = composeScene(recipe, seed);
        Scene lower = upper;
        Random random(seed ^ 0xD1FFE2E7C0FFEEull);
        Planner planner{recipe, lower, random, {}, {}};

        std::vector<size_t> order(upper.items.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        for (size_t i = order.size(); i > 1; --i) {
            std::swap(order[i - 1], order[static_cast<size_t>(random.below(static_cast<int>(i)))]);
        }
        const double sizeScale = 1.1 - 0.4 * recipe.difficulty;
        size_t next = 0;
        int guard = 0;
        while (static_cast<int>(planner.reaches.size()) < recipe.differences && guard++ < 400) {
            const EditKind kind = pickEdit(recipe.difficulty, random);
            std::optional<Box> changed;
            if (kind == EditKind::Add) {
                changed = planner.add(sizeScale);
            } else {
                while (next < order.size() && !changed) {
                    const size_t index = order[next];
                    const Item& item = lower.items[index];
                    const bool candidate = item.visible && item.size >= 34 && applies(kind, item) &&
                                           hiddenShare(lower.items, index) < 0.3;
                    if (!candidate) {
                        ++next;
                        continue;
                    }
                    changed = planner.edit(index, kind);
                    ++next;
                }
                if (next >= order.size()) {
                    next = 0;
                }
            }
            if (changed) {
                planner.reaches.push_back(reach(*changed));
            }
        }
        if (static_cast<int>(planner.reaches.size()) != recipe.differences) {
            continue;
        }
        lower.items.insert(lower.items.end(), planner.added.begin(), planner.added.end());
        sortForDrawing(lower.items);
        detector::LevelFiles files = detector::buildLevel(recipe.key, render(upper), render(lower), settings);
        // A drawn level is strict: every change, however faint, is inside a spot.
        if (!files.ok() || static_cast<int>(files.spots.size()) != recipe.differences ||
            files.faintOnlyPixels > 0) {
            continue;
        }
        level.files = std::move(files);
        level.upper = std::move(upper);
        level.lower = std::move(lower);
        return level;
    }
    level.files.error = recipe.key + ": no fair level after " + std::to_string(kAttempts) + " attempts";
    return level;
}

GeneratedLevel authoredLevel(const LevelRecipe& recipe, const detector::Settings& settings) {
    GeneratedLevel level;
    level.attempts = 1;
    const detector::ImageLoad up = detector::loadImage(recipe.upPicture);
    const detector::ImageLoad down = detector::loadImage(recipe.downPicture);
    if (!up.ok() || !down.ok()) {
        level.files.error = recipe.key + ": " + (up.ok() ? down.error : up.error);
        return level;
    }
    level.files = detector::buildLevel(recipe.key, up.image, down.image, settings);
    return level;
}

} // namespace tools::levelgen
