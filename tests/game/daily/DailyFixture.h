#pragma once

#include "../ui/ShellFixture.h"

#include "engine/tween/Tweens.h"
#include "game/config/WCFGDataAsset.h"
#include "game/core/TimeHelper.h"
#include "game/core/UIListener.h"
#include "game/daily/DailyUIPage.h"
#include "game/data/DailyLevelRecords.h"
#include "game/ui/MainWindow.h"

#include <memory>
#include <string>

namespace dailytest {

// The game scene with a daily table of every month from June 2022 to December 2024 and texts
// that name their ids (months and weekdays by name, formats with their placeholders), local
// "now" at 10:00 on 15 March 2024, and the main window made, so its Daily tab is set up.
class DailyFixture : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // No start-up of the game manager (its remote configuration request runs on a worker
        // thread that would outlive the test).
        manager->setEnabled(false);
        SetLocalNow("2024-03-15T10:00:00");
        InstallDailyTables();
        main = ui->GetMainWindow();
        ASSERT_NE(main, nullptr);
        page = dynamic_cast<VantyrGame::DailyUIPage*>(main->dailyUIPage);
        ASSERT_NE(page, nullptr);
        levels = manager->GetDataManager().GetSaveDataAsset<VantyrGame::GameDataAsset>();
    }

    static void SetLocalNow(const char* text) {
        const auto at = *VantyrGame::TimeHelper::ParseLocalDateTime(text);
        VantyrGame::TimeHelper::SetNowSource([at] { return at; });
    }

    void InstallDailyTables() {
        auto cfg = std::make_shared<VantyrGame::WCFGDataAsset>();
        cfg->levelCFG.levelItems.emplace_back("Stage_1", "ClickArea_Stage_1");
        for (int n = 2022 * 12 + 5; n <= 2024 * 12 + 11; ++n) {
            VantyrGame::DailyChallangeData month(n / 12, n % 12 + 1, "trophy");
            for (int d = 1; d <= VantyrGame::TimeHelper::GetDaysInMonth(month.year, month.mouth); ++d) {
                VantyrGame::DailyChallangeDayCFGInfo day;
                day.day = d;
                day.card1ID = day.card2ID = day.card3ID = "ClickArea_Pool_1";
                month.dailyChallangeDayInfo.push_back(day);
            }
            cfg->dailyChallangeCFG.dailyChallangeDatas.push_back(month);
        }
        VantyrGame::StringStringDictionary texts{
            {"2", "Daily"},         {"49", "Day done"},  {"50", "Well done"},
            {"51", "{0} {1} done"}, {"52", "Collect"},   {"55", "All of {0} {1}"},
            {"100", "Start"},       {"1023", "{0}/{1}"}, {"1002", "Level {0}"}};
        shelltest::AddTimeAndDateTexts(texts);
        const char* weekdays[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
        for (int d = 0; d < 7; ++d) {
            texts[std::to_string(42 + d)] = weekdays[d];
        }
        auto table = std::make_shared<std::vector<VantyrGame::LocalizationLanguage>>();
        table->emplace_back(0, 0, texts);
        manager->InitCFG(cfg, table);
    }

    void RunFor(float seconds) {
        constexpr float frame = 1.0f / 60.0f;
        for (float t = 0.0f; t + 1e-4f < seconds; t += frame) {
            scene.update(frame);
            engine::Tweens::update(frame, frame);
            scene.endFrame();
        }
    }

    // Finishes (all three turns) or starts (`turns` won) a day of the save.
    void SetTurns(const std::string& levelID, int turns) {
        levels->GetDailyLevelData(levelID)->finishCount = turns;
    }

    static void Tap(engine::Node& node) {
        node.get<VantyrGame::UIListener>()->pointerClick(engine::PointerEvent{});
    }

    VantyrGame::DailyUIDayItem& CellOfDay(int day) const { return *page->Middle()->CellOfDay(day); }

    VantyrGame::MainWindow* main = nullptr;
    VantyrGame::DailyUIPage* page = nullptr;
    std::shared_ptr<VantyrGame::GameDataAsset> levels;
};

} // namespace dailytest
