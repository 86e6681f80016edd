#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/data/GameLevel.h"
#include "game/data/PlayerDataAsset.h"
#include "game/play/DelayedCalls.h"
#include "game/ui/WindowBase.h"

#include <memory>
#include <string_view>

namespace VantyrGame::Games {

/// What the win window is opened with.
struct GameSettleWindowOpening {
    /// The level just won (a main level's record has already moved on to the next level).
    std::shared_ptr<GameLevel> level;
    /// The level's upper picture; none shows no picture.
    std::shared_ptr<engine::Sprite> finishPicture;
    /// The hidden spot-layout copy, taken over by the window and destroyed on closing.
    engine::NodeRef spotLayoutCopy;
    /// Seconds spent on the level.
    float playSeconds = 0.0f;

    /// The array form [level (shared_ptr<GameLevel>), finishPicture (shared_ptr<Sprite>),
    /// spotLayoutCopy (NodeRef), playSeconds]; the play time comes as float seconds from a main
    /// level and as whole std::int64_t seconds from the tutorial.
    static GameSettleWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// The win window of the main run and the tutorial: the finished picture with every difference
/// marked, the gift progress bar, and the next-level and home buttons. Made once; main thread.
class GameSettleWindow : public TypedWindow<GameSettleWindowOpening> {
public:
    static constexpr float kBarSeconds = 0.5f;

    std::shared_ptr<PlayerDataAsset> playerDataAsset;

    void AwakeWindow() override;
    void Open(const GameSettleWindowOpening& opening) override;
    void CloseWindow() override;

    /// The window of the active game scene, made on first request; none without a window manager.
    static GameSettleWindow* Get();

protected:
    void update(float dt) override;

private:
    void ShowButtons(bool tutorial);

    engine::NodeRef obj_NewGame;
    engine::NodeRef obj_Home;
    engine::NodeRef btn_NewGuideContinue;
    engine::NodeRef btn_NewGuideReStart;
    engine::ComponentRef<engine::Text> txt_Title;
    engine::ComponentRef<engine::Image> img_Finish;
    engine::NodeRef obj_Reward;
    engine::ComponentRef<engine::Text> txt_Reward;
    engine::ComponentRef<engine::Text> txt_Complete;
    engine::NodeRef img_Box;
    engine::NodeRef img_BoxOpen;
    engine::ComponentRef<engine::Image> img_Progress;
    engine::ComponentRef<engine::Text> txt_Progress;
    engine::NodeRef finishObject_;

    DelayedCalls calls_;
    float barFrom_ = 0.0f;
    float barTo_ = 0.0f;
    float barTime_ = -1.0f;
    /// The panel's authored height, read at the first opening.
    float panelHeight_ = 0.0f;
};

} // namespace VantyrGame::Games
