#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/config/GameEnums.h"
#include "game/data/PlayerDataAsset.h"
#include "game/ui/WindowBase.h"

#include <memory>
#include <string_view>

namespace VantyrGame::Games {

/// What the out-of-lives window is opened with.
struct GameOutLivesWindowOpening {
    /// The mode whose lives ran out.
    GameType gameType = GameType::NormalGame;

    /// The array form [gameType (GameType)].
    static GameOutLivesWindowOpening FromArray(const ObjectArray& par, std::string_view window);
};

/// Shown when the last life is lost: lives for a rewarded ad, or the level again from the
/// start. Made once; main thread.
class GameOutLivesWindow : public TypedWindow<GameOutLivesWindowOpening> {
public:
    std::shared_ptr<PlayerDataAsset> playerDataAsset;
    GameType gameType = GameType::NormalGame;

    void AwakeWindow() override;
    void Open(const GameOutLivesWindowOpening& opening) override;

    /// The window of the active game scene, made on first request; none without a window manager.
    static GameOutLivesWindow* Get();

private:
    engine::NodeRef obj_GetLives;
    engine::NodeRef obj_Restart;
};

} // namespace VantyrGame::Games
