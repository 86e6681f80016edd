#include "ShellFixture.h"

#include "CaseNames.h"

#include "engine/input/PointerEvent.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/config/GameEnums.h"
#include "game/core/UIListener.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ConfirmationDialog.h"
#include "game/ui/HomeUIPage.h"
#include "game/ui/MainWindow.h"
#include "game/ui/SecondaryConfirmationWindow.h"
#include "game/ui/SelfAdaptionHelper.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/SureConfirmationWindow.h"
#include "game/ui/WithoutNetworkWindow.h"

#include "game/sdk/standin/StandinPlugin.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <ostream>

namespace {

using VantyrGame::ObjectArray;
using VantyrGame::WindowAction;

// A tap on a control, as the pointer dispatcher delivers it.
void tap(engine::Node& control) {
    auto* listener = control.get<VantyrGame::UIListener>();
    // ASSERT leaves only this helper, not the test that called it, so a control without a listener
    // records a failure and the test runs on.
    ASSERT_NE(listener, nullptr) << control.name() << " takes no taps";
    listener->pointerClick(engine::PointerEvent{});
}

class DialogsTest : public shelltest::ShellFixture {
protected:
    // Runs the animations to their end.
    static void settle() {
        // Twenty steps of 0.05 make one second of tween time, so only animations that last no
        // longer than that are finished afterwards.
        for (int i = 0; i < 20; ++i) {
            engine::Tweens::update(0.05f, 0.05f);
        }
    }
};

TEST_F(DialogsTest, RestartConfirmationShowsItsTextsAndRunsTheActionAfterClosing) {
    auto* window = ui->GetSecondaryConfirmationWindow();
    ASSERT_NE(window, nullptr);
    bool closedWhenRun = false;
    int runs = 0;
    window->OpenWindow({WindowAction([&] {
                            ++runs;
                            // Stays false if the window is still open at this moment, which is how
                            // the order of closing and running is observed.
                            closedWhenRun = !window->IsOpen();
                        }),
                        20, 21, 22});
    // Looked-up texts read as T and the id, so id 20 shows as T20; a label bound to the wrong
    // element of the array would show another number.
    EXPECT_EQ(window->txt_Title->text(), "T20");
    EXPECT_EQ(window->txt_Content->text(), "T21");
    EXPECT_EQ(window->txt_Sure->text(), "T22");
    tap(*window->obj_Sure);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(closedWhenRun);
}

TEST_F(DialogsTest, CancelClosesWithoutTheActionAndANewOpeningReplacesIt) {
    auto* window = ui->GetSecondaryConfirmationWindow();
    int first = 0;
    int second = 0;
    window->OpenWindow({WindowAction([&] { ++first; }), 37, 38, 39, VantyrGame::GameType::DailyGame});
    tap(*window->obj_Cancle);
    EXPECT_FALSE(window->IsOpen());
    window->OpenWindow({WindowAction([&] { ++second; }), 20, 21, 22});
    tap(*window->obj_Sure);
    // The first action was dropped with the cancelled opening: after the one confirm the counts
    // are 0 and 1, not 1 and 1.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(DialogsTest, LeaveLevelConfirmationTintsCancelWhilePressed) {
    auto* window = ui->GetSureConfirmeWindow();
    ASSERT_NE(window, nullptr);
    int runs = 0;
    window->OpenWindow({WindowAction([&] { ++runs; }), 1011, 1013, 1012, 1});
    EXPECT_EQ(window->txt_Info->text(), "T1011");
    EXPECT_EQ(window->txt_Sure->text(), "T1013");
    EXPECT_EQ(window->txt_Quit->text(), "T1012");
    auto* listener = window->obj_Cancle->get<VantyrGame::UIListener>();
    auto* image = window->obj_Cancle->get<engine::Image>();
    // Press and release are sent without a click, so the tint is checked apart from closing:
    // 200/255, about 0.78 grey, while held, and white again after.
    listener->pointerDown(engine::PointerEvent{});
    EXPECT_EQ(image->color(), (engine::Color{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f}));
    listener->pointerUp(engine::PointerEvent{});
    EXPECT_EQ(image->color(), (engine::Color{1, 1, 1, 1}));
    tap(*window->obj_Cancle);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(window->IsOpen());
}

// Both confirmations are one dialog: these rules hold for each of them.
struct ConfirmationCase {
    const char* name;
    // Window and buttons give the same object through two of its bases: WindowBase for IsOpen,
    // ConfirmationButtons for obj_Sure and obj_Cancle. They are functions of the manager because
    // the cases are built when the suite is instantiated, before a fixture has a manager to ask.
    std::function<VantyrGame::WindowBase*(VantyrGame::UIManager&)> window;
    std::function<VantyrGame::ConfirmationButtons*(VantyrGame::UIManager&)> buttons;
    std::function<void(VantyrGame::UIManager&, WindowAction)> open;
    bool cancelTints;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConfirmationCase; without it a failing case is printed as raw bytes.
void PrintTo(const ConfirmationCase& c, std::ostream* os) {
    *os << c.name;
}

// DialogsTest already brings in the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second one.
class ConfirmationRules : public DialogsTest, public ::testing::WithParamInterface<ConfirmationCase> {};

TEST_P(ConfirmationRules, ConfirmRunsOnlyThisOpeningsActionAfterClosingAndCancelRunsNone) {
    const auto& c = GetParam();
    VantyrGame::WindowBase* window = c.window(*ui);
    VantyrGame::ConfirmationButtons* buttons = c.buttons(*ui);
    ASSERT_NE(window, nullptr);
    int runs = 0;
    int reopenedRuns = 0;
    bool closedWhenRun = false;
    // The action reopens the dialog for another action, which this tap must not run.
    c.open(*ui, [&] {
        ++runs;
        closedWhenRun = !window->IsOpen();
        c.open(*ui, [&] { ++reopenedRuns; });
    });
    // One tap runs through the whole chain: close, run the action (runs is 1), reopen from inside
    // it. A dialog that closed after the action would shut the new opening, and one that looked up
    // its action again would run the second.
    tap(*buttons->obj_Sure);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(closedWhenRun);
    EXPECT_EQ(reopenedRuns, 0);
    EXPECT_TRUE(window->IsOpen()) << "reopened by the action";

    auto* image = buttons->obj_Cancle->get<engine::Image>();
    ASSERT_NE(image, nullptr);
    const engine::Color released = image->color();
    buttons->obj_Cancle->get<VantyrGame::UIListener>()->pointerDown(engine::PointerEvent{});
    // A dialog that tints must change colour here, and one that does not must keep it.
    EXPECT_EQ(image->color() != released, c.cancelTints);
    buttons->obj_Cancle->get<VantyrGame::UIListener>()->pointerUp(engine::PointerEvent{});
    EXPECT_EQ(image->color(), released);
    tap(*buttons->obj_Cancle);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(reopenedRuns, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ConfirmationRules,
    ::testing::Values(
        ConfirmationCase{"RestartConfirmation",
                         [](VantyrGame::UIManager& ui) { return ui.GetSecondaryConfirmationWindow(); },
                         [](VantyrGame::UIManager& ui) { return ui.GetSecondaryConfirmationWindow(); },
                         [](VantyrGame::UIManager& ui, WindowAction action) {
                             ui.GetSecondaryConfirmationWindow()->Open({std::move(action), 20, 21, 22, {}});
                         },
                         false},
        ConfirmationCase{"LeaveLevelConfirmation",
                         [](VantyrGame::UIManager& ui) { return ui.GetSureConfirmeWindow(); },
                         [](VantyrGame::UIManager& ui) { return ui.GetSureConfirmeWindow(); },
                         [](VantyrGame::UIManager& ui, WindowAction action) {
                             ui.GetSureConfirmeWindow()->Open({std::move(action), 1011, 1013, 1012, 1});
                         },
                         true}),
    testsupport::CaseName{});

TEST_F(DialogsTest, MessageWindowShowsPlainTextAndClosesOnOk) {
    auto* window = ui->GetConfirmWindow();
    ASSERT_NE(window, nullptr);
    window->OpenWindow({std::string("资源ID传输错误!")});
    EXPECT_EQ(window->txt_Content->text(), "资源ID传输错误!");
    tap(*window->obj_OK);
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(DialogsTest, NoNetworkNoticeClosesOnOkAndAsksOnceToFreeWhatOnlyItShowed) {
    auto* window = ui->GetWithoutNetworkWindow();
    ASSERT_NE(window, nullptr);
    window->OpenWindow();
    EXPECT_TRUE(window->IsOpen());
    // The count is taken before the tap, so releases made earlier, such as while the window
    // opened, do not matter.
    const int before = pictureReleases;
    tap(*window->obj_OK);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(pictureReleases, before + 1);
    window->CloseWindow();
    EXPECT_EQ(pictureReleases, before + 1) << "closing a closed window frees nothing more";
}

TEST_F(DialogsTest, NoNetworkNoticeTellsDamagedContentApartAndRunsItsRetry) {
    auto* window = ui->GetWithoutNetworkWindow();
    ASSERT_NE(window, nullptr);
    // Read before any opening in this test, while the labels hold the template's own texts, to
    // compare with once a later opening has to bring them back.
    const std::string title = window->txt_Title->text();
    const std::string message = window->txt_Network->text();
    int retries = 0;
    window->Open({.problem = VantyrGame::ContentProblem::Damaged, .onOK = [&] { ++retries; }});
    EXPECT_EQ(window->txt_Title->text(), "T1033");
    EXPECT_EQ(window->txt_Network->text(), "T1034");
    tap(*window->obj_OK);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(retries, 1);
    // The array holds the problem alone, so no retry is given; the count staying at 1 shows that
    // the previous opening's retry was not kept.
    window->OpenWindow({VantyrGame::ContentProblem::NoConnection});
    EXPECT_EQ(window->txt_Title->text(), title) << "the template's no-connection texts come back";
    EXPECT_EQ(window->txt_Network->text(), message);
    tap(*window->obj_OK);
    EXPECT_EQ(retries, 1) << "an opening without a retry only closes";
}

// The fault the player is told is the fault there was: the network's texts for the network
// alone, the device's and the content's their own.
TEST_F(DialogsTest, NoNetworkNoticeNamesEachProblemByItsTexts) {
    using VantyrGame::ContentProblem;
    auto* window = ui->GetWithoutNetworkWindow();
    ASSERT_NE(window, nullptr);
    const std::pair<ContentProblem, std::pair<const char*, const char*>> cases[] = {
        {ContentProblem::Damaged, {"T1033", "T1034"}},
        {ContentProblem::DeviceFull, {"T1201", "T1202"}},
        {ContentProblem::Storage, {"T1203", "T1204"}},
        {ContentProblem::Refused, {"T1205", "T1206"}},
    };
    for (const auto& [problem, texts] : cases) {
        window->Open({.problem = problem, .onOK = {}});
        EXPECT_EQ(window->txt_Title->text(), texts.first) << static_cast<int>(problem);
        EXPECT_EQ(window->txt_Network->text(), texts.second) << static_cast<int>(problem);
        tap(*window->obj_OK);
    }
}

TEST_F(DialogsTest, BrokenOpeningArrayIsLoggedNamingWindowAndIndex) {
    engine::LogCapture log;
    auto* window = ui->GetSecondaryConfirmationWindow();
    // Two elements where four are expected: index 0 holds a string instead of a WindowAction, and
    // index 2 is the first one missing.
    window->OpenWindow({std::string("not an action"), 20});
    EXPECT_TRUE(log.contains("SecondaryConfirmationWindow: element 0", engine::LogLevel::Error));
    EXPECT_TRUE(log.contains("SecondaryConfirmationWindow: the opening array has no element 2",
                             engine::LogLevel::Error));
    tap(*window->obj_Sure); // no action: closes and goes on
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(DialogsTest, SettingsFromHomeAndFromALevelBindDifferentButtons) {
    auto* settings = ui->GetSettingWindow();
    ASSERT_NE(settings, nullptr);
    int levelFirst = 0;
    int levelSecond = 0;
    settings->OpenWindow({1, std::string("Restart"), std::string("Home"), WindowAction([&] { ++levelFirst; }),
                          WindowAction([&] { ++levelSecond; })});
    EXPECT_EQ(settings->txt_Tutorial->text(), "Restart");
    EXPECT_EQ(settings->txt_Back->text(), "Home");
    tap(*settings->obj_Tutorial);
    EXPECT_EQ(levelFirst, 1);
    EXPECT_TRUE(settings->IsOpen()) << "the window itself does not close on these taps";

    // The window is still open from the level; opening it again from the home page must replace
    // both the labels and the actions.
    ui->GetMainWindow()->homeUIPage->ClickSetting();
    EXPECT_EQ(settings->txt_Tutorial->text(), "T1016");
    EXPECT_EQ(settings->txt_Back->text(), "T36");
    tap(*settings->obj_Tutorial);
    EXPECT_FALSE(settings->IsOpen()) << "the home page's first action closes the window";
    EXPECT_EQ(levelFirst, 1) << "the level's action is gone";
    EXPECT_EQ(levelSecond, 0);
}

TEST_F(DialogsTest, SwitchTapFlipsTheSettingAndSlidesTheKnob) {
    auto* settings = ui->GetSettingWindow();
    // The test keeps this record across the taps, so the switches have to change that same object
    // and not put a new one in its place.
    auto record = manager->GetDataManager().GetSettingData();
    ASSERT_TRUE(record->isOpenMusic);
    EXPECT_FLOAT_EQ(settings->musicRound->localPosition().x, VantyrGame::SettingWindow::KnobOnX);
    settings->OpenWindow({0, std::string("a"), std::string("b"), WindowAction{}, WindowAction{}});
    tap(settings->musicBg->node());
    EXPECT_FALSE(record->isOpenMusic);
    // The sprite changes with the tap, while the knob gets there by animation, so its position is
    // checked only after settle.
    EXPECT_EQ(settings->musicBg->spriteKey(), settings->btnSpis[0]);
    settle();
    EXPECT_FLOAT_EQ(settings->musicRound->localPosition().x, VantyrGame::SettingWindow::KnobOffX);
    tap(settings->soundBg->node());
    tap(settings->vibratBg->node());
    EXPECT_FALSE(record->isOpenSound);
    EXPECT_FALSE(record->isOpenVibrat);
}

// The analytics the dialogs send, through the desktop stand-in of the plug-in.
class DialogEventsTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        plugin = OrbelSDK::Standin::StandinPlugin::install({}, folder / "analytics.jsonl");
        manager->GetSDKManager().Init(VantyrGame::SDKManager::EnvironmentOf(manager->GetDataManager()));
    }
    void TearDown() override {
        plugin.reset();
        DialogsTest::TearDown();
    }
    // The argument lists of the show events of page "back".
    std::vector<nlohmann::json> backShows() const {
        // The whole file is read again on each call, so the list covers the openings so far and
        // not only the latest.
        std::vector<nlohmann::json> shows;
        std::ifstream in(plugin->analytics().path());
        for (std::string line; std::getline(in, line);) {
            const auto event = nlohmann::json::parse(line);
            if (event["method"] == "logShowEventWithPage" && event["args"][0] == "back") {
                shows.push_back(event["args"]);
            }
        }
        return shows;
    }
    std::unique_ptr<OrbelSDK::Standin::StandinPlugin> plugin;
};

TEST_F(DialogEventsTest, RestartConfirmationSendsTheShowEventOnlyWithAFifthElement) {
    auto* window = ui->GetSecondaryConfirmationWindow();
    // Without the fifth element there is no origin to report. The next two openings add one event
    // apiece, and NewGuideGame shows that a game type reported as 0 still counts as given.
    window->OpenWindow({WindowAction{}, 20, 21, 22});
    EXPECT_TRUE(backShows().empty());
    window->OpenWindow({WindowAction{}, 37, 38, 39, VantyrGame::GameType::Activity});
    window->OpenWindow({WindowAction{}, 37, 38, 39, VantyrGame::GameType::NewGuideGame});
    const auto shows = backShows();
    ASSERT_EQ(shows.size(), 2u);
    // The last argument is JSON text inside a string, so it is compared character for character.
    EXPECT_EQ(shows[0], nlohmann::json::array({"back", "window", "show", R"([{"from":3}])"}));
    EXPECT_EQ(shows[1][3], R"([{"from":0}])");
}

TEST_F(DialogEventsTest, LeaveLevelConfirmationSendsItsOrigin) {
    ui->GetSureConfirmeWindow()->OpenWindow({WindowAction{}, 1011, 1013, 1012, 4});
    const auto shows = backShows();
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0][3], R"([{"from":4}])");
}

// The expected heights follow from the design height of 1920: a screen of 2340 has 420 to spare,
// of which value 0.5 gives 210 and 0.0 the full 420. At 1920 and 1800 nothing is spare and the
// part keeps its 50.
TEST(SelfAdaptionHelper, StretchesOnlyOnScreensTallerThanTheDesign) {
    engine::Scene scene;
    struct Case {
        float screen;
        float value;
        float expectedHeight;
    };
    for (const Case c :
         {Case{2340, 0.5f, 210}, Case{2340, 0.0f, 420}, Case{1920, 0.5f, 50}, Case{1800, 1.0f, 50}}) {
        VantyrGame::SelfAdaptionHelper::SetScreenHeight(c.screen);
        engine::Node& part = scene.createRoot("part");
        part.setSizeDelta({300, 50});
        {
            // The helper acts when it wakes, so its value is set while the part is built.
            engine::Scene::ConstructionScope building(scene);
            part.add<VantyrGame::SelfAdaptionHelper>().value = c.value;
        }
        EXPECT_FLOAT_EQ(part.sizeDelta().y, c.expectedHeight) << c.screen << " " << c.value;
        part.destroyImmediate();
    }
    // The height belongs to the class, not to one helper, and would carry over into later tests,
    // so the design height is put back.
    VantyrGame::SelfAdaptionHelper::SetScreenHeight(1920);
}

} // namespace
