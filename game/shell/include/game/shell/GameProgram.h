#pragma once

#include <memory>
#include <string>

namespace engine {
class Application;
}
namespace OrbelSDK::Standin {
class StandinPlugin;
class SceneAdOverlay;
} // namespace OrbelSDK::Standin

namespace VantyrGame {

/// The game put onto a started application, as the executable runs it: the player's language,
/// the content pack's sprites, every behaviour and hand-over, the ad and analytics stand-in
/// with its overlay, the developer tools on the overlay, the game manager and the loading
/// scene. Owns the stand-in and its overlay; must go before the application. The executable
/// and the screen benchmarks make one each. Main thread.
class GameProgram {
public:
    /// Sets the game up on `app` (started) with the switches document `localConfig` (empty:
    /// the content server's); none after log lines when a built-in template is broken or the
    /// loading scene cannot be loaded (the run's exit code is then 3).
    static std::unique_ptr<GameProgram> install(engine::Application& app, const std::string& localConfig);

    /// Stops the asset workers, which may still be hashing or downloading.
    ~GameProgram();
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

private:
    GameProgram() = default;

    std::unique_ptr<OrbelSDK::Standin::StandinPlugin> plugin_;
    std::unique_ptr<OrbelSDK::Standin::SceneAdOverlay> adOverlay_;
};

} // namespace VantyrGame
