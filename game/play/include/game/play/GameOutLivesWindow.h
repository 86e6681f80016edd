#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/config/GameEnums.h"
#include "game/data/PlayerDataAsset.h"
#include "game/ui/WindowBase.h"

#include <memory>

namespace VantyrGame::Games {

/// Shown when the last life is lost: lives for a rewarded ad, or the level again from the
/// start. Opening array: [GameType]. Made once; main thread.
class GameOutLivesWindow : public WindowBase {
public:
    std::shared_ptr<PlayerDataAsset> playerDataAsset;
    GameType gameType = GameType::NormalGame;

    void AwakeWindow() override;
    void OpenWindow(const ObjectArray& par = {}) override;

    /// The window of the active game scene, made on first request; none without a window manager.
    static GameOutLivesWindow* Get();

private:
    engine::NodeRef obj_GetLives;
    engine::NodeRef obj_Restart;
};

} // namespace VantyrGame::Games
