#include "levelgen/TutorialLevel.h"

#include "levelgen/Render.h"

#include <nlohmann/json.hpp>

namespace tools::levelgen {

namespace {

constexpr Color rgb(unsigned value) {
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

Item place(Kind kind, int layer, double x, double bottom, double size, Color main, Color accent) {
    Item item;
    item.kind = kind;
    item.layer = layer;
    item.x = x;
    item.bottom = bottom;
    item.size = size;
    item.depth = bottom;
    item.main = main;
    item.accent = accent;
    item.mirrored = false;
    item.detail = true;
    return item;
}

// Where each planned difference is in the item list, top to bottom as the spots are numbered.
enum Planned : size_t { kCloud, kBird, kHouse, kBush, kFlower };

} // namespace

TutorialScenes tutorialScenes() {
    Scene upper;
    upper.theme = Theme::Garden;
    upper.backdrop = 0;
    // A fixed seed keeps the grass and hills of the backdrop the same on every build.
    upper.backdropSeed = 0x7E57A11ull;
    // Few, large things with room between them, so the eye finds the five changes at once.
    upper.items = {
        place(Kind::Cloud, 0, 210, 150, 100, rgb(0xFFFFFF), rgb(0xE4F1FB)),
        place(Kind::Bird, 0, 520, 262, 34, rgb(0x2F7FE8), rgb(0xFFB020)),
        place(Kind::House, 1, 290, 430, 190, rgb(0xE8413F), rgb(0xFFF1D6)),
        place(Kind::Bush, 1, 600, 620, 96, rgb(0x3F9A3A), rgb(0x2E7A2B)),
        place(Kind::Flower, 1, 170, 716, 150, rgb(0xFFD633), rgb(0xFF9520)),
        place(Kind::Sun, 0, 880, 190, 120, rgb(0xFFD633), rgb(0xFFB020)),
        place(Kind::Cloud, 0, 650, 120, 70, rgb(0xFFFFFF), rgb(0xE4F1FB)),
        place(Kind::Fence, 1, 560, 470, 64, rgb(0xF3E2C4), rgb(0xC9A77A)),
        place(Kind::Fence, 1, 680, 470, 64, rgb(0xF3E2C4), rgb(0xC9A77A)),
        place(Kind::Tree, 1, 880, 560, 230, rgb(0x58BE4C), rgb(0x8A5A2E)),
        place(Kind::Mushroom, 1, 420, 705, 58, rgb(0xE8413F), rgb(0xFAFAFA)),
        place(Kind::Flower, 1, 780, 712, 84, rgb(0xFF7FB8), rgb(0xFFD633)),
    };
    TutorialScenes scenes{upper, upper};
    std::vector<Item>& lower = scenes.lower.items;
    lower[kCloud].visible = false;
    lower[kBird].visible = false;
    // Red walls to blue ones and yellow petals to violet ones read as changes in every colour vision.
    lower[kHouse].main = rgb(0x2F7FE8);
    lower[kBush].visible = false;
    lower[kFlower].main = rgb(0x8A4FD6);
    // Farther things are drawn first, as in every drawn level.
    for (Scene* scene : {&scenes.upper, &scenes.lower}) {
        std::stable_sort(scene->items.begin(), scene->items.end(), [](const Item& a, const Item& b) {
            return a.layer != b.layer ? a.layer < b.layer : a.depth < b.depth;
        });
    }
    return scenes;
}

GeneratedLevel tutorialLevel(const detector::Settings& settings) {
    GeneratedLevel level;
    level.attempts = 1;
    TutorialScenes scenes = tutorialScenes();
    level.files = detector::buildLevel(kTutorialKey, render(scenes.upper), render(scenes.lower), settings);
    if (level.files.ok() && level.files.spots.size() != 5) {
        level.files.error = std::string(kTutorialKey) + ": the detector sees " +
                            std::to_string(level.files.spots.size()) + " differences, not the 5 planned";
    }
    level.upper = std::move(scenes.upper);
    level.lower = std::move(scenes.lower);
    return level;
}

std::string builtinTutorialTemplate(const GeneratedLevel& level, const std::string& upSprite,
                                    const std::string& downSprite) {
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(level.files.templateJson);
    nlohmann::ordered_json& fields = document["fields"];
    fields["sp_Up"] = upSprite;
    fields["sp_Down"] = downSprite;
    fields["sp_Suc"] = upSprite;
    return document.dump(1) + "\n";
}

} // namespace tools::levelgen
