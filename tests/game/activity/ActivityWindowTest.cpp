/*
 * Checks how the postcard window turns saved records into pages, tiles and buttons, and how taps,
 * swipes and wins change them. The fixture loads a small config table and fetches the shared
 * records and the window; tests set the records up before Open(), because the opening reads them
 * to choose a page and a tile. Input goes straight to the listeners, and time moves through
 * RunTweens() or stepped frames, so time has to be advanced before the end of a turn, fade or
 * bounce can be checked.
 */
#include "ActivityFixture.h"
#include "FrameLoop.h"

#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "game/activity/ActivityGetWindow.h"
#include "game/activity/ActivityRuleWindow.h"
#include "game/activity/ActivityWindow.h"
#include "game/config/WCFGDataAsset.h"
#include "game/core/CoreBehaviours.h"
#include "game/core/UIListener.h"
#include "game/data/ActivityDataAsset.h"
#include "game/data/PlayerSpecialFlags.h"
#include "game/data/UserFileData.h"
#include "game/play/GameWindow.h"
#include "game/ui/MainWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VantyrGame;
using namespace VantyrGame::Games;

// A postcard of `n` x `n` tiles whose colour sets go round 1..4.
ActivityCardItemCFG Postcard(int id, int n, int undo, int tips) {
    std::vector<int> colors;
    for (int i = 0; i < n * n; ++i) {
        // For n = 2 the sets are 1, 2, 3, 4; for n = 7 the last tile, index 48, gets 1 + 48 % 4 =
        // 1. Set 0 is left out because the selected tile wears it.
        colors.push_back(1 + i % 4);
    }
    return ActivityCardItemCFG(id, "ui/postcard_1", 3000 + id, n, colors, undo, tips,
                               std::vector<int>(static_cast<std::size_t>(n * n), 3));
}

ItemColorInfo Scheme(int id) {
    const float v = 0.2f * static_cast<float>(id);
    return {id, {v, 0.5f, 0.5f, 1.0f}, {0.5f, v, 0.5f, 1.0f}, {0.5f, 0.5f, v, 1.0f}, {v, v, 0.5f, 1.0f}};
}

// A postcard event running at the fixture's now with postcards 11 and 12 (2 x 2) and 13 (7 x 7);
// postcard 11 awards no undo uses.
class ActivityWindowTest : public activitytest::ActivityFixture {
public:
    // Postcard `id` finished, or unlocked with its first `won` tiles won.
    void Finish(int id) {
        // Leaves the following postcard's lock alone: after Finish(11) on its own, postcard 12 is
        // still locked, and several tests depend on that.
        auto card = records->GetCardData(id);
        card->isLock = false;
        card->isFinish = true;
    }
    void Unlock(int id, int won, int tiles) {
        auto card = records->GetCardData(id);
        card->isLock = false;
        // Called for its effect on the record, before any tile level is touched. `tiles` has to be
        // the postcard's own tile count: 4 for a 2 x 2, 49 for the 7 x 7.
        card->GetActivityProgress(tiles);
        for (int i = 0; i < won; ++i) {
            card->GetCardChipLevel(i)->finishCount = 3;
        }
    }

protected:
    void SetUp() override {
        ActivityFixture::SetUp();
        auto cfg = TablesWithOneLevel();
        cfg->activityCFG.activityInfo = {ActivityOpenInfoCFG(1, "Card", "bg", "icon", 2101, 864000,
                                                             JuneFifth2026Noon - 3600, {11, 12, 13}, {})};
        cfg->activityCFG.cardItems = {Postcard(11, 2, 0, 2), Postcard(12, 2, 1, 3), Postcard(13, 7, 2, 1)};
        for (int id = 0; id <= 4; ++id) {
            cfg->itemColors.push_back(Scheme(id));
        }
        StringStringDictionary texts{
            {"2101", "Postcards"}, {"73", "Ends in"}, {"97", "Start"}, {"74", "Locked"}};
        shelltest::AddTimeAndDateTexts(texts);
        LoadTables(cfg, std::move(texts));
        // The table pointer is fetched after LoadTables() so that it points at the tables loaded
        // above; a later test compares addresses inside it.
        activityTable = manager->GetCFG<ActivityCFGDataAsset>();
        records = manager->GetDataManager().GetSaveDataAsset<ActivityDataAsset>();
        window = ActivityWindow::Get();
        ASSERT_NE(window, nullptr);
    }

    void Open() { window->Open({.activityInfo = &activityTable->activityInfo[0], .reduceTime = 3600.0}); }

    // Calls the listener directly, past raycasts and the group's interactable flag. A tap
    // therefore reaches even a hidden or blocked button, and the window's own guards have to
    // refuse it. The node must carry a UIListener.
    static void Tap(engine::Node& node) { node.get<UIListener>()->pointerClick(engine::PointerEvent{}); }
    static void RunTweens(float seconds) {
        // Advances in steps of 0.05 s, so the time run is rounded up to whole steps. Many callers
        // add 0.1 s to a duration to be sure its tween has ended. Only the tweens move; no scene
        // frame is stepped.
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            engine::Tweens::update(0.05f, 0.05f);
        }
    }

    ActivityWindowPageItem& Centre() const { return *window->CentrePage(); }
    ActivityItem& Tile(int i) const { return *Centre().GetItem(i); }
    bool Shown(const engine::NodeRef& button) const { return button->activeSelf(); }
    // Joins the names of the buttons whose own active flag is set, in the fixed order below, with
    // single spaces: "start" for one, "" for none. One comparison thus also proves that the other
    // buttons are hidden.
    std::string Buttons() const {
        std::string shown;
        for (const auto& [name, button] :
             {std::pair{"start", window->obj_Start}, std::pair{"last", window->obj_Last},
              std::pair{"next", window->obj_Next}, std::pair{"continue", window->obj_Continue},
              std::pair{"restart", window->obj_ReStart}}) {
            if (button->activeSelf()) {
                shown += shown.empty() ? name : std::string(" ") + name;
            }
        }
        return shown;
    }
    std::vector<float> PageXs() const {
        std::vector<float> xs;
        for (const auto& page : window->pageItems) {
            xs.push_back(page->node().localPosition().x);
        }
        return xs;
    }

    const ActivityCFGDataAsset* activityTable = nullptr;
    std::shared_ptr<ActivityDataAsset> records;
    ActivityWindow* window = nullptr;
};

// One set of saved records and what the first opening must make of it. `page` counts from 0,
// `buttons` is in the form Buttons() returns, and `selected` is -1 when no tile is selected.
struct OpeningCase {
    const char* name;
    std::function<void(ActivityWindowTest&)> prepare;
    int page;
    int card;
    const char* buttons;
    int selected;
    bool lockCover;
};

class ActivityWindowOpeningTest : public ActivityWindowTest,
                                  public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(ActivityWindowOpeningTest, TheFirstOpeningShowsThePageAndButtonsTheRecordsCallFor) {
    const OpeningCase& c = GetParam();
    // Has to come before Open(): the first opening picks its page and tile from the records as
    // they stand then.
    c.prepare(*this);
    Open();
    EXPECT_EQ(window->nowPage, c.page);
    EXPECT_EQ(window->CurrentCardID(), c.card);
    EXPECT_EQ(Buttons(), c.buttons);
    EXPECT_EQ(window->SelectedTile(), c.selected);
    EXPECT_EQ(Centre().di_Lock->activeSelf(), c.lockCover);
    EXPECT_FALSE(records->GetCardData(11)->isLock) << "the first postcard is always open";
    ASSERT_EQ(window->pointsItems.size(), 3u);
    for (std::size_t i = 0; i < window->pointsItems.size(); ++i) {
        EXPECT_EQ(window->pointsItems[i]->Selected(), static_cast<int>(i) == c.page) << "dot " << i;
    }
}

// The page is the first unfinished postcard, or the last one when all three are finished; the tile
// is the first one not won. With tiles 0 and 1 of postcard 11 won, tile 2 is selected on page 0.
INSTANTIATE_TEST_SUITE_P(
    Records, ActivityWindowOpeningTest,
    ::testing::Values(OpeningCase{"NewPlayer", [](ActivityWindowTest&) {}, 0, 11, "start", 0, false},
                      OpeningCase{"FirstTilesWon",
                                  [](ActivityWindowTest& fixture) { fixture.Unlock(11, 2, 4); }, 0, 11,
                                  "start", 2, false},
                      OpeningCase{"FirstFinishedSecondStarted",
                                  [](ActivityWindowTest& fixture) {
                                      fixture.Finish(11);
                                      fixture.Unlock(12, 1, 4);
                                  },
                                  1, 12, "start", 1, false},
                      OpeningCase{"AllFinishedLastPageNoButton",
                                  [](ActivityWindowTest& fixture) {
                                      // No unfinished postcard is left, so the window rests on the
                                      // last page, with no tile to select and no next page to
                                      // offer.
                                      fixture.Finish(11);
                                      fixture.Finish(12);
                                      fixture.Finish(13);
                                  },
                                  2, 13, "", -1, false},
                      OpeningCase{"LockedCentreOnlyPrevious",
                                  [](ActivityWindowTest& fixture) { fixture.Finish(11); }, 1, 12, "last", -1,
                                  true},
                      OpeningCase{"LockedLastPageNoButton",
                                  [](ActivityWindowTest& fixture) {
                                      fixture.Finish(11);
                                      fixture.Finish(12);
                                  },
                                  2, 13, "", -1, true}),
    [](const ::testing::TestParamInfo<OpeningCase>& param) { return std::string(param.param.name); });

TEST_F(ActivityWindowTest, AFreshPostcardShowsEveryTileInItsColoursAndTheSelectedOnePulsing) {
    Open();
    EXPECT_EQ(window->txt_EventName->text(), "Postcards");
    EXPECT_EQ(Centre().txt_Progress->text(), "0/4");
    EXPECT_EQ(Centre().totalCount, 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("tile " + std::to_string(i));
        const ActivityItem& tile = Tile(i);
        EXPECT_FLOAT_EQ(tile.group->alpha(), 1.0f);
        EXPECT_TRUE(tile.group->blocksRaycasts());
        EXPECT_FALSE(tile.img_Circle->node().activeSelf()) << "not started";
        // Tile 0 is selected and wears scheme 0. The rest keep their own: tile 1 has scheme 2,
        // tile 3 has scheme 1 + 3 % 4 = 4.
        const int scheme = i == 0 ? 0 : 1 + i % 4;
        EXPECT_FLOAT_EQ(tile.img_di->color().r, Scheme(scheme).color_di.r);
        EXPECT_FLOAT_EQ(tile.img_lock->color().g, Scheme(scheme).color_lock.g);
        EXPECT_EQ(tile.Pulsing(), i == 0);
    }
    RunTweens(0.35f);
    EXPECT_NEAR(Tile(0).img_lock->node().localScale().x, ActivityItem::kPulseScale, 0.01f);
    EXPECT_FLOAT_EQ(Tile(1).img_lock->node().localScale().x, 1.0f);
}

struct TapCase {
    const char* name;
    int tap;
    int selected;
};

class ActivityWindowTapTest : public ActivityWindowTest, public ::testing::WithParamInterface<TapCase> {};

// Tile 0 is uncovered, tile 1 selected, tile 3 started.
TEST_P(ActivityWindowTapTest, ATapSelectsTheTileUnlessItIsSelectedOrUncovered) {
    const TapCase& c = GetParam();
    Unlock(11, 1, 4);
    // One win out of three: started, yet still covered, so the tile can be selected and does not
    // count as progress.
    records->GetCardData(11)->GetCardChipLevel(3)->finishCount = 1;
    Open();
    ASSERT_EQ(window->SelectedTile(), 1);
    Tap(*Tile(c.tap).btn_Click);
    EXPECT_EQ(window->SelectedTile(), c.selected);
    EXPECT_EQ(Tile(1).Pulsing(), c.selected == 1);
    EXPECT_EQ(Tile(3).Pulsing(), c.selected == 3);
    if (c.selected != 1) {
        EXPECT_FLOAT_EQ(Tile(1).img_lock->node().localScale().x, 1.0f) << "the old selection stops";
        EXPECT_FLOAT_EQ(Tile(1).img_di->color().r, Scheme(2).color_di.r) << "and gets its own colours";
        EXPECT_TRUE(Tile(3).img_Circle->node().activeSelf()) << "a started tile shows its ring";
    }
    EXPECT_EQ(Buttons(), "start");
    EXPECT_EQ(Centre().txt_Progress->text(), "1/4");
}

INSTANTIATE_TEST_SUITE_P(Tiles, ActivityWindowTapTest,
                         ::testing::Values(TapCase{"AnotherTile", 3, 3}, TapCase{"TheSelectedTile", 1, 1},
                                           TapCase{"AnUncoveredTile", 0, 1}),
                         [](const ::testing::TestParamInfo<TapCase>& param) {
                             return std::string(param.param.name);
                         });

// A drag from a given page. A positive `drag` moves the pointer left, as the event's x becomes 540
// - drag.
struct SwipeCase {
    const char* name;
    int finished; // postcards finished before the opening
    float drag;   // towards the next page when positive
    bool refused; // the drag test keeps the pages still
    int page;
};

class ActivityWindowSwipeTest : public ActivityWindowTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(ActivityWindowSwipeTest, ASwipeTurnsToANeighbourOrSpringsBack) {
    const SwipeCase& c = GetParam();
    for (int i = 0; i < c.finished; ++i) {
        Finish(11 + i);
    }
    // Unlocks the first unfinished postcard so that the opening lands on page `finished`. Postcard
    // 13, reached with two finished, has 49 tiles; the others have 4. With three finished there is
    // nothing left to unlock and the last page opens.
    if (c.finished < 3) {
        Unlock(11 + c.finished, 0, c.finished == 2 ? 49 : 4);
    }
    Open();
    const std::vector<float> xs = PageXs();
    GameDragHelper& drag = *window->dragHelper;
    engine::PointerEvent event;
    // The distance is given in the helper's local units and turned into world positions, so it
    // does not depend on how the canvas is scaled.
    event.position = drag.node().localToWorld({540.0f, 600.0f});
    drag.pointerPotentialDrag(event);
    drag.pointerBeginDrag(event);
    event.position = drag.node().localToWorld({540.0f - c.drag, 600.0f});
    drag.pointerDragMove(event);
    if (c.refused) {
        EXPECT_EQ(PageXs(), xs) << "refused: nothing moved";
    } else {
        EXPECT_FLOAT_EQ(PageXs()[1], xs[1] - c.drag) << "the pages follow the pointer";
    }
    drag.pointerEndDrag(event);
    RunTweens(ActivityWindow::kTurnSeconds + 0.1f);
    EXPECT_EQ(window->nowPage, c.page);
    EXPECT_FALSE(window->isAni);
    EXPECT_TRUE(window->group_This->interactable());
    // Whichever way the pages went, the three slots end in the same places again, with the centre
    // slot at 0; only the postcards they show differ.
    const std::vector<float> centred = PageXs();
    EXPECT_FLOAT_EQ(centred[1], 0.0f) << "the centre page sits in the middle";
    EXPECT_FLOAT_EQ(centred[0], -ActivityWindow::kContentWidth);
    EXPECT_FLOAT_EQ(centred[2], ActivityWindow::kContentWidth);
    EXPECT_EQ(window->CurrentCardID(), 11 + c.page);
}

// The first two cases start at an end and pull outwards. The others start on page 1: 150 springs
// back, 400 goes to page 2 and -400 to page 0.
INSTANTIATE_TEST_SUITE_P(Pages, ActivityWindowSwipeTest,
                         ::testing::Values(SwipeCase{"PastTheFirstPage", 0, -400.0f, true, 0},
                                           SwipeCase{"PastTheLastPage", 3, 400.0f, true, 2},
                                           SwipeCase{"TooShortToTurn", 1, 150.0f, false, 1},
                                           SwipeCase{"ToTheNextPage", 1, 400.0f, false, 2},
                                           SwipeCase{"ToThePreviousPage", 1, -400.0f, false, 0}),
                         [](const ::testing::TestParamInfo<SwipeCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ActivityWindowTest, TheArrowsTurnPagesAndTheDotsAndNeighboursFollow) {
    Finish(11);
    Open();
    ASSERT_EQ(Buttons(), "last");
    Tap(*window->obj_Last);
    EXPECT_TRUE(window->isAni);
    EXPECT_FALSE(window->group_This->interactable()) << "a turn blocks touches";
    EXPECT_EQ(Buttons(), "");
    // The button is hidden and the group blocked by now, but Tap() reaches the listener anyway, so
    // the window itself has to refuse while isAni is set.
    Tap(*window->obj_Last);
    RunTweens(ActivityWindow::kTurnSeconds + 0.1f);
    EXPECT_EQ(window->nowPage, 0) << "a second turn during the first is ignored";
    EXPECT_EQ(Buttons(), "next");
    EXPECT_TRUE(window->pointsItems[0]->Selected());
    EXPECT_FALSE(window->pointsItems[1]->Selected());
    EXPECT_FALSE(window->pageItems[0]->node().activeSelf()) << "nothing left of the first page";
    EXPECT_EQ(window->pageItems[2]->CardID(), 12);
    Tap(*window->obj_Next);
    RunTweens(ActivityWindow::kTurnSeconds + 0.1f);
    EXPECT_EQ(window->nowPage, 1);
    EXPECT_EQ(window->pageItems[0]->CardID(), 11);
    EXPECT_EQ(window->pageItems[2]->CardID(), 13);
}

TEST_F(ActivityWindowTest, TilesShareTheNineHundredPixelSquareInWholePixelCells) {
    struct Case {
        int lineCount;
        int cell;
    };
    // 900 / 7 is 128.57, cut to 128, so a row of seven covers 896 pixels and leaves 4 unused.
    for (const Case& c : std::vector<Case>{{2, 450}, {3, 300}, {4, 225}, {7, 128}}) {
        EXPECT_EQ(ActivityWindowPageItem::CellSize(c.lineCount), c.cell) << c.lineCount << " a row";
    }
    Finish(11);
    Finish(12);
    Unlock(13, 0, 49);
    Open();
    ASSERT_EQ(Centre().totalCount, 49);
    ASSERT_GE(Centre().items.size(), 49u);
    const engine::Node& last = Tile(48).node();
    EXPECT_FLOAT_EQ(last.size().x, 128.0f);
    EXPECT_FLOAT_EQ(last.size().y, 128.0f);
    // Tile 48 is in column 48 % 7 = 6 and row 48 / 7 = 6, with its anchor at the cell's middle: 6
    // * 128 + 64 = 832.
    EXPECT_FLOAT_EQ(last.anchoredPosition().x, 6 * 128.0f + 64.0f);
    EXPECT_FLOAT_EQ(last.anchoredPosition().y, 6 * 128.0f + 64.0f);
    EXPECT_EQ(Centre().txt_Progress->text(), "0/49");
}

TEST_F(ActivityWindowTest, StartOpensTheSelectedTilesLevelAndBackKeepsTheTile) {
    Open();
    Tap(*Tile(2).btn_Click);
    Tap(*window->obj_Start);
    EXPECT_EQ(opener.gameWindows, 1);
    EXPECT_TRUE(window->IsOpen()) << "the window stays under the play window";
    // The return without a win: the selection stays where the player left it, and Start is offered
    // again.
    window->QuitFlash();
    EXPECT_EQ(window->SelectedTile(), 2);
    EXPECT_TRUE(Tile(2).Pulsing());
    EXPECT_EQ(Buttons(), "start");
}

TEST_F(ActivityWindowTest, AWonTileFadesAndCountsThenTheNextTileIsSelected) {
    Open();
    // The record has to say the tile is won before WinFlash() is called; the flash checks it, as
    // the last part of this test shows.
    records->GetCardData(11)->GetCardChipLevel(0)->finishCount = 3;
    window->WinFlash(0);
    EXPECT_EQ(Centre().txt_Progress->text(), "1/4");
    EXPECT_FALSE(window->group_This->interactable());
    RunTweens(ActivityItem::kFinishSeconds + 0.1f);
    EXPECT_FLOAT_EQ(Tile(0).group->alpha(), 0.0f);
    EXPECT_FALSE(Tile(0).group->blocksRaycasts());
    EXPECT_EQ(window->SelectedTile(), 1);
    EXPECT_EQ(Buttons(), "start");
    EXPECT_TRUE(window->group_This->interactable());
    window->WinFlash(2);
    RunTweens(ActivityItem::kFinishSeconds + 0.1f);
    EXPECT_EQ(Centre().txt_Progress->text(), "1/4") << "a tile not yet won does not fade";
    EXPECT_FLOAT_EQ(Tile(2).group->alpha(), 1.0f);
    EXPECT_EQ(window->SelectedTile(), 1);
}

TEST_F(ActivityWindowTest, TheLastTileCompletesThePostcardUnlocksTheNextAndGrantsTheTools) {
    Unlock(11, 3, 4);
    auto special = manager->GetDataManager().GetSaveDataAsset<SpecialGameDataAsset>();
    const int undo = special->unDoCount;
    const int help = special->helpCount;
    Open();
    ASSERT_EQ(window->SelectedTile(), 3);
    records->GetCardData(11)->GetCardChipLevel(3)->finishCount = 3;
    window->WinFlash(3);
    // This runs the fade only. The record, the next postcard's lock and the next page are already
    // settled by then, before the bounce has ended.
    RunTweens(ActivityItem::kFinishSeconds + 0.1f);
    EXPECT_TRUE(records->GetCardData(11)->isFinish);
    EXPECT_EQ(records->GetCardData(11)->finishTime, "2026/06/05");
    EXPECT_FALSE(records->GetCardData(12)->isLock);
    EXPECT_EQ(window->pageItems[2]->CardID(), 12);
    EXPECT_EQ(window->pageItems[2]->txt_Progress->text(), "0/4") << "the next postcard is drawn unlocked";
    EXPECT_EQ(Centre().txt_Progress->text(), "");
    EXPECT_EQ(special->helpCount, help) << "the tools come when the bounce ends";
    // The bounce goes up and then back, and its end grants postcard 11's award: 0 undo uses and 2
    // helps.
    RunTweens(ActivityWindowPageItem::kFinishUpSeconds + ActivityWindowPageItem::kFinishBackSeconds + 0.1f);
    EXPECT_EQ(special->unDoCount, undo) << "X0: no undo uses";
    EXPECT_EQ(special->helpCount, help + 2);
    // In the save before the won window shows them: a quit there keeps them.
    const std::string saved = UserFileData::GetInstance()->GetStringForKey("GameAllDataAsset", "");
    // Looks for the new count in the stored save text, so a change made only to the live record
    // would fail.
    EXPECT_NE(saved.find("\"helpCount\":" + std::to_string(help + 2)), std::string::npos) << saved;
    EXPECT_EQ(Buttons(), "next");
    EXPECT_TRUE(window->group_This->interactable());
    EXPECT_FLOAT_EQ(Centre().node().localScale().x, 1.0f);
    ActivityGetWindow* won = ActivityGetWindow::Get();
    ASSERT_NE(won, nullptr);
    EXPECT_TRUE(won->IsOpen());
    EXPECT_EQ(won->txt_GetUnDoCount->text(), "X0");
    EXPECT_EQ(won->txt_GetHelpCount->text(), "X2");
}

TEST_F(ActivityWindowTest, HowToPlayOpensThePostcardRules) {
    Open();
    Tap(*window->obj_Tips);
    ActivityRuleWindow* rules = ActivityRuleWindow::Get();
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->IsOpen());
}

TEST_F(ActivityWindowTest, APostcardWhoseTilesAreAllWonButNotFinishedCompletesOnOpening) {
    // The tiles are all won but isFinish is still false, as it would be if the game stopped
    // between the last win and the completion. No WinFlash() is called, so Open() alone has to
    // finish the job.
    Unlock(11, 4, 4);
    Open();
    RunTweens(1.0f);
    EXPECT_TRUE(records->GetCardData(11)->isFinish);
    EXPECT_FALSE(records->GetCardData(12)->isLock);
    EXPECT_EQ(Buttons(), "next");
}

TEST_F(ActivityWindowTest, ALaterOpeningKeepsThePageAndSelectionAndShowsStartAgain) {
    Open();
    Tap(*Tile(2).btn_Click);
    // The same window object is opened again, so the page and tile come from its own state and not
    // from the first-opening choice, which would be tile 0.
    window->CloseWindow();
    EXPECT_FALSE(window->isOpen);
    Open();
    EXPECT_EQ(window->SelectedTile(), 2);
    EXPECT_EQ(Buttons(), "start");
    engine::FrameClock clock;
    // Twenty frames of 0.1 s take 2 s off 3600, leaving 3598 s, or 59 min 58 s, which is shown as
    // "59m".
    for (int i = 0; i < 20; ++i) {
        testsupport::stepFrame(scene, clock, 0.1);
    }
    EXPECT_NEAR(window->reduceTime, 3600.0 - 2.0, 1e-3)
        << "the countdown starts again from what is passed in";
    EXPECT_EQ(window->txt_EndTime->text(), "59m") << "in the largest unit that matters";
}

TEST_F(ActivityWindowTest, TheHomePagesEventCardOpensThePostcardWindowForAPostcardEvent) {
    MainWindow* main = ui->GetMainWindow();
    ASSERT_NE(main, nullptr);
    main->homeUIPage->Init(HomeUIPageSetup{});
    ASSERT_TRUE(main->homeUIPage->activity.isActivity);
    main->homeUIPage->ClickActivityCard();
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(window->activityInfo, &activityTable->activityInfo[0]);
    EXPECT_EQ(window->CurrentCardID(), 11);
}

} // namespace
