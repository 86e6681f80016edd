#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/time/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/core/SceneTranslation.h"

#include <cstdint>
#include <string>

namespace VantyrGame {

/// The loading scene's start-up: the logo, then the configuration assets handed to the game
/// manager, then the "Game" scene with the progress shown on a bar. Whatever fails on the way,
/// the game scene still opens. A behaviour on the loading scene's root (template "LoadingScene",
/// children "obj_Logo" with "img_Logo", and the filled bar "img_Progress"); it dies with the
/// loading scene. Needs the game manager to exist; main thread only.
class App : public engine::Behaviour {
public:
    engine::ComponentRef<engine::Image> iconImg;
    engine::ComponentRef<engine::Image> img_Progress;
    SceneTranslation::SceneHandle _sceneLoadHandle;
    /// The progress shown and the progress of the load, 0 to 1.
    float _showProcess = 0.0f;
    float _toProcess = 0.0f;
    /// The game scene's load is under way.
    bool _startProcess = false;

    /// Starts a new player (a debug control of the loading scene).
    void DelectData();
    /// The size text of downloads: "1023B", "1.50K", "1.00M", ...
    static std::string GetFileSize(std::int64_t size);

    /// The start-up chain; see the class comment. Runs as a task owned by this behaviour.
    engine::Task EnterGame();

protected:
    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void StartGameSceneLoad();
    static engine::Task ActivateGameScene(std::shared_ptr<const engine::Template> scene);

    engine::Sequence seq;
};

} // namespace VantyrGame
