#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataAsset.h"
#include "game/play/DelayedCalls.h"
#include "game/ui/WindowBase.h"

#include <memory>

namespace VantyrGame::Games {

/// The win window of the main run and the tutorial: the finished picture with every difference
/// marked, the gift progress bar, and the next-level and home buttons. Opening array:
/// [level record (shared_ptr<GameLevel>), upper picture (shared_ptr<Sprite>), spot-layout copy
/// (NodeRef, taken over and destroyed on closing), play time]. Made once; main thread.
class GameSettleWindow : public WindowBase {
public:
    static constexpr float kBarSeconds = 0.5f;

    std::shared_ptr<PlayerDataAsset> playerDataAsset;

    void AwakeWindow() override;
    void OpenWindow(const ObjectArray& par = {}) override;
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
};

} // namespace VantyrGame::Games
