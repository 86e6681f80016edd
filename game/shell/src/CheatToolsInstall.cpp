/*
 * Connects the cheat window to the game manager through a static factory, so a window is built
 * only once the remote switches ask for one.
 */
#include "game/shell/CheatToolsInstall.h"

#include "game/devtools/DifferenceCheater.h"
#include "game/shell/GameManager.h"

#include <memory>

namespace VantyrGame {
namespace {

// The cheat window as the game manager holds it.
class ShellCheatTools final : public CheatTools {
public:
    explicit ShellCheatTools(engine::DebugGui& gui) : cheater_(gui) {}

    void Register() override { cheater_.Register(); }
    bool isShowCheatObj() const override { return cheater_.isShowCheatObj; }

private:
    Games::Cheater::DifferenceCheater cheater_;
};

} // namespace

void InstallCheatTools(engine::DebugGui& gui) {
    // The lambda keeps a reference to gui, so gui must outlive the installed factory.
    GameManager::cheatToolsFactory = [&gui](GameManager&) { return std::make_unique<ShellCheatTools>(gui); };
}

void UninstallCheatTools() {
    GameManager::cheatToolsFactory = nullptr;
}

} // namespace VantyrGame
