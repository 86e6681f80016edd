/*
 * Tests the windows that follow a win, the win window and the gift window, and the hints in the
 * play window. The cases set the player's record, open a window directly with its arguments, run
 * frames and then check the record and the scene nodes. Opening the gift window pays nothing:
 * GrantRewards adds the reward beforehand, and a watched ad adds the count again. Most cases
 * decide the ad's outcome with the isPassRewardAd flag, while GiftAdTest runs the whole ad path
 * through the plug-in and counts the analytics lines it writes.
 */
#include "../ui/ShellFixture.h"

#include "TestPaths.h"
#include "engine/platform/Log.h"
#include "engine/time/FrameClock.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/RectMask.h"
#include "game/core/CoreBehaviours.h"
#include "game/core/PoolCaCheObj.h"
#include "game/core/UIListener.h"
#include "game/data/GameLevel.h"
#include "game/play/GameSettleWindow.h"
#include "game/play/GameWindow.h"
#include "game/play/RewardsGetWindow.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/standin/StandinPlugin.h"

#include "FrameLoop.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <ostream>

namespace {

using VantyrGame::Games::GameSettleWindow;
using VantyrGame::Games::GameWindow;
using VantyrGame::Games::GrantRewards;
using VantyrGame::Games::RewardList;
using VantyrGame::Games::RewardsGetWindow;

// Shared base of the suites below. The behaviours are registered before the base SetUp, and the
// manager and its data are used after it, since that is where they become available. Suites that
// add an ads manager must release it before this TearDown runs.
class ResultWindowsTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        engine::log::setStderrMuted(true);
        VantyrGame::RegisterCoreBehaviours();
        VantyrGame::Games::RegisterPlayBehaviours();
        ShellFixture::SetUp();
        // These tests run frames; the manager's start would fetch the remote configuration on
        // a worker that can outlive the test.
        manager->setEnabled(false);
        player = manager->GetDataManager().GetSaveDataAsset<VantyrGame::PlayerDataAsset>();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        engine::log::setStderrMuted(false);
    }

    // Steps by frame count at 60 a second, so 40 frames are about 0.67 s, 70 about 1.17 s and 240
    // exactly 4 s.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            testsupport::stepFrame(scene, engine::FrameClock::current(), 1.0 / 60.0);
        }
    }

    // Hands the click straight to the node's listener without a raycast, so a passing click does
    // not show that a finger could reach the button. The panel test at the end of the file checks
    // that with a real raycast.
    static void Click(engine::Node& node) {
        auto* listener = node.get<VantyrGame::UIListener>();
        ASSERT_NE(listener, nullptr) << node.path();
        listener->pointerClick(engine::PointerEvent{});
    }

    // The play window running a two-spot level in the tutorial mode, which has no lives or clock.
    GameWindow* PlayTwoSpotLevel() {
        GameWindow* window = GameWindow::Get();
        auto level =
            engine::Template::load(testsupport::sourceDir().string() + "/tests/game/play/ClickArea_Two.json");
        // The ASSERT macros need a function that returns void, so this one records the failure and
        // returns null, and callers assert on the result before they use it.
        if (window == nullptr || !level.ok()) {
            ADD_FAILURE() << "no play window or no level template";
            return nullptr;
        }
        // The window has to be open and running before the level object receives the layout, which
        // is instantiated into the fixture's own scene.
        window->OpenWindow({VantyrGame::GameType::NewGuideGame});
        window->ContinueGame();
        window->game->StartGame(level.result->instantiate(scene));
        return window;
    }

    // A main level just won: the record has moved on to the next level.
    static std::shared_ptr<VantyrGame::GameLevel> WonLevel() {
        return std::make_shared<VantyrGame::GameLevel>("Stage_2", VantyrGame::GameType::NormalGame);
    }

    std::shared_ptr<VantyrGame::PlayerDataAsset> player;
};

// Here wins is the completed count with the win already included, unlike the tests that play a
// level, which set the count from before the win.
struct GiftCase {
    int wins;
    bool giftOpens;
};

// Googletest finds this by argument-dependent lookup and prints the text for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const GiftCase& c, std::ostream* os) {
    *os << c.wins << " wins";
}

class GiftBarTest : public ResultWindowsTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftBarTest, TheWinThatFillsTheBarOpensTheGiftWithTwoHints) {
    player->completedGameCount = GetParam().wins;
    GameSettleWindow* settle = GameSettleWindow::Get();
    ASSERT_NE(settle, nullptr);
    settle->OpenWindow({WonLevel(), std::shared_ptr<engine::Sprite>(), engine::NodeRef(), 12.5f});
    RewardsGetWindow* gift = RewardsGetWindow::Get();
    // Closing the gift here, after the win window has opened, makes the later IsOpen check mean
    // something: the gift can be open only if the win window opened it during the 40 frames that
    // follow.
    gift->CloseWindow();
    Frames(40);
    EXPECT_EQ(gift->IsOpen(), GetParam().giftOpens) << GetParam().wins << " wins";
    if (GetParam().giftOpens) {
        // A reward is a pair of item id and count, so {0, 2} is two hints; id 1 is a postcard
        // piece.
        EXPECT_EQ(gift->rewardsDictionary, (RewardList{{0, 2}}));
    }
    // The button for the next level has to show whether or not a gift opened over it.
    EXPECT_TRUE(settle->node().findDescendant("obj_NewGame")->activeSelf());
}

// The bar does not fill at even steps: 6 and 12 are six apart, but 20 comes eight after 12, so a
// plain multiple-of-six rule would fail the last case. The counts 5 and 7 pin both sides of the
// first fill.
INSTANTIATE_TEST_SUITE_P(Wins, GiftBarTest,
                         ::testing::Values(GiftCase{5, false}, GiftCase{6, true}, GiftCase{7, false},
                                           GiftCase{12, true}, GiftCase{20, true}));

// One press of a collect button. adSucceeds has no effect on the outcome when withAd is false.
struct CollectCase {
    bool withAd;
    bool adSucceeds;
    int hintsAfter;
    bool closed;
};

void PrintTo(const CollectCase& c, std::ostream* os) {
    *os << (c.withAd ? (c.adSucceeds ? "with a watched ad" : "with a failed ad") : "without an ad");
}

class CollectTest : public ResultWindowsTest, public ::testing::WithParamInterface<CollectCase> {};

// The gift's opener grants it first (a full gift bar's hints come with the win): collecting only
// closes, and a watched ad adds the count once more.
TEST_P(CollectTest, CollectingKeepsTheGrantedGiftAndTheAdDoublesIt) {
    const auto& c = GetParam();
    // The flag settles the rewarded ad at once, with no plug-in installed, so the result can be
    // checked right after the click with no more frames.
    manager->GetSDKManager().isPassRewardAd = c.adSucceeds;
    player->playerTipsCount = 3;
    GrantRewards(RewardList{{0, 2}});
    RewardsGetWindow* gift = RewardsGetWindow::Get();
    gift->OpenWindow({RewardList{{0, 2}}});
    Frames(70);
    Click(*gift->node().findDescendant(c.withAd ? "obj_Collectx2" : "obj_Collect"));
    EXPECT_EQ(player->playerTipsCount, c.hintsAfter);
    EXPECT_EQ(gift->IsOpen(), !c.closed);
}

// The count starts at 3 and the grant makes it 5. The plain button closes at 5, a watched ad adds
// 2 more for 7, and a failed ad stays at 5 with the window open, so the player can still collect.
INSTANTIATE_TEST_SUITE_P(Buttons, CollectTest,
                         ::testing::Values(CollectCase{false, false, 5, true},
                                           CollectCase{true, true, 7, true},
                                           CollectCase{true, false, 5, false}));

TEST_F(ResultWindowsTest, TheFinishedPictureIsEachWinsOwnWithTheSpotsCoveringItAtOnceItsScale) {
    GameSettleWindow* settle = GameSettleWindow::Get();
    ASSERT_NE(settle, nullptr);
    engine::Node& finish = *settle->node().findDescendant("img_Finish");
    auto layout =
        engine::Template::load(testsupport::sourceDir().string() + "/tests/game/play/ClickArea_Two.json");
    ASSERT_TRUE(layout.ok());
    // Two wins go through the same window. The second has no picture and a layout scaled by 1.5,
    // which shows that the first sprite does not linger and that the layout's own scale is
    // dropped.
    const struct {
        std::shared_ptr<engine::Sprite> picture;
        float layoutScale;
    } wins[] = {{engine::Sprite::blank(1040, 740, "finish_first"), 1.0f}, {nullptr, 1.5f}};
    for (const auto& win : wins) {
        engine::Node& copy = layout.result->instantiate(scene);
        copy.setLocalScale({win.layoutScale, win.layoutScale});
        settle->OpenWindow({WonLevel(), win.picture, engine::NodeRef(&copy), 12.5f});
        EXPECT_EQ(finish.get<engine::Image>()->sprite(), win.picture);
        ASSERT_EQ(copy.parent(), &finish);
        // Under the picture the copy must end with a local scale of 1. If the second layout kept
        // its 1.5, its world scale would be 1.5 times the picture's and the circles would miss
        // their spots.
        EXPECT_FLOAT_EQ(copy.worldScale().x, finish.worldScale().x) << "scaled once, with the picture";
        EXPECT_FLOAT_EQ(copy.worldRect().x, finish.worldRect().x);
        EXPECT_FLOAT_EQ(copy.worldRect().width, finish.worldRect().width);
        EXPECT_TRUE(copy.findDescendant("img_GreenCircle")->activeSelf());
        settle->CloseWindow();
        // Closing has to take the layout off the picture, or the next win's circles would be added
        // to the old ones. The reference to the copy is not used after this point.
        EXPECT_EQ(finish.childCount(), 0u);
    }
}

TEST_F(ResultWindowsTest, ATowerRewardKeepsTheOpenersOrderInTheItemSpots) {
    player->playerTipsCount = 0;
    // The piece comes first although its id is the higher one, so a window that sorted the rewards
    // by id would fail the checks below.
    GrantRewards(RewardList{{1, 1}, {0, 3}});
    RewardsGetWindow* gift = RewardsGetWindow::Get();
    gift->OpenWindow({RewardList{{1, 1}, {0, 3}}});
    Frames(70);
    std::vector<engine::Node*> items;
    for (const auto& child : gift->node().findDescendant("trans_ItemParent")->children()) {
        // Inactive children are skipped, since they are not on show and would upset both the count
        // and the order.
        if (child->activeSelf()) {
            items.push_back(child.get());
        }
    }
    ASSERT_EQ(items.size(), 2u);
    const struct {
        const char* spot;
        const char* sprite;
        const char* count;
    } expected[] = {{"RewardPos_1", "ui/piece", "x1"}, {"RewardPos_2", "ui/hint_button", "x3"}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const engine::Vec3 spot = gift->node().findDescendant(expected[i].spot)->worldPosition();
        EXPECT_NEAR(items[i]->worldPosition().x, spot.x, 0.5f) << "item " << i;
        EXPECT_NEAR(items[i]->worldPosition().y, spot.y, 0.5f) << "item " << i;
        EXPECT_EQ(items[i]->findDescendant("img_Reward")->get<engine::Image>()->spriteKey(),
                  expected[i].sprite);
        EXPECT_EQ(items[i]->findDescendant("txt_Numbers")->get<engine::Text>()->text(), expected[i].count);
    }
    Click(*gift->node().findDescendant("obj_Collect"));
    EXPECT_EQ(player->playerTipsCount, 3) << "the piece adds no hints";
}

// The gift window asking the desktop stand-in of the ad network for its rewarded video, which
// runs for its countdown on real time while the test keeps tapping the buttons underneath.
class GiftAdTest : public ResultWindowsTest {
protected:
    // Call this first in each test, as it is not part of SetUp. The plug-in must be installed
    // before the ads manager is created and the SDK manager initialised. It leaves 5 hints, 3 plus
    // the granted 2, and an open gift window that has run for 1.2 s.
    void Start(bool rewardFills) {
        // With rewardFills true the rewarded video comes up on request; with false the request
        // brings no reward.
        OrbelSDK::Standin::StandinSettings settings;
        settings.rewardFills = rewardFills;
        plugin = OrbelSDK::Standin::StandinPlugin::install(settings, folder / "analytics.jsonl");
        ads = std::make_unique<OrbelSDK::AdsManager>();
        manager->GetSDKManager().Init(VantyrGame::SDKManager::EnvironmentOf(manager->GetDataManager()));
        RunFor(2.5);
        player->playerTipsCount = 3;
        GrantRewards(RewardList{{0, 2}});
        gift = RewardsGetWindow::Get();
        gift->OpenWindow({RewardList{{0, 2}}});
        RunFor(1.2);
    }
    // Releases the ads manager before the plug-in it was created on, and both before the base
    // fixture takes the scene down.
    void TearDown() override {
        ads.reset();
        plugin.reset();
        ResultWindowsTest::TearDown();
    }

    void RunFor(double seconds) {
        auto& clock = engine::FrameClock::current();
        // Adding 0.05 repeatedly leaves a small rounding error, and the 1e-9 margin keeps it from
        // causing an extra step: 1.0 s is 20 steps.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            testsupport::stepFrame(scene, clock, 0.05);
        }
        // Work posted to the main thread by the last step would otherwise still be waiting when
        // the test makes its checks.
        engine::MainThreadQueue::instance().drain();
    }

    // The order matters: the ad button goes first, so the plain collect is tapped while the ad
    // request is still unanswered.
    void TapBoth() {
        Click(*gift->node().findDescendant("obj_Collectx2"));
        Click(*gift->node().findDescendant("obj_Collect"));
    }

    // How many analytics lines of the file have this page and action.
    int Sent(const std::string& page, const std::string& action) const {
        // The file holds one JSON object a line, with the page at args[0] and the action at
        // args[2]. It is read afresh on each call, so calls at different moments can give
        // different counts. A line that is not valid JSON throws and fails the test.
        int count = 0;
        std::ifstream in(plugin->analytics().path());
        for (std::string line; std::getline(in, line);) {
            const auto event = nlohmann::json::parse(line);
            count += event["args"][0] == page && event["args"][2] == action ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<OrbelSDK::Standin::StandinPlugin> plugin;
    std::unique_ptr<OrbelSDK::AdsManager> ads;
    RewardsGetWindow* gift = nullptr;
};

TEST_F(GiftAdTest, TapsWhileTheAdPlaysDoNothingAndTheGrantSendsOneEvent) {
    Start(true);
    Click(*gift->node().findDescendant("obj_Collectx2"));
    ASSERT_TRUE(plugin->ads().screen().has_value());
    TapBoth();
    RunFor(1.0);
    TapBoth();
    // By now the ad button has been tapped three times and the plain one twice, and neither may
    // close the window or pay again.
    EXPECT_TRUE(gift->IsOpen());
    EXPECT_EQ(player->playerTipsCount, 5) << "the gift itself, and nothing more while the ad plays";
    // With the 1.0 s above, 5.5 s have passed since the ad was asked for, enough for it to finish
    // and pay: 5 plus 2 is 7.
    RunFor(4.5);
    EXPECT_FALSE(gift->IsOpen());
    EXPECT_EQ(player->playerTipsCount, 7);
    // Three taps on the ad button must lead to one request and one grant, and the ignored plain
    // taps must leave no event behind.
    EXPECT_EQ(Sent("reward", "ask"), 1);
    EXPECT_EQ(Sent("gift", "collectx2"), 1);
    EXPECT_EQ(Sent("gift", "collect"), 0);
}

TEST_F(GiftAdTest, AnUnansweredAdLeavesThePlainCollectWorkingAfterTheWait) {
    Start(false);
    TapBoth();
    EXPECT_TRUE(gift->IsOpen()) << "the plain collect waits for the ad's answer";
    // The plain button is blocked while the answer is outstanding; after this wait the same tap
    // has to work, or a missing ad would trap the player in the window.
    RunFor(2.5);
    Click(*gift->node().findDescendant("obj_Collect"));
    EXPECT_FALSE(gift->IsOpen());
    EXPECT_EQ(player->playerTipsCount, 5);
    // Runs on well past the close, so that a late answer to the old request would show up as extra
    // hints.
    RunFor(6.0);
    EXPECT_EQ(player->playerTipsCount, 5);
    EXPECT_EQ(Sent("gift", "collectx2"), 0);
}

TEST_F(ResultWindowsTest, HintsWithAnEmptyStockAskForARewardedAdAndSpendTheBoughtHint) {
    GameWindow* window = PlayTwoSpotLevel();
    ASSERT_NE(window, nullptr);
    player->playerTipsCount = 0;
    // Both counts are cleared, so that no stored hint can pay and ShowTips has to turn to the ad.
    window->specialDataAsset->helpCount = 0;
    manager->GetSDKManager().isPassRewardAd = false;
    window->ShowTips(true);
    EXPECT_FALSE(window->isInTips);
    EXPECT_EQ(player->playerTipsCount, 0);
    manager->GetSDKManager().isPassRewardAd = true;
    // The ad adds one hint and showing it spends that hint in the same call, so the count goes
    // from 0 to 1 and back, and 0 is right here too.
    window->ShowTips(true);
    EXPECT_TRUE(window->isInTips);
    EXPECT_EQ(player->playerTipsCount, 0);
    // A hint while one shows does nothing.
    window->ShowTips(true);
    EXPECT_EQ(player->playerTipsCount, 0);
    EXPECT_TRUE(window->node().findDescendant("img_Ad")->activeSelf());
}

TEST_F(ResultWindowsTest, AHintZoomsBackAndDimsThenATapOffItLiftsOnlyTheDimming) {
    GameWindow* window = PlayTwoSpotLevel();
    ASSERT_NE(window, nullptr);
    player->playerTipsCount = 2;
    // The circle pool gets its template by hand, as it needs one before it can produce the circles
    // counted below.
    window->node().findDescendant("tipCircleModel")->get<VantyrGame::PoolCaCheObj>()->template_ =
        engine::Template::load(testsupport::sourceDir().string() + "/content/templates/TipCircleModel.json")
            .result;
    auto& zoom = *window->zoomMoveHelper;
    // Both pictures start zoomed to twice their size, so the test can see the hint bring them back
    // to 1 before it marks anything.
    zoom.pic1->setLocalScale({2.0f, 2.0f});
    zoom.pic2->setLocalScale({2.0f, 2.0f});
    auto tipCircles = [&] {
        int shown = 0;
        for (const auto& circle : window->node().findDescendant("trans_TipsCircle")->children()) {
            // Counts active children, because a circle can stay under the parent while it is
            // hidden.
            shown += circle->activeSelf() ? 1 : 0;
        }
        return shown;
    };
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            testsupport::stepFrame(scene, engine::FrameClock::current(), 1.0 / 60.0);
        }
    };

    window->ShowTips(true);
    // The hint is paid for at once, 2 down to 1, although its circle appears later.
    EXPECT_EQ(player->playerTipsCount, 1);
    EXPECT_EQ(tipCircles(), 0) << "the circles wait for the pictures to come back";
    // Fifteen frames are a quarter of a second, which has to be enough for the zoom to end and the
    // circle, the dimming and the light to appear.
    frames(15);
    EXPECT_FLOAT_EQ(zoom.pic1->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(zoom.pic2->localScale().x, 1.0f);
    EXPECT_TRUE(zoom.zhezhao->node().activeSelf());
    EXPECT_TRUE(zoom.whiteGos[0]->img_Light->activeSelf());
    EXPECT_EQ(tipCircles(), 1);

    const int lives = window->Lives();
    // A first tap away from the hint takes off the dimming and the light, but the hint itself
    // stays active with its circle still showing.
    window->game->ClickBg({-300.0f, 300.0f, 0.0f});
    EXPECT_FALSE(zoom.zhezhao->node().activeSelf());
    EXPECT_FALSE(zoom.whiteGos[0]->img_Light->activeSelf());
    EXPECT_TRUE(window->isInTips);
    EXPECT_EQ(tipCircles(), 1);
    EXPECT_EQ(window->Lives(), lives) << "the tap that lifts the dimming costs nothing";
}

} // namespace

namespace {

// Takes x and y as the smaller corner and lets edges touch: an inner span from 10 with width 20
// ends at 30 and fits an outer span from 0 with width 30. There is no tolerance for rounding.
bool IsWithin(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The gift window over the win window: its own panel holds its title, gift and buttons and
// covers the win window's buttons; a tap where one of those lies reaches the gift window.
TEST_F(ResultWindowsTest, TheGiftWindowHasItsOwnPanelAndNoButtonUnderItCanBeHit) {
    GameSettleWindow* settle = GameSettleWindow::Get();
    ASSERT_NE(settle, nullptr);
    settle->OpenWindow({WonLevel(), nullptr, engine::NodeRef(), 12.5f});
    // Four seconds let the win window finish its opening, so its buttons are in place when their
    // bounds are read.
    Frames(240);
    RewardsGetWindow* gift = RewardsGetWindow::Get();
    ASSERT_NE(gift, nullptr);
    gift->OpenWindow({RewardList{{0, 3}}});
    Frames(70);
    engine::Node* panel = gift->node().findDescendant("img_Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->activeInHierarchy());
    const engine::Rect own = engine::ui::canvasBounds(*panel);
    for (const char* part : {"txt_Title", "img_Box", "obj_Collectx2", "obj_Collect"}) {
        EXPECT_TRUE(IsWithin(engine::ui::canvasBounds(*gift->node().findDescendant(part)), own)) << part;
    }
    for (const char* below : {"obj_NewGame", "obj_Home", "img_FinishFrame"}) {
        engine::Node* node = settle->node().findDescendant(below);
        ASSERT_NE(node, nullptr) << below;
        const engine::Rect rect = engine::ui::canvasBounds(*node);
        EXPECT_TRUE(IsWithin(rect, own)) << below << " lies under the gift window's panel";
        // Aims at the middle of the covered part, where that part would be hit if the panel let
        // the pointer through. The hit may be the gift window's root or anything below it.
        const engine::Node* hit = engine::ui::raycast(scene, {rect.x + rect.width / 2, rect.y + rect.height / 2});
        ASSERT_NE(hit, nullptr) << below;
        EXPECT_TRUE(hit == &gift->node() || hit->isChildOf(gift->node())) << below << " is hit through: " << hit->path();
    }
}

} // namespace
