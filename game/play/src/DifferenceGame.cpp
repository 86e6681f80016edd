/*
 * Runs one level as two pictures side by side in state: index 0 is the upper part, index 1 the
 * lower, and both hold a copy of the same spot layout, so a spot has the same id in each. A start
 * copies the layout into the parts and raises the spot count. Taps come up from a part through
 * callbacks, get marked on both parts, and then go out through gameInfoChange. CloseGame removes
 * the copies and undoes zoom and pan. The hint calls read the parts' found state rather than
 * keeping their own.
 */
#include "game/play/DifferenceGame.h"

#include "engine/platform/Log.h"
#include "engine/scene/BehaviourRegistry.h"
#include "engine/scene/Bind.h"
#include "engine/ui/Sprite.h"
#include "game/play/DifferencesZoomMoveHelper.h"

#include <nlohmann/json.hpp>

namespace VantyrGame::Games {

namespace {
// Looks only among the sprites loaded with the level. Null is no error here: callers then fall
// back to the key.
std::shared_ptr<engine::Sprite> LevelSprite(const engine::AssetPtr& level, const std::string& key) {
    if (level) {
        if (auto found = level->sprites.find(key); found != level->sprites.end()) {
            return found->second;
        }
    }
    return nullptr;
}

// A loaded sprite wins over the key. With neither, the image keeps what it shows.
void ShowPicture(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite,
                 const std::string& key) {
    if (image == nullptr) {
        return;
    }
    if (sprite) {
        image->setSprite(sprite);
    } else if (!key.empty()) {
        image->setSpriteKey(key);
    }
}
} // namespace

void DifferenceClickArea::deserialize(const nlohmann::json& fields) {
    // The template stores the type as a number, so the numeric values of ReNameType are part of
    // the data format.
    type = static_cast<ReNameType>(fields.value("type", 0));
    spriteGroupID = fields.value("spriteGroupID", 0);
    spriteID = fields.value("spriteID", 0);
    sp_Up = fields.value("sp_Up", std::string());
    sp_Down = fields.value("sp_Down", std::string());
    sp_Suc = fields.value("sp_Suc", std::string());
}

void DifferenceGame::awake() {
    // The slot order is fixed: the index is also the part id reported with a found spot, and it
    // selects sp_Up or sp_Down at the start.
    gameParts[0].reset(&engine::bindChild<DifferenceGamePart>(node(), "obj_UpPart"));
    gameParts[1].reset(&engine::bindChild<DifferenceGamePart>(node(), "obj_DownPart"));
    if (engine::Node* up = node().findDescendant("img_Up")) {
        img_Up.reset(up->get<engine::Image>());
    }
    if (engine::Node* down = node().findDescendant("img_Down")) {
        img_Down.reset(down->get<engine::Image>());
    }
}

bool DifferenceGame::StartGame(const engine::AssetPtr& level) {
    if (!level || !level->tmpl) {
        engine::log::error("DifferenceGame: the level load holds no template");
        return false;
    }
    const nlohmann::json& fields = level->tmpl->fields();
    // Both pictures are checked before the template is instantiated, so a refused level leaves the
    // node tree as it was. A key passes when the level holds its sprite or the sprite registry
    // resolves it.
    for (const char* field : {"sp_Up", "sp_Down"}) {
        const std::string key = fields.is_object() ? fields.value(field, std::string()) : std::string();
        if (key.empty() || (!LevelSprite(level, key) && !engine::sprites::resolve(key))) {
            engine::log::error("DifferenceGame: level " + level->key + " names the picture \"" + key +
                               "\" as " + field + ", which is not there; the level cannot be played");
            return false;
        }
    }
    engine::Node& instance = level->tmpl->instantiate(node());
    // The instance serves only as the source of copies; the overload below destroys it, so it is
    // hidden at once.
    instance.setActive(false);
    StartGame(instance, level);
    return true;
}

// Takes over `clickArea` and destroys it on both ways out. Three copies come from it: one per
// picture, plus the hidden one kept in finishGreenCircleObject.
void DifferenceGame::StartGame(engine::Node& clickArea, const engine::AssetPtr& level) {
    const DifferenceClickArea* area = clickArea.get<DifferenceClickArea>();
    if (area == nullptr) {
        engine::log::error("DifferenceGame: '" + clickArea.name() + "' is no level template");
        clickArea.destroyImmediate();
        return;
    }
    wrongTaps_.Reset();
    const auto up = LevelSprite(level, area->sp_Up);
    const auto down = LevelSprite(level, area->sp_Down);
    engine::Node& upCopy = clickArea.clone(&node());
    engine::Node& downCopy = clickArea.clone(&node());
    for (int i = 0; i < 2; ++i) {
        DifferenceGamePart* part = gameParts[i].get();
        engine::Node& copy = i == 0 ? upCopy : downCopy;
        if (part == nullptr) {
            // Without a part to adopt it, the copy would stay behind under this node.
            copy.destroyImmediate();
            continue;
        }
        // The part index is captured by value, so a tapped spot reports which picture it was
        // tapped on. A background tap passes only its position, since it is shown on both pictures
        // alike.
        part->InitDifferencePart(
            i, i == 0 ? up : down, copy, [this, i](int id) { ClickDifferentClicker(id, i); },
            [this](engine::Vec3 localPosition) { ClickBg(localPosition); });
        // InitDifferencePart ignores a null sprite and would leave the previous picture on show,
        // so the key is applied here instead.
        if (!(i == 0 ? up : down)) {
            ShowPicture(part->img_Di.get(), nullptr, i == 0 ? area->sp_Up : area->sp_Down);
        }
    }
    ShowPicture(img_Up.get(), up, area->sp_Up);
    ShowPicture(img_Down.get(), down, area->sp_Down);
    // When the level holds no sprite of its own, the sprite is read back from the upper part,
    // which has to have had its key applied in the loop above.
    finishSprite =
        up ? up : (gameParts[0] && gameParts[0]->img_Di ? gameParts[0]->img_Di->sprite() : nullptr);

    // The spots the pictures really hold: a stray child of the layout (logged by the
    // picture) must not become a difference nobody can find.
    Raise(DifferenceEvent::OnInitTargetState, DifferenceEventInfo(SpotCount()));

    // CloseGame leaves this copy alone, so the one from the previous level is removed here.
    if (engine::Node* previous = finishGreenCircleObject.get()) {
        previous->destroyImmediate();
    }
    engine::Node& finish = clickArea.clone(&node());
    finish.setActive(false);
    finishGreenCircleObject = finish;
    // Must come last: `area` points into this node and the copies are made from it.
    clickArea.destroyImmediate();
}

// Both parts are filled from the same layout, so the upper one answers for both.
int DifferenceGame::SpotCount() const {
    return gameParts[0] ? static_cast<int>(gameParts[0]->clickers.size()) : 0;
}

int DifferenceGame::GetTipsID() {
    nowTipsID = gameParts[0] ? gameParts[0]->GetTipsID() : -1;
    return nowTipsID;
}

// Gives one size per picture, or an empty list as soon as either picture lacks the spot or its
// marker, so a caller never gets just one size.
std::vector<engine::Vec2> DifferenceGame::GetMarkerSizes(int id) const {
    std::vector<engine::Vec2> sizes;
    for (const auto& part : gameParts) {
        if (!part || id < 0 || id >= static_cast<int>(part->clickers.size()) || !part->clickers[id] ||
            !part->clickers[id]->img_GreenCircle) {
            return {};
        }
        const engine::Node& marker = part->clickers[id]->img_GreenCircle->node();
        // At normal size: a picture that is zoomed in scales its markers with it.
        const engine::Vec2 scale = marker.worldScale();
        const engine::Vec2 zoom = part->node().localScale();
        // Dividing by the part's own scale removes the zoom but keeps scaling from further up. A
        // marker 80 wide in a picture zoomed to 2, with a world scale of 2, gives 80 * 2 / 2 = 80.
        sizes.push_back({marker.size().x * scale.x / zoom.x, marker.size().y * scale.y / zoom.y});
    }
    return sizes;
}

const std::array<engine::Vec3, 2>& DifferenceGame::GetTipsPos() {
    return GetTipsPos(GetTipsID());
}

// The result refers to a member that the next call overwrites; copy it to keep it. A missing part
// or an unknown id gives a zero position.
const std::array<engine::Vec3, 2>& DifferenceGame::GetTipsPos(int id) {
    nowTipsID = id;
    for (int i = 0; i < 2; ++i) {
        tipsPos[i] = gameParts[i] ? gameParts[i]->GetTipsPos(id) : engine::Vec3{};
    }
    return tipsPos;
}

void DifferenceGame::ShowTips(const std::array<engine::Vec3, 2>& positions) {
    for (int i = 0; i < 2; ++i) {
        if (gameParts[i]) {
            gameParts[i]->ShowTips(positions[i]);
        }
    }
}

void DifferenceGame::HideTips() {
    for (auto& part : gameParts) {
        if (part) {
            part->HideTips();
        }
    }
}

// Both pictures are marked before the event goes out, whichever one was tapped. The id must not be
// negative: the part's own click check and TestClick see to that.
void DifferenceGame::ClickDifferentClicker(int id, int partID) {
    std::vector<engine::Vec3> positions;
    for (auto& part : gameParts) {
        if (!part) {
            continue;
        }
        part->ShowClickRight(id);
        positions.push_back(id < static_cast<int>(part->startGreenCirclePos.size())
                                ? part->startGreenCirclePos[id]
                                : engine::Vec3{});
    }
    Raise(DifferenceEvent::OnClickDifference, DifferenceEventInfo(std::move(positions), partID, id));
}

void DifferenceGame::ClickBg(engine::Vec3 localPosition) {
    // This check comes first so that a tap that only closes the hint is still remembered. If its
    // double follows 0.2 s later and 10 units away, it is inside the 0.4 s and 60 unit limits and
    // costs nothing. One filter serves both pictures.
    if (wrongTaps_.Repeats({localPosition.x, localPosition.y})) {
        return;
    }
    // The tap that takes the hint's dimming away does only that.
    if (auto* zoom = node().get<DifferencesZoomMoveHelper>(); zoom != nullptr && zoom->isInTips) {
        zoom->HideTips();
        return;
    }
    for (auto& part : gameParts) {
        if (part) {
            part->ShowClickWrong(localPosition);
        }
    }
    Raise(DifferenceEvent::OnClickBG, {});
}

void DifferenceGame::ShowGreenCircleAnimation() {
    for (auto& part : gameParts) {
        if (part) {
            part->ShowGreenCircleAnimation();
        }
    }
}

void DifferenceGame::update(float dt) {
    // Without this the last tap would never age, and later taps near it would be ignored for the
    // rest of the level.
    wrongTaps_.Advance(dt);
}

void DifferenceGame::CloseGame() {
    for (auto& part : gameParts) {
        if (!part) {
            continue;
        }
        part->ClearClickArea();
        // Zoom and pan sit on the part nodes, which outlive the level, so they would carry over
        // into the next one.
        part->node().setLocalScale({1.0f, 1.0f});
        part->node().setAnchoredPosition({0.0f, 0.0f});
    }
}

// Finds the first open spot as if it had been tapped on the lower picture, entering after the
// gesture and pointer handling.
void DifferenceGame::TestClick() {
    const int id = gameParts[1] ? gameParts[1]->GetTipsID() : -1;
    if (id >= 0) {
        ClickDifferentClicker(id, 1);
    }
}

void DifferenceGame::Raise(DifferenceEvent event, const DifferenceEventInfo& infos) {
    if (gameInfoChange) {
        gameInfoChange(event, infos);
    }
}

void RegisterLevelBehaviours() {
    using engine::BehaviourRegistry;
    BehaviourRegistry::add<DifferenceClickArea>("DifferenceClickArea");
    BehaviourRegistry::add<DifferentClicker>("DifferentClicker");
    BehaviourRegistry::add<DifferenceGamePart>("DifferenceGamePart");
    BehaviourRegistry::add<DifferenceGame>("DifferenceGame");
}

} // namespace VantyrGame::Games
