#pragma once

#include "engine/assets/AssetSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"
#include "game/content/LoadResourceWindow.h"
#include "game/play/DifferenceGamePart.h"
#include "game/play/WrongTapFilter.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VantyrGame::Games {

/// The events the level object raises to its owner (the first argument of every event).
enum class DifferenceEvent { OnClickDifference = 0, OnClickBG = 1, OnInitTargetState = 2 };

/// What an event of the level object carries, by name in the order of the event's elements:
/// OnInitTargetState [targetScore]; OnClickDifference [positions, partID, id]; OnClickBG nothing.
struct DifferenceEventInfo {
    /// OnInitTargetState: the number of spots of the level just built.
    int targetScore = 0;
    /// OnClickDifference: the found spot's world position on each picture (upper, lower).
    std::vector<engine::Vec3> positions;
    /// OnClickDifference: the picture tapped (0 upper, 1 lower).
    int partID = -1;
    /// OnClickDifference: the found spot's id.
    int id = -1;

    /// OnClickBG's: nothing.
    DifferenceEventInfo() = default;
    /// OnInitTargetState's.
    DifferenceEventInfo(int spots) : targetScore(spots) {}
    /// OnClickDifference's.
    DifferenceEventInfo(std::vector<engine::Vec3> spotPositions, int part, int spot)
        : positions(std::move(spotPositions)), partID(part), id(spot) {}
};

/// How the level template was named when it was made; the game does not read it.
enum class ReNameType { Level = 0, Stage = 1 };

/// The top node behaviour of a level template: the two picture keys and the spot layout
/// (the node it sits on). The fields the game does not read are kept as written.
class DifferenceClickArea : public engine::Behaviour {
public:
    ReNameType type = ReNameType::Level;
    int spriteGroupID = 0;
    int spriteID = 0;
    std::string sp_Up;
    std::string sp_Down;
    std::string sp_Suc;

    void deserialize(const nlohmann::json& fields) override;
};

/// The two-picture level of the play window: builds a level from a loaded template, keeps
/// both pictures' finds in step and raises the events to its owner. Lives as long as the play
/// window; main thread.
///
/// Template: descendants "obj_UpPart" and "obj_DownPart" (each a DifferenceGamePart) and
/// optional "img_Up"/"img_Down" images that also show the pictures.
class DifferenceGame : public engine::Behaviour, public LevelTemplateReceiver {
public:
    using GameInfoChange = std::function<void(DifferenceEvent, const DifferenceEventInfo&)>;

    std::array<engine::ComponentRef<DifferenceGamePart>, 2> gameParts;
    GameInfoChange gameInfoChange;
    std::shared_ptr<engine::Sprite> finishSprite;
    engine::NodeRef finishGreenCircleObject;
    engine::ComponentRef<engine::Image> img_Up;
    engine::ComponentRef<engine::Image> img_Down;
    std::array<engine::Vec3, 2> tipsPos{};
    int nowTipsID = -1;

    void InitDifferenceGame(GameInfoChange onGameInfoChange) { gameInfoChange = std::move(onGameInfoChange); }
    /// Builds the level from its own copy of the loaded template (the load may be released after);
    /// false, building nothing, when the load holds no level template or the pictures its
    /// fields name resolve neither from the load nor from the cache or the built-in store.
    bool StartGame(const engine::AssetPtr& level) override;
    /// Builds the level from a live instance of a level template, which it destroys.
    void StartGame(engine::Node& clickArea, const engine::AssetPtr& level = nullptr);
    const std::shared_ptr<engine::Sprite>& GetFinishSprite() const { return finishSprite; }
    engine::Node* GetFinishObject() const { return finishGreenCircleObject.get(); }
    int GetTipsID();
    const std::array<engine::Vec3, 2>& GetTipsPos();
    const std::array<engine::Vec3, 2>& GetTipsPos(int id);
    void ShowTips(const std::array<engine::Vec3, 2>& positions);
    void ShowTips() { ShowTips(tipsPos); }
    void HideTips();
    /// Records spot `id` as found on both pictures and raises OnClickDifference.
    void ClickDifferentClicker(int id, int partID);
    /// A wrong tap: shows a red mark at the same local position on both pictures and raises
    /// OnClickBG; the second tap of a double tap does nothing, and a tap while the hint's dimming
    /// shows only takes the dimming away.
    void ClickBg(engine::Vec3 localPosition);
    void ShowGreenCircleAnimation();
    /// Removes both pictures' layout copies and puts the pictures back at normal size.
    void CloseGame();
    /// Developer shortcut: the lowest unfound spot as if tapped on the lower picture.
    void TestClick();
    /// The world size of spot `id`'s marker on each picture (empty for an unknown spot).
    std::vector<engine::Vec2> GetMarkerSizes(int id) const;
    /// The number of spots of the current level (0 before the first level).
    int SpotCount() const;

protected:
    void awake() override;
    void update(float dt) override;

private:
    void Raise(DifferenceEvent event, const DifferenceEventInfo& infos);

    WrongTapFilter wrongTaps_;
};

/// Registers the level object's behaviours for templates.
void RegisterLevelBehaviours();

} // namespace VantyrGame::Games
