/*
 * Plays the tutorial window step by step on a test scene and checks what a find, a wrong tap, a
 * hint, a pinch, a win or a skip does to it. The fixture puts the tutorial's level template into
 * the shared library and keeps a pointer to the window. A test then starts the tutorial, acts on
 * the level object or a button, and steps frames before it looks at the nodes and flags. Which
 * lesson shows depends on the score, so a test reaches a lesson by making that many finds. The
 * last test covers the other windows that start the tutorial and the arguments they pass.
 */
#include "../ui/ShellFixture.h"

#include "TestPaths.h"
#include "engine/platform/Log.h"
#include "engine/time/FrameClock.h"
#include "game/core/CoreBehaviours.h"
#include "game/core/UIListener.h"
#include "game/data/NewGuideDataAsset.h"
#include "game/play/GameOutLivesWindow.h"
#include "game/play/GameSettleWindow.h"
#include "game/play/NewGuideWindow.h"
#include "game/ui/NavigationService.h"
#include "game/ui/SettingWindow.h"

#include "FrameLoop.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using VantyrGame::Games::NewGuideWindow;

class NewGuideWindowTest : public shelltest::ShellFixture {
protected:
    // The behaviours are registered before the base set-up runs, so they are known by the time the
    // shell and its windows come up.
    void SetUp() override {
        engine::log::setStderrMuted(true);
        VantyrGame::RegisterCoreBehaviours();
        VantyrGame::Games::RegisterPlayBehaviours();
        ShellFixture::SetUp();
        manager->setEnabled(false);
        // The tutorial's level is drawn into the built-in resources by the build.
        auto level = engine::Template::load(testsupport::binaryDir().string() +
                                            "/app/resources/templates/ClickArea_NewGuide.json");
        // A fatal failure here ends SetUp and gtest skips the test body, but TearDown still runs
        // and unmutes the log.
        ASSERT_TRUE(level.ok());
        engine::TemplateLibrary::shared().add(level.result);
        player = manager->GetDataManager().GetSaveDataAsset<VantyrGame::PlayerDataAsset>();
        window = NewGuideWindow::Get();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        // The template library is shared beyond this fixture, so the level is taken out again by
        // name and later tests do not find it.
        engine::TemplateLibrary::shared().remove("ClickArea_NewGuide");
        ShellFixture::TearDown();
        engine::log::setStderrMuted(false);
    }
    // Steps whole frames of one sixtieth of a second until the time is used up: 0.4 seconds is
    // about 24 frames. The sum is a float, so the count may be off by one and the tests leave some
    // slack.
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            testsupport::stepFrame(scene, engine::FrameClock::current(), 1.0 / 60.0);
        }
    }
    // Calls the node's listener directly, with no hit test, so a covered button would still react.
    // The assertion leaves this helper alone on failure; the calling test carries on.
    static void Click(engine::Node& node) {
        auto* listener = node.get<VantyrGame::UIListener>();
        ASSERT_NE(listener, nullptr) << node.path();
        listener->pointerClick(engine::PointerEvent{});
    }
    static bool Shown(const engine::NodeRef& node) { return node && node->activeInHierarchy(); }
    // Waits 0.4 seconds after the start so that the opening hint and its hands are in place before
    // a test checks them.
    void Start(bool canSkip = false) {
        window->StartNewGuide(canSkip, 0, false);
        Frames(0.4f);
    }
    // Finds the lowest unfound spot, as a tap on the upper picture would.
    void Find() {
        // The wait lets the find settle and the next lesson begin, so calls can follow one another
        // directly.
        window->game->ClickDifferentClicker(window->game->GetTipsID(), 0);
        Frames(0.8f);
    }

    std::shared_ptr<VantyrGame::PlayerDataAsset> player;
    NewGuideWindow* window = nullptr;
};

TEST_F(NewGuideWindowTest, StartsWithAHintAndTapHandsOnTheFirstDifference) {
    Start();
    EXPECT_EQ(window->targetScore, 5);
    EXPECT_EQ(window->Lives(), 3);
    EXPECT_TRUE(window->isInTips);
    // The opening hint points at spot 0, the lowest id still unfound.
    EXPECT_EQ(window->game->nowTipsID, 0);
    for (const auto* hand : {&window->obj_ClickShou_T, &window->obj_ClickShou_D, &window->obj_ClickShou_T1,
                             &window->obj_ClickShou_D1}) {
        EXPECT_TRUE(Shown(*hand)) << (*hand)->path();
    }
    // Each hand stands 100 below the spot it points at, on its own picture.
    const auto spots = window->game->GetTipsPos(0);
    // The first position belongs to the hand ending in T and the second to the one ending in D, so
    // swapped pictures would fail here.
    EXPECT_NEAR(window->obj_ClickShou_T->worldPosition().y, spots[0].y + 100.0f, 0.5f);
    EXPECT_NEAR(window->obj_ClickShou_D->worldPosition().y, spots[1].y + 100.0f, 0.5f);
    EXPECT_FALSE(Shown(window->obj_Skip));
}

// The lesson each find starts, by the score it reaches.
struct StepCase {
    // Number of finds made before the check; it selects the lesson.
    int score;
    bool canSkip;
    // What must be visible after those finds. For example, score 2 expects the hint area, its hand
    // and the mask, with no pinch or tap hands.
    bool pinchHands, tapHands, hintArea, hintHand, mask, skip;
};

class NewGuideStepTest : public NewGuideWindowTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(NewGuideStepTest, EachFindStartsItsLesson) {
    const StepCase c = GetParam();
    Start(c.canSkip);
    for (int i = 0; i < c.score; ++i) {
        // Only the cases with score 3 get here. The case with score 2 stops before the press, so
        // it still sees the hint hand and the mask.
        if (i == 2) {
            // The hint-button lesson is answered before the third find.
            Click(*window->obj_TisBtn);
            Frames(0.4f);
        }
        Find();
    }
    // Fatal, because the checks below mean nothing if a find was not counted.
    ASSERT_EQ(window->nowScore, c.score);
    EXPECT_EQ(Shown(window->obj_ScaleShou_T), c.pinchHands);
    EXPECT_EQ(Shown(window->obj_ScaleShou_D), c.pinchHands);
    EXPECT_EQ(Shown(window->obj_ClickShou_T1), c.tapHands);
    // Being active is not enough for the hint area: it must also be fully opaque and take input.
    EXPECT_EQ(window->group_Tips->node().activeInHierarchy() && window->group_Tips->alpha() == 1.0f &&
                  window->group_Tips->interactable(),
              c.hintArea);
    EXPECT_EQ(Shown(window->clickShou_Tips), c.hintHand);
    EXPECT_EQ(Shown(window->mask_NewGuideZheZhao), c.mask);
    EXPECT_EQ(Shown(window->obj_Skip), c.skip);
    // Zooming opens with the first find and stays open, while the window listens for a pinch at
    // score 1 alone.
    EXPECT_EQ(window->zoomMoveHelper->isOpenScale, c.score >= 1);
    EXPECT_EQ(window->isListenerScale, c.score == 1);
}

// The last two cases differ only in canSkip: after three finds the skip button shows for true and
// stays hidden for false.
INSTANTIATE_TEST_SUITE_P(Scores, NewGuideStepTest,
                         ::testing::Values(StepCase{1, false, true, false, false, false, false, false},
                                           StepCase{2, false, false, false, true, true, true, false},
                                           StepCase{3, false, false, false, true, false, false, false},
                                           StepCase{3, true, false, false, true, false, false, true}));

TEST_F(NewGuideWindowTest, APinchHidesThePinchHandsAndItsEndBringsTheTapHandsBack) {
    Start();
    Find();
    ASSERT_TRUE(Shown(window->obj_ScaleShou_T));
    // The helper's callbacks are called by hand in place of a real two-finger gesture: first the
    // start of the pinch, then its end.
    window->zoomMoveHelper->onScleTrigger();
    Frames(0.1f);
    EXPECT_FALSE(Shown(window->obj_ScaleShou_T));
    EXPECT_FALSE(window->isListenerScale);
    window->zoomMoveHelper->onScaleEnd();
    Frames(0.1f);
    EXPECT_TRUE(Shown(window->obj_ClickShou_T1));
    EXPECT_FALSE(window->isListenerScaleEnd);
    // The end callback is cleared once it has run, so a later pinch cannot start this step again.
    EXPECT_FALSE(window->zoomMoveHelper->onScaleEnd);
}

TEST_F(NewGuideWindowTest, TheHintStockIsFourAtEveryStartAndNeverThePlayers) {
    // With the player's own stock at zero, a hint drawn from it would change the count, and a
    // window that looked at it could offer an ad.
    player->playerTipsCount = 0;
    // The three starts follow one another without closing the window, so each must reset the
    // stock: it reads 3 after the opening hint, then 2 after the button, and 3 again on the next
    // start.
    for (const auto& [canSkip, from, keep] :
         {std::tuple{false, 0, false}, std::tuple{true, 1, false}, std::tuple{true, 2, true}}) {
        window->StartNewGuide(canSkip, from, keep);
        Frames(0.4f);
        // The automatic first hint took one of the four.
        EXPECT_EQ(window->tipsCount, NewGuideWindow::kTipsPerStart - 1) << from;
        Find();
        Find();
        // Two finds come first because the hint button's lesson belongs to score 2.
        Click(*window->obj_TisBtn);
        Frames(0.4f);
        EXPECT_EQ(window->tipsCount, NewGuideWindow::kTipsPerStart - 2) << from;
        EXPECT_EQ(player->playerTipsCount, 0) << "the player's own hints are untouched";
        EXPECT_FALSE(window->node().findDescendant("img_Ad")->activeInHierarchy()) << "no ad is offered";
    }
}

TEST_F(NewGuideWindowTest, ATapOffTheSpotDuringAHintOnlyLiftsTheDimmingAndKeepsTheHint) {
    Start();
    ASSERT_TRUE(window->isInTips);
    window->game->ClickBg({10.0f, 10.0f, 0.0f});
    Frames(0.2f);
    EXPECT_EQ(window->Lives(), 3);
    // Two flags share a name: the zoom helper's covers the dimming, the window's covers the hint
    // as a whole. The tap clears the first and leaves the second.
    EXPECT_FALSE(window->zoomMoveHelper->isInTips) << "the dimming and highlight go";
    EXPECT_TRUE(window->isInTips) << "the hint itself stays until the next find";
    const int before = window->tipsCount;
    // Asking again while the window's flag is set must return without taking from the stock.
    window->ShowTips(true);
    EXPECT_EQ(window->tipsCount, before) << "no second hint while one shows";
}

TEST_F(NewGuideWindowTest, ThreeWrongTapsOpenOutOfLivesWhoseLivesComeBackWithoutAnAd) {
    Start();
    // The first tap lifts the opening hint's dimming; the next three are wrong taps.
    for (int i = 0; i < 4; ++i) {
        window->game->ClickBg({10.0f, 10.0f, 0.0f});
        Frames(0.5f);
    }
    auto* out = VantyrGame::Games::GameOutLivesWindow::Get();
    ASSERT_TRUE(out->IsOpen());
    // Taking the lives closes this window and refills the tutorial to 3 at once, with no frame
    // stepped in between.
    Click(*out->node().findDescendant("obj_GetLives"));
    EXPECT_FALSE(out->IsOpen());
    EXPECT_EQ(window->Lives(), 3);
}

TEST_F(NewGuideWindowTest, WinningClearsTheSwitchAndOpensTheWinWindow) {
    auto record = manager->GetDataManager().GetSaveDataAsset<VantyrGame::NewGuideDataAsset>();
    ASSERT_TRUE(record->isShowNewGuide);
    Start();
    for (int i = 0; i < 5; ++i) {
        // After two finds the hint button has to be pressed before play goes on, as in the lesson
        // test.
        if (i == 2) {
            Click(*window->obj_TisBtn);
            Frames(0.4f);
        }
        Find();
    }
    // Leaves time for the run after the fifth find, at whose end the tutorial closes and the win
    // window opens.
    Frames(3.0f);
    EXPECT_FALSE(record->isShowNewGuide);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_TRUE(VantyrGame::Games::GameSettleWindow::Get()->IsOpen());
}

// A replay from the settings can be left from its first moment; the first tutorial cannot.
TEST_F(NewGuideWindowTest, AReplayHasItsBackButtonFromTheStartAndTheFirstTutorialNone) {
    engine::Node* back = window->node().findDescendant("obj_Back");
    ASSERT_NE(back, nullptr);
    // Going from replay to first tutorial and back shows that each start sets the button both ways
    // and inherits nothing from the start before.
    for (const bool replay : {true, false, true}) {
        Start(replay);
        EXPECT_EQ(back->activeInHierarchy(), replay) << (replay ? "replay" : "first tutorial");
        EXPECT_FALSE(Shown(window->obj_Skip)) << "the skip button waits for the third find";
    }
    window->OnCloseWindow();
    EXPECT_FALSE(window->IsOpen());
}

TEST_F(NewGuideWindowTest, SkippingLeavesTheSwitchAsItWas) {
    auto record = manager->GetDataManager().GetSaveDataAsset<VantyrGame::NewGuideDataAsset>();
    // Set to false by hand, so a close that switched the tutorial back on would show.
    record->isShowNewGuide = false;
    window->StartNewGuide(true, 1, false);
    window->OnCloseWindow();
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(record->isShowNewGuide);
}

// The callers of the tutorial and the arguments each starts it with.
TEST_F(NewGuideWindowTest, EachCallerStartsTheTutorialWithItsArguments) {
    using Start = std::tuple<bool, int, bool>;
    // The settings window's own tutorial button and the home page's settings action go through
    // the game services to the game scene.
    auto* settings = ui->GetSettingWindow();
    ASSERT_NE(settings, nullptr);
    settings->ClickTutorBtn();
    // Fatal, since reading the last entry of an empty list is undefined.
    ASSERT_EQ(opener.tutorialStarts.size(), 1u);
    EXPECT_EQ(opener.tutorialStarts.back(), (Start{true, 1, false}));
    VantyrGame::Navigation().StartNewGuide(true, 1, false);
    EXPECT_EQ(opener.tutorialStarts.back(), (Start{true, 1, false}));

    // The win window's restart and the out-of-lives restart start the tutorial window itself.
    window->StartNewGuide(false, 0, false);
    // Starts from false, so the true seen after the win window's restart can only come from that
    // restart.
    EXPECT_FALSE(window->isCanSkip);
    auto* win = VantyrGame::Games::GameSettleWindow::Get();
    Click(*win->node().findDescendant("btn_NewGuideReStart"));
    EXPECT_TRUE(window->isCanSkip) << "(true, 1, false)";
    // The restart passes true as its first argument, but its third argument asks to keep the old
    // setting. If that were ignored, this false would turn into true.
    window->isCanSkip = false;
    auto* out = VantyrGame::Games::GameOutLivesWindow::Get();
    // The game type tells the out-of-lives window that the tutorial opened it, and its restart
    // button is then expected to start the tutorial again.
    out->Open({.gameType = VantyrGame::GameType::NewGuideGame});
    Click(*out->node().findDescendant("obj_Restart"));
    EXPECT_FALSE(window->isCanSkip) << "(true, 2, true) keeps the previous skip setting";
    EXPECT_TRUE(window->IsOpen());
}

} // namespace
