#include "game/shell/CheatToolsInstall.h"

#include "game/devtools/DifferenceCheater.h"
#include "game/shell/GameManager.h"
#include "game/shell/ShellDeveloperHooks.h"

#include <memory>

namespace VantyrGame {
namespace {

// The cheat window as the game manager holds it, with the developer hooks over that manager.
class ShellCheatTools final : public CheatTools {
public:
    ShellCheatTools(engine::DebugGui& gui, GameManager& manager) : hooks_(manager), cheater_(gui, hooks_) {}

    void Register() override { cheater_.Register(); }
    bool isShowCheatObj() const override { return cheater_.isShowCheatObj; }

private:
    ShellDeveloperHooks hooks_;
    Games::Cheater::DifferenceCheater cheater_;
};

} // namespace

void InstallCheatTools(engine::DebugGui& gui) {
    GameManager::cheatToolsFactory = [&gui](GameManager& manager) {
        return std::make_unique<ShellCheatTools>(gui, manager);
    };
}

void UninstallCheatTools() {
    GameManager::cheatToolsFactory = nullptr;
}

} // namespace VantyrGame
