/*
 * Runs the cheat window against a fake game on an offscreen renderer, and checks the window's
 * state, its drawn labels and the calls that reach the game. A test gives input by label, pointer
 * or typed text, draws frames so that the overlay can take it in, and then looks at the result.
 * One FakeGame serves as the record service, the navigation service and the developer hooks, so
 * what the tools do ends up in a single ordered list. Panels and Tools entries are covered by
 * tables of cases. Clearing data, typed entries, a failing entry and dragging have tests of their
 * own.
 */
#include "game/devtools/DifferenceCheater.h"
#include "CaseNames.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "game/config/ActivityCFG.h"
#include "game/config/DailyChallangeCFG.h"
#include "game/config/LevelCFG.h"
#include "game/data/DataManager.h"
#include "game/devtools/CheatProgress.h"
#include "game/devtools/DeveloperHooks.h"
#include "game/ui/NavigationService.h"
#include "game/ui/RecordService.h"
#include "game/ui/ServiceSet.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace VantyrGame;
using namespace VantyrGame::Games::Cheater;

// The running game as the cheat window sees it: a data manager with a new player's records, a
// level table of Stage_1..Stage_20, a daily table from January 2026, and every call the tools
// make written down in order (the ad pass switches too).
class FakeGame : public NullRecordService, public NullNavigationService, public DeveloperHooks {
public:
    FakeGame() {
        // The rows share one layout name, as these tests tell levels apart by ID alone. The daily
        // row starts at 2026, which is where the year in the month test's "202602" comes from.
        for (int i = 1; i <= 20; ++i) {
            levelTable.levelItems.emplace_back("Stage_" + std::to_string(i), "ClickArea");
        }
        dailyTable.dailyChallangeDatas.emplace_back(2026, 1, "trophy");
    }

    DataManager* Data() override { return &data; }
    const LevelCFGDataAsset* LevelTable() override { return &levelTable; }
    const DailyChallangeCFGDataAsset* DailyTable() override { return &dailyTable; }
    const ActivityCFGDataAsset* ActivityTable() override { return &activityTable; }
    // Writes down the level that the records hold at the moment of the call. "OpenNormalGame
    // Stage_12" therefore also proves that the level was stored before the game was told to open
    // it.
    void OpenNormalGame() override {
        calls.push_back("OpenNormalGame " + Levels()->normalGameLevel->levelID);
    }
    void SetPassInterstitialAds(bool pass) override {
        calls.push_back(std::string("PassInterstitials ") + On(pass));
    }
    void SetPassRewardAds(bool pass) override { calls.push_back(std::string("PassRewarded ") + On(pass)); }
    void ShowLogConsole(bool show) override { calls.push_back(std::string("ShowLogConsole ") + On(show)); }
    // The level is read while the call runs, not afterwards. That is what tells a clear that comes
    // before the quit from one that comes after it.
    void Quit() override {
        calls.push_back("Quit Stage_1=" + std::string(On(Levels()->normalGameLevel->levelID == "Stage_1")));
    }
    void TestRewardAd() override { calls.push_back("TestRewardAd"); }
    void TestInterstitialAd() override { calls.push_back("TestInterstitialAd"); }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }

    // Asks the data manager on each call and keeps no pointer, so the caller gets the records as
    // they stand then, also after a clear.
    std::shared_ptr<GameDataAsset> Levels() { return data.GetSaveDataAsset<GameDataAsset>(); }
    static const char* On(bool value) { return value ? "true" : "false"; }

    DataManager data;
    LevelCFGDataAsset levelTable;
    DailyChallangeCFGDataAsset dailyTable;
    ActivityCFGDataAsset activityTable;
    std::vector<std::string> calls;
};

// A registered cheat window on an offscreen overlay with the game's fonts.
class CheaterTest : public ::testing::Test {
protected:
    // The steps build on each other: the overlay needs the renderer's SDL side and fonts, and the
    // window needs the overlay. If no renderer opens, the assertion leaves SetUp before the null
    // pointer is used.
    void SetUp() override {
        engine::log::setStderrMuted(true);
        renderer = engine::Renderer::openOffscreen();
        ASSERT_NE(renderer, nullptr);
        const auto& fonts = renderer->fonts();
        gui = std::make_unique<engine::DebugGui>(
            renderer->sdl(),
            engine::DebugGuiFonts{fonts.fileOf("body"), fonts.fileOf("bold"), fonts.fileOf("cjk")});
        SetServices({.records = &game, .navigation = &game});
        cheater = std::make_unique<DifferenceCheater>(*gui, game);
        cheater->Register();
        // An item has a rectangle to click only once it has been drawn, so the button is put on
        // screen before a test asks for it.
        frames(2);
    }
    // The window goes first, while its overlay and the services are still there. The services are
    // emptied next because they point at this fixture's own game, which dies with the fixture.
    // Logging is switched back on because the setting outlives a test, and the case that ends on
    // CloseDebug leaves it off.
    void TearDown() override {
        cheater.reset();
        SetServices({});
        engine::log::setEnabled(true);
        engine::log::setStderrMuted(false);
    }

    // Each frame advances the overlay by a fixed 1/60 s whatever the real time, so a slow machine
    // gives the same result.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            renderer->beginFrame(engine::Rgba{0, 0, 0, 255});
            gui->draw(1.0f / 60.0f);
            renderer->endFrame();
        }
    }

    // A press on the item and the release a frame later, then a frame for what it changed
    // (a window opened or a panel chosen) to be drawn.
    void click(const std::string& label) {
        // The rectangle is read once, so press and release land on the same point even if the
        // press changes the layout. A missing label fails here, but the assertion ends only
        // click() and the calling test goes on with its next line.
        auto rect = gui->itemRect(label);
        ASSERT_TRUE(rect.has_value()) << "'" << label << "' is not drawn";
        gui->pointer(rect->center(), true);
        frames(1);
        gui->pointer(rect->center(), false);
        frames(2);
    }

    void open() {
        click("Cheat");
        ASSERT_TRUE(cheater->isOpen);
    }

    std::vector<std::string> labels() const { return gui->itemLabels(); }

    // Members are destroyed in reverse order, so the window, the overlay and the renderer are gone
    // before the game that the window refers to.
    FakeGame game;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::DebugGui> gui;
    std::unique_ptr<DifferenceCheater> cheater;
};

// Labels are compared as whole lists in drawing order, spelled as the window draws them. These
// seven lead the list on each panel, so a new or moved header item has to be entered here.
const std::vector<std::string> kHeader = {
    "Cheat Window", "CloseWinodw", "游戏作弊辅助工具", "Daily", "Activity", "Normal", "Tools"};

// The first list is taken by value, so kHeader is copied and stays unchanged for the next test.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(CheaterTest, TheCollapsedButtonOpensTheWindowOnTheToolsPanelAndCloseWinodwCollapsesIt) {
    EXPECT_FALSE(cheater->isOpen);
    EXPECT_EQ(labels(), std::vector<std::string>{"Cheat"});
    auto button = gui->itemRect("Cheat");
    ASSERT_TRUE(button.has_value());
    EXPECT_GE(button->x, cheater->minBound.x);
    EXPECT_GE(button->y, cheater->minBound.y);
    EXPECT_LT(button->y, cheater->minBound.y + cheater->fixedSieze);
    EXPECT_EQ(button->height, cheater->fixedSieze);

    open();
    // No tab has been clicked yet, so this is the panel the window chooses by itself.
    EXPECT_EQ(cheater->selcetPanel, WindowType::Tools);
    EXPECT_EQ(labels(),
              Join(kHeader, {"OpenCanvans", "CloseCanvans", "Open作弊按钮", "Close作弊按钮", "OpenDebug",
                             "CloseDebug", "清理数据", "Open插屏广告", "Close插屏广告", "Open激励广告",
                             "Close激励广告", "播放激励!", "播放插屏!", "展示横幅!", "关闭横幅!"}));
    auto title = gui->itemRect("Cheat Window");
    ASSERT_TRUE(title.has_value());
    EXPECT_GE(title->x, cheater->windowBound.x);
    EXPECT_GE(title->y, cheater->windowBound.y);
    EXPECT_GE(title->height, 1.5f * cheater->fontSize) << "the title is drawn at 1.5 x the font size";

    click("CloseWinodw");
    EXPECT_FALSE(cheater->isOpen);
    EXPECT_EQ(labels(), std::vector<std::string>{"Cheat"});
}

struct PanelCase {
    // This is also the label of the tab that the test clicks, so it must match the drawn text.
    const char* name;
    WindowType panel;
    std::vector<std::string> entries;
};

// GoogleTest finds this function by the type of its argument and prints the name in failure
// messages. Without it the struct would be shown as raw bytes.
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

class CheaterPanelTest : public CheaterTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(CheaterPanelTest, TheToolBarShowsThePanelsEntriesUnderTheHeader) {
    open();
    click(GetParam().name);
    EXPECT_EQ(cheater->selcetPanel, GetParam().panel);
    EXPECT_EQ(labels(), Join(kHeader, GetParam().entries));
}

// The text and message items carry their panel's name, as in "Daily/text" and "Normal/text", so
// click() and the label lists can tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Cheater, CheaterPanelTest,
    ::testing::Values(
        PanelCase{"Daily", WindowType::Daily, {"Daily/text", "完成月份", "取消完成月份", "Daily/message"}},
        PanelCase{"Activity",
                  WindowType::Activity,
                  {"Activity/text", "完成活动", "取消完成活动", "Activity/message"}},
        PanelCase{"Normal", WindowType::Normal, {"Normal/text", "开启关卡", "Normal/message"}}),
    testsupport::CaseName());

// What a Tools entry changed: the game's calls, the in-level button switch and engine logging.
struct ToolsState {
    std::vector<std::string> calls;
    // The defaults are the state before any click, so a case writes down only what its entries
    // change. {{}, true} means no calls, the in-level button on and logging still on.
    bool isShowCheatObj = false;
    bool logging = true;
    // The three fields are compared together, so a case fails when its entry does too little and
    // also when it does something more.
    bool operator==(const ToolsState&) const = default;
};

void PrintTo(const ToolsState& s, std::ostream* os) {
    for (const auto& call : s.calls) {
        *os << call << "; ";
    }
    *os << "cheatObj=" << s.isShowCheatObj << " logging=" << s.logging;
}

struct ToolCase {
    const char* name;
    // Clicked in this order. Only the state after the last click is compared.
    std::vector<std::string> clicks;
    ToolsState after;
};

void PrintTo(const ToolCase& c, std::ostream* os) {
    *os << c.name;
}

class CheaterToolsTest : public CheaterTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(CheaterToolsTest, EachToolsEntryDoesItsOneThing) {
    open();
    for (const auto& label : GetParam().clicks) {
        click(label);
    }
    const ToolsState state{game.calls, cheater->isShowCheatObj, engine::log::enabled()};
    EXPECT_EQ(state, GetParam().after);
}

// Ad labels and pass switches run in opposite directions: closing a kind of ad sends true, opening
// it sends false. Two cases need two clicks because they end in the starting state. Close作弊按钮
// alone would leave isShowCheatObj false whether it worked or not, so the button is opened first,
// and in the same way logging is closed before OpenDebug is tried.
INSTANTIATE_TEST_SUITE_P(
    Cheater, CheaterToolsTest,
    ::testing::Values(ToolCase{"CanvansOpen", {"OpenCanvans"}, {{"ShowLogConsole true"}}},
                      ToolCase{"CanvansClose", {"CloseCanvans"}, {{"ShowLogConsole false"}}},
                      ToolCase{"CheatButtonOpen", {"Open作弊按钮"}, {{}, true}},
                      ToolCase{"CheatButtonOpenThenClose", {"Open作弊按钮", "Close作弊按钮"}, {{}, false}},
                      ToolCase{"DebugClose", {"CloseDebug"}, {{}, false, false}},
                      ToolCase{"DebugCloseThenOpen", {"CloseDebug", "OpenDebug"}, {{}, false, true}},
                      ToolCase{"InterstitialClose", {"Close插屏广告"}, {{"PassInterstitials true"}}},
                      ToolCase{"InterstitialOpen", {"Open插屏广告"}, {{"PassInterstitials false"}}},
                      ToolCase{"RewardedClose", {"Close激励广告"}, {{"PassRewarded true"}}},
                      ToolCase{"RewardedOpen", {"Open激励广告"}, {{"PassRewarded false"}}},
                      ToolCase{"PlayRewarded", {"播放激励!"}, {{"TestRewardAd"}}},
                      ToolCase{"PlayInterstitial", {"播放插屏!"}, {{"TestInterstitialAd"}}},
                      ToolCase{"ShowBanner", {"展示横幅!"}, {{"ShowBanner"}}},
                      ToolCase{"HideBanner", {"关闭横幅!"}, {{"HideBanner"}}}),
    testsupport::CaseName());

TEST_F(CheaterTest, ClearDataStartsANewPlayerThenQuits) {
    // Moves the player off Stage_1 first. Otherwise "Stage_1=true" would hold even if the click
    // had cleared nothing.
    game.Levels()->SetNormalLevelData("Stage_7");
    open();
    click("清理数据");
    EXPECT_EQ(game.calls, std::vector<std::string>{"Quit Stage_1=true"})
        << "the records are new before the quit";
}

TEST_F(CheaterTest, OpenLevelTypedIntoTheNormalPanelOpensThatLevelAndShowsARefusalInRed) {
    open();
    click("Normal");
    // typeText names no target, so this click puts the keyboard focus on the field first.
    click("Normal/text");
    gui->typeText("0");
    frames(1);
    click("开启关卡");
    auto* entry = cheater->Find<CheatProgressEntity>(WindowType::Normal);
    ASSERT_NE(entry, nullptr);
    // The level table runs from 1 to 20, so 0 is refused. The typed text stays in the field, the
    // reason goes to the message, and nothing is opened.
    EXPECT_EQ(entry->Text(), std::optional<std::string>("0"));
    EXPECT_EQ(entry->Message(), kBadLevelIdText);
    EXPECT_TRUE(game.calls.empty());

    // The text is set directly this time, as typing has been covered above. The second try follows
    // a refusal, so the empty message at the end shows that success wipes the old reason.
    entry->SetText("12");
    frames(1);
    click("开启关卡");
    EXPECT_EQ(game.calls, std::vector<std::string>{"OpenNormalGame Stage_12"});
    EXPECT_EQ(entry->Message(), "");
}

TEST_F(CheaterTest, TheDailyMonthEntryEditsTheFirstOfferedYear) {
    open();
    click("Daily");
    auto* entry = cheater->Find<CheatProgressEntity>(WindowType::Daily);
    ASSERT_NE(entry, nullptr);
    // The field is still empty here, so the first click has to be refused.
    click("完成月份");
    EXPECT_EQ(entry->Message(), kNoMonthText);
    entry->SetText("2");
    click("完成月份");
    EXPECT_EQ(entry->Message(), kChangedText);
    // One record in total means that the refused click stored nothing. The key is the year
    // followed by the month in two digits: 2026 and "2" give "202602".
    ASSERT_EQ(game.Levels()->mouthLevelData.size(), 1u);
    EXPECT_EQ(game.Levels()->mouthLevelData.front()->yearMouth, "202602");
}

// An entry that fails while it is drawn, after pushing what it would have popped.
class FailingEntity : public CheatEntity {
public:
    void Draw(CheatCanvas&) override {
        // The throw skips the pops for both pushes, so the window has to bring ImGui's ID and
        // colour stacks back into balance before the frame ends.
        ImGui::PushID("failing");
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 0, 0, 1));
        throw std::runtime_error("the records are gone");
    }
};

TEST_F(CheaterTest, APanelThatFailsIsLoggedAndTheWindowIsStillClosedProperly) {
    // The position decides the expected labels. Entry 0 still draws OpenCanvans and CloseCanvans,
    // entry 1 now throws, and the entries behind it are not reached.
    cheater->entityDic[WindowType::Tools].insert(cheater->entityDic[WindowType::Tools].begin() + 1,
                                                 std::make_unique<FailingEntity>());
    // Capturing starts before the window opens, because Tools is the first panel shown and already
    // fails inside open().
    engine::LogCapture log;
    open();
    EXPECT_TRUE(
        log.contains("cheat window: the Tools panel failed: the records are gone", engine::LogLevel::Error));
    // Drawn up to the failing entry, and the window still takes clicks in later frames.
    EXPECT_EQ(labels(), Join(kHeader, {"OpenCanvans", "CloseCanvans"}));
    click("OpenCanvans");
    EXPECT_EQ(game.calls, std::vector<std::string>{"ShowLogConsole true"});
    click("CloseWinodw");
    EXPECT_FALSE(cheater->isOpen);
    EXPECT_EQ(labels(), std::vector<std::string>{"Cheat"});
}

TEST_F(CheaterTest, BothWindowsFollowADragOfTheirTopBar) {
    struct Drag {
        engine::Vec2 from;
        engine::Vec2 by;
    };
    // The pointer is first placed without a press, so the overlay knows what lies under it. It
    // then moves in quarters, one frame each: {300, 100} becomes four steps of 75 and 25. The
    // release repeats the end point, so it adds no movement.
    auto drag = [&](Drag d) {
        gui->pointer(d.from, false);
        frames(1);
        gui->pointer(d.from, true);
        frames(1);
        for (int step = 1; step <= 4; ++step) {
            gui->pointer(d.from + d.by * (static_cast<float>(step) / 4.0f), true);
            frames(1);
        }
        gui->pointer(d.from + d.by, false);
        frames(2);
    };
    // The collapsed window's bar is its top edge, above the button.
    const engine::Rect before = cheater->minBound;
    auto button = gui->itemRect("Cheat");
    ASSERT_TRUE(button.has_value());
    // Two units below the top edge is still above the button, so the press takes hold of the bar.
    drag({{button->center().x, before.y + 2.0f}, {300.0f, 100.0f}});
    EXPECT_EQ(cheater->minBound.x, before.x + 300.0f);
    EXPECT_EQ(cheater->minBound.y, before.y + 100.0f);
    EXPECT_FALSE(cheater->isOpen) << "a drag is no click";

    open();
    // This is a copy, because windowBound changes during the drag and the expected values are
    // counted from the old position.
    const engine::Rect window = cheater->windowBound;
    // Beside the title, inside the 40 px bar.
    drag({{window.x + window.width - 100.0f, window.y + 20.0f}, {-100.0f, 200.0f}});
    EXPECT_EQ(cheater->windowBound.x, window.x - 100.0f);
    EXPECT_EQ(cheater->windowBound.y, window.y + 200.0f);
    // Lower down, outside the bar, a drag moves nothing.
    drag({{window.x + window.width - 100.0f, cheater->windowBound.y + 1400.0f}, {50.0f, 50.0f}});
    EXPECT_EQ(cheater->windowBound.x, window.x - 100.0f);
    EXPECT_TRUE(cheater->isOpen);
}

} // namespace
