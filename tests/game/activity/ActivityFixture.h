#pragma once
#include "../ui/ShellFixture.h"
#include "engine/platform/Log.h"
#include "game/config/WCFGDataAsset.h"
#include "game/core/CoreBehaviours.h"
#include "game/play/GameWindow.h"

#include <memory>
#include <vector>

namespace activitytest {

// The shell fixture for the event windows: the play window's behaviours registered, the game
// manager's own frame updates off (each test steps what it drives), and the log muted, since the
// cases walk through logged refusals on purpose. Each test loads the tables it is about.
class ActivityFixture : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        engine::log::setStderrMuted(true);
        VantyrGame::RegisterCoreBehaviours();
        VantyrGame::Games::RegisterPlayBehaviours();
        ShellFixture::SetUp();
        manager->setEnabled(false);
    }
    void TearDown() override {
        ShellFixture::TearDown();
        engine::log::setStderrMuted(false);
    }

    /// Tables with the fixture's one level, "Stage_1", for a test to add its events to.
    static std::shared_ptr<VantyrGame::WCFGDataAsset> TablesWithOneLevel() {
        auto cfg = std::make_shared<VantyrGame::WCFGDataAsset>();
        cfg->levelCFG.levelItems.emplace_back("Stage_1", "ClickArea_Stage_1");
        return cfg;
    }

    /// Replaces the fixture's tables with `cfg` and its texts with `texts` (one language).
    void LoadTables(std::shared_ptr<VantyrGame::WCFGDataAsset> cfg,
                    VantyrGame::StringStringDictionary texts) {
        auto table = std::make_shared<std::vector<VantyrGame::LocalizationLanguage>>();
        table->emplace_back(0, 0, std::move(texts));
        manager->InitCFG(std::move(cfg), table);
    }
};

} // namespace activitytest
