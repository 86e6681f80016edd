/*
 * Connects the cheat window to the game manager through a factory stored in
 * `GameManager::cheatToolsFactory`. Each manager handed to the factory gets an adapter of its own,
 * which owns a window and forwards the host calls to that manager. Ending the app is the
 * exception: it goes to the injected `quit` callback.
 */
#include "game/devtools/CheatToolsInstall.h"

#include "game/core/GameManager.h"
#include "game/devtools/DifferenceCheater.h"

#include <memory>
#include <utility>

namespace VantyrGame::Games::Cheater {
namespace {

// The cheat window as the game manager holds it, serving the window from the manager.
class GameManagerCheatTools : public CheatTools, private CheatHost {
public:
    GameManagerCheatTools(GameManager& manager, engine::DebugGui& gui, std::function<void()> quit)
        : manager_(manager), quit_(std::move(quit)), cheater_(gui, *this) {}

    void Register() override { cheater_.Register(); }
    // Reads the window's flag at each call, so a press of its switch shows at the next query.
    bool isShowCheatObj() const override { return cheater_.isShowCheatObj; }

private:
    std::shared_ptr<GameDataAsset> Levels() override {
        // Looked up at each call instead of being kept, so the window works on the records the
        // data manager holds at that moment.
        return manager_.GetDataManager().GetSaveDataAsset<GameDataAsset>();
    }
    std::shared_ptr<ActivityDataAsset> Activities() override {
        return manager_.GetDataManager().GetSaveDataAsset<ActivityDataAsset>();
    }
    const LevelCFGDataAsset* LevelTable() override { return manager_.GetCFG<LevelCFGDataAsset>(); }
    const DailyChallangeCFGDataAsset* DailyTable() override {
        return manager_.GetCFG<DailyChallangeCFGDataAsset>();
    }
    const ActivityCFGDataAsset* ActivityTable() override { return manager_.GetCFG<ActivityCFGDataAsset>(); }
    SDKManager* Ads() override { return &manager_.GetSDKManager(); }
    void OpenNormalGame() override { manager_.OpenNormalGame(); }
    void SetDebugLogCanvansState(bool isShow) override { manager_.SetDebugLogCanvansState(isShow); }
    void DeleteAll() override { manager_.GetDataManager().DeleteAll(); }
    void Quit() override {
        if (quit_) {
            quit_();
        }
    }
    void ClickReward() override { manager_.Z_ClickReward(); }
    void ClickInteratial() override { manager_.Z_ClickInteratial(); }
    void ShowBanner() override { manager_.Z_ShowBanner(); }
    void HideBanner() override { manager_.Z_HideBanner(); }

    // Borrowed: the manager has to outlive these tools.
    GameManager& manager_;
    std::function<void()> quit_;
    // Declared last, so it is destroyed first and takes its overlay panel away while `manager_`
    // and `quit_` still exist.
    DifferenceCheater cheater_;
};

} // namespace

void InstallCheatTools(engine::DebugGui& gui, std::function<void()> quit) {
    // The overlay is captured by reference, `quit` by value; every adapter gets a copy, so the
    // factory can serve several managers. A second install replaces the first.
    GameManager::cheatToolsFactory = [&gui, quit = std::move(quit)](GameManager& manager) {
        return std::make_unique<GameManagerCheatTools>(manager, gui, quit);
    };
}

// Tools already made keep their window and their own copy of `quit`.
void UninstallCheatTools() {
    GameManager::cheatToolsFactory = nullptr;
}

} // namespace VantyrGame::Games::Cheater
