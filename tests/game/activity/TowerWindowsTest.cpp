/*
 * Drives the tower, result and rule windows, and the home page and play window around them,
 * against a small configuration at a fixed point in time. SetUp loads two towers that are already
 * running and keeps hold of the activity table, the saved activity data and the tower window. A
 * test opens a tower, writes wins straight into its record, then calls Flash or opens the result
 * window so that the views take up the new counts. TowerResultTest puts the result window on top
 * and builds its opening from that same shared record. Tweens and frames are stepped by hand, so
 * nothing waits on real time.
 */
#include "ActivityFixture.h"

#include "FrameLoop.h"
#include "engine/ui/RectMask.h"

#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "game/activity/ActivityTowerSettleWindow.h"
#include "game/activity/TowerActivityRuleWindow.h"
#include "game/activity/TowerActivityWindow.h"
#include "game/config/WCFGDataAsset.h"
#include "game/core/CoreBehaviours.h"
#include "game/core/UIListener.h"
#include "game/data/ActivityDataAsset.h"
#include "game/play/GameWindow.h"
#include "game/ui/MainWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace VantyrGame;
using namespace VantyrGame::Games;

constexpr std::int64_t kNoon = shelltest::ShellFixture::JuneFifth2026Noon;

// A tower activity running at the fixture's now (June 5th 2026) with `floors` floors: a piece
// on every second floor, hints on the others, all on postcard 1.
ActivityOpenInfoCFG Tower(int index, int floors, std::vector<ActivityTowerInfo>& table) {
    std::vector<std::string> ids;
    for (int i = 0; i < floors; ++i) {
        // Ids read A<index>F<floor> with floors counted from 1, so floor 2 of tower 1 is "A1F2".
        // Its levels add two more digits, as in the "A1F202" expected from the play button.
        const std::string id = "A" + std::to_string(index) + "F" + std::to_string(i + 1);
        ids.push_back(id);
        // Exactly one of the two reward columns is filled per floor. For i = 1 (floor 2) the piece
        // column gets "1,4" and the hints stay empty; for i = 0 (floor 1) it is the other way
        // round.
        table.emplace_back(id, i % 2 == 1 ? "1,4" : "", i % 2 == 1 ? "" : "0,1", "1");
    }
    // The start lies an hour back and the tower lasts 864000 seconds, so it is under way with
    // 860400 seconds left.
    return ActivityOpenInfoCFG(index, "Tower", "bg", "icon", 2001, 864000, kNoon - 3600, {}, ids);
}

class TowerWindowsTest : public activitytest::ActivityFixture {
protected:
    void SetUp() override {
        ActivityFixture::SetUp();
        auto cfg = TablesWithOneLevel();
        // Both calls append to the same floor table. A braced list is evaluated left to right, so
        // A1F1 to A1F16 come before A2F1 to A2F4.
        cfg->activityCFG.activityInfo = {Tower(1, 16, cfg->activityCFG.towerItemInfos),
                                         Tower(2, 4, cfg->activityCFG.towerItemInfos)};
        ActivityCardItemCFG card;
        card.cardId = 1;
        // Two pieces per line make a 2 x 2 postcard. Its four pieces are the four covers the
        // result tests read, and floors 2, 4, 6 and 8 complete it.
        card.cardLineCount = 2;
        card.cardSourceNmae = "ui/postcard_1";
        cfg->activityCFG.cardItems.push_back(card);
        // The tests compare whole strings, so changing a text here changes their expectations.
        // With one win out of three, text 1023 comes out as "1 of 3 won".
        StringStringDictionary texts{{"1023", "{0} of {1} won"}, {"1028", "Floors to the next piece: "},
                                     {"1029", "Hurry"},          {"1025", "Piece"},
                                     {"2001", "Sky Tower"},      {"16", "Play"}};
        shelltest::AddTimeAndDateTexts(texts);
        LoadTables(cfg, std::move(texts));
        // Fetched after LoadTables, because the manager hands out what was loaded there. The home
        // page test compares an address inside this table with the activity the window holds.
        activityTable = manager->GetCFG<ActivityCFGDataAsset>();
        activities = manager->GetDataManager().GetSaveDataAsset<ActivityDataAsset>();
        tower = TowerActivityWindow::Get();
        ASSERT_NE(tower, nullptr);
    }

    // The index is the position in the activity list, not activityIndex: 0 opens the 16-floor
    // tower whose index is 1, and 1 opens the four-floor tower whose index is 2.
    void OpenTower(int index, double seconds = 3600.0) {
        tower->Open({.activityInfo = &activityTable->activityInfo[static_cast<std::size_t>(index)],
                     .reduceTime = seconds});
    }

    // Calls the click handler directly, without any hit test. The named node must exist below the
    // window and carry a UIListener, as both are dereferenced at once.
    static void Tap(engine::Node& window, const char* name) {
        window.findDescendant(name)->get<UIListener>()->pointerClick(engine::PointerEvent{});
    }

    // Plays tweens in steps of 0.05 s, so the time that passes is the request rounded up to a
    // whole step. Small steps let a chain of tweens go through its stages instead of jumping to
    // the end.
    static void RunTweens(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            engine::Tweens::update(0.05f, 0.05f);
        }
    }

    const ActivityCFGDataAsset* activityTable = nullptr;
    std::shared_ptr<ActivityDataAsset> activities;
    TowerActivityWindow* tower = nullptr;
};

TEST_F(TowerWindowsTest, AFreshTowerShowsFloorOneOpenAndMarkedAndTheOthersLocked) {
    OpenTower(0);
    ASSERT_EQ(tower->FloorCount(), 16);
    ASSERT_NE(tower->towerDataInfo, nullptr);
    EXPECT_EQ(tower->txt_EventName->text(), "Sky Tower");
    for (int i = 0; i < 16; ++i) {
        const TowerItem& view = *tower->towerItems[static_cast<std::size_t>(i)];
        SCOPED_TRACE("floor " + std::to_string(i + 1));
        EXPECT_TRUE(view.node().activeInHierarchy());
        EXPECT_EQ(view.towerID, i);
        EXPECT_EQ(view.nowTower, tower->towerDataInfo->towers[static_cast<std::size_t>(i)]);
        // Even the floor to play is in state Lock, since it has no win yet. Its open look comes
        // from being next to play, not from itemState.
        EXPECT_EQ(view.itemState, TowerItemState::Lock);
        EXPECT_EQ(view.IsNextToPlay(), i == 0);
        EXPECT_EQ(view.img_Here->node().activeSelf(), i == 0) << "the you-are-here mark";
        EXPECT_EQ(view.img_UnLockBG->node().activeSelf(), i == 0) << "the floor to play looks open";
        // Floor 1 shows its number (1), floor 2 the piece mark (2) and floor 3 the padlock (0).
        // The next two checks say the same of the lock and piece images.
        EXPECT_EQ(view.Look().mark, i == 0 ? 1 : i % 2 == 1 ? 2 : 0) << "number, piece mark or padlock";
        EXPECT_EQ(view.img_Lock->node().activeSelf(), i % 2 == 0 && i != 0);
        EXPECT_EQ(view.img_Clip->node().activeSelf(), i % 2 == 1);
    }
    EXPECT_EQ(tower->towerItems[0]->txt_Number->text(), "1");
    EXPECT_TRUE(tower->obj_Play->activeSelf());
}

TEST_F(TowerWindowsTest, AfterFloorOneTheNextFloorIsOpenAndMarkedInsideTheVisibleWindow) {
    OpenTower(0);
    // Three wins complete a floor. Writing to the record does not redraw anything by itself, so
    // Flash has to follow before the views are read.
    tower->towerDataInfo->towers[0]->finishCount = 3;
    tower->Flash();
    const TowerItem& first = *tower->towerItems[0];
    const TowerItem& second = *tower->towerItems[1];
    EXPECT_FALSE(first.IsNextToPlay());
    EXPECT_FALSE(first.img_Here->node().activeSelf());
    EXPECT_TRUE(second.IsNextToPlay());
    EXPECT_TRUE(second.img_Here->node().activeInHierarchy());
    EXPECT_TRUE(second.img_UnLockBG->node().activeSelf());
    EXPECT_FALSE(second.img_Lock->node().activeSelf());
    EXPECT_TRUE(second.img_Clip->node().activeSelf()) << "floor 2 holds a piece";
    EXPECT_FALSE(tower->towerItems[2]->img_UnLockBG->node().activeSelf()) << "floor 3 stays locked";
    // Centred between the opaque header band and the play button, wholly in sight.
    const engine::Rect floor = engine::ui::canvasBounds(second.node());
    const engine::Rect band = engine::ui::canvasBounds(*tower->node().findDescendant("img_PurpleMask"));
    const engine::Rect play = engine::ui::canvasBounds(*tower->obj_Play);
    EXPECT_GE(floor.y, band.y + band.height);
    EXPECT_LE(floor.y + floor.height, play.y);
}

TEST_F(TowerWindowsTest, AShorterTowerAfterALongerOneShowsOnlyItsFloors) {
    OpenTower(0);
    OpenTower(1);
    ASSERT_EQ(tower->FloorCount(), 4);
    // The 16 views built for the longer tower stay in the list for reuse. Those past the fourth
    // must be hidden, or floors of the previous tower would show.
    ASSERT_GE(tower->towerItems.size(), 16u);
    for (std::size_t i = 0; i < tower->towerItems.size(); ++i) {
        EXPECT_EQ(tower->towerItems[i]->node().activeInHierarchy(), i < 4) << "view " << i;
    }
    // A reused view must also be bound to the new tower's floor, not just be visible.
    EXPECT_EQ(tower->towerItems[3]->nowTower->towerID, "A2F4");
}

TEST_F(TowerWindowsTest, TheFirstWinShowsFloorOneAtAThirdWithItsNumber) {
    OpenTower(0);
    tower->towerDataInfo->towers[0]->finishCount = 1;
    tower->Flash();
    const TowerItem& first = *tower->towerItems[0];
    EXPECT_EQ(first.itemState, TowerItemState::UnLock);
    EXPECT_TRUE(first.img_UnLockBG->node().activeSelf());
    EXPECT_TRUE(first.img_Progress->node().activeSelf());
    // The fill is wins over the three needed, so one win gives 1/3.
    EXPECT_FLOAT_EQ(first.img_Progress->fillAmount(), 1.0f / 3.0f);
    EXPECT_TRUE(first.txt_Number->node().activeSelf());
    EXPECT_EQ(first.txt_Number->text(), "1");
    EXPECT_FALSE(first.img_Lock->node().activeSelf());
}

TEST_F(TowerWindowsTest, AFinishedTowerHidesPlayAndItsRecordIsKeptForTheNextOpening) {
    OpenTower(1);
    const auto record = tower->towerDataInfo;
    for (const auto& floor : record->towers) {
        floor->finishCount = 3;
    }
    tower->Flash();
    EXPECT_FALSE(tower->obj_Play->activeSelf());
    EXPECT_TRUE(tower->towerItems[1]->img_ClipCompleted->node().activeSelf());
    OpenTower(1);
    // Compares the shared pointers, not the contents: reopening must find the same record. The
    // size check below rules out a second record for the same tower.
    EXPECT_EQ(tower->towerDataInfo, record);
    EXPECT_EQ(activities->towerData.size(), 1u);
}

TEST_F(TowerWindowsTest, TheCountdownRunsDownToZeroAndStops) {
    OpenTower(0, 61.0);
    engine::FrameClock clock;
    // 20 frames of 0.1 s take 2 s off the 61, which brings the text under a minute.
    for (int i = 0; i < 20; ++i) {
        testsupport::stepFrame(scene, clock, 0.1);
    }
    EXPECT_NEAR(tower->reduceTime, 59.0, 1e-3);
    EXPECT_EQ(tower->txt_EndTime->text(), "59s") << "below a minute, the seconds";
    // These 70 s are more than the 59 left, so the exact zero below shows that the count is held
    // there and does not turn negative.
    for (int i = 0; i < 700; ++i) {
        testsupport::stepFrame(scene, clock, 0.1);
    }
    EXPECT_EQ(tower->reduceTime, 0.0);
}

TEST_F(TowerWindowsTest, PlayOpensThePlayWindowOnTheLowestUnfinishedFloor) {
    OpenTower(0);
    tower->towerDataInfo->towers[0]->finishCount = 3;
    tower->towerDataInfo->towers[1]->finishCount = 1;
    Tap(tower->node(), "obj_Play");
    GameWindow* play = GameWindow::Get();
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->IsOpen());
    EXPECT_EQ(play->nowTowerLevel, tower->towerDataInfo->towers[1]);
    // Floor 2 already has one win, so its second level is due: floor id "A1F2" followed by "02".
    EXPECT_EQ(play->nowGameLevel->levelID, "A1F202");
    EXPECT_TRUE(tower->IsOpen()) << "the tower stays under the play window";
}

TEST_F(TowerWindowsTest, TheHomePagesEventCardOpensTheRunningTower) {
    MainWindow* main = ui->GetMainWindow();
    ASSERT_NE(main, nullptr);
    main->homeUIPage->Init(HomeUIPageSetup{});
    ASSERT_TRUE(main->homeUIPage->activity.isActivity);
    main->homeUIPage->ClickActivityCard();
    EXPECT_TRUE(tower->IsOpen());
    // Both towers run at this moment, so this also checks that the card takes the first one in
    // list order.
    EXPECT_EQ(tower->activityInfo, &activityTable->activityInfo[0]);
    EXPECT_NEAR(tower->reduceTime, 864000.0 - 3600.0, 1.0);
}

class TowerResultTest : public TowerWindowsTest {
protected:
    void SetUp() override {
        TowerWindowsTest::SetUp();
        result = ActivityTowerSettleWindow::Get();
        ASSERT_NE(result, nullptr);
        // The tower must be opened first, because that is what gives towerDataInfo the record
        // shared by the tests and the result window.
        OpenTower(0);
        record = tower->towerDataInfo;
    }

    // Copies the floor's values from the record at the moment of the call, so a test has to set
    // finishCount before calling it. The floor is an index from 0. A new piece is reported only
    // for a completed floor that holds one.
    ActivityTowerSettleWindowOpening Opening(int floor) {
        const auto& data = *record->towers[static_cast<std::size_t>(floor)];
        return {.finishSprite = nullptr,
                .card = data.GetCardClipInfo(*activityTable),
                .nextDistance = record->GetNextClipDistance(data.towerID),
                .clipCount = record->GetNowClipCount(data.towerID),
                .newPiece = data.GetIsTowerCompleted() && !data.clipRewards.empty(),
                .openRewards = [this] { ++rewardsOpened; },
                .hasPiece = !data.clipRewards.empty(),
                .info = record,
                .finishCount = data.finishCount};
    }

    // Opacity of the cover over piece i: 1 hides the piece and 0 shows it.
    float Cover(int i) const { return result->groups[static_cast<std::size_t>(i)]->alpha(); }

    ActivityTowerSettleWindow* result = nullptr;
    std::shared_ptr<ActivityTowerDataInfo> record;
    int rewardsOpened = 0;
};

TEST_F(TowerResultTest, ANormalFloorWithNoPieceAboveEndsItsInfoLineInMinusOne) {
    // The top floor of the four-floor tower is a piece floor: take a tower whose top is plain.
    auto plain = std::make_shared<ActivityTowerDataInfo>(*record);
    // Cuts only the copy's list down to floors 1 to 15. Floor 15 (index 14) is a hint floor and is
    // now the top, while the record keeps its 16 floors.
    plain->towers.resize(15);
    auto opening = Opening(14);
    opening.info = plain;
    // Opening(14) measured the distance on the full record, where floor 16 still holds a piece, so
    // it is measured again on the shortened copy.
    opening.nextDistance = plain->GetNextClipDistance(plain->towers[14]->towerID);
    result->Open(opening);
    EXPECT_EQ(result->txt_info->text(), "Floors to the next piece: -1");
}

TEST_F(TowerResultTest, ElementsOfAFirstWinOnANormalFloor) {
    record->towers[0]->finishCount = 1;
    result->Open(Opening(0));
    EXPECT_EQ(result->txt_Title->text(), "1 of 3 won");
    // Floor 2 holds the nearest piece, one floor above the one just won.
    EXPECT_EQ(result->txt_info->text(), "Floors to the next piece: 1");
    EXPECT_TRUE(result->obj_NewGame->activeSelf());
    EXPECT_EQ(result->img_ActivityCard->spriteKey(), "ui/postcard_1");
    EXPECT_FALSE(result->buttomCanvans->interactable());
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(Cover(i), 1.0f) << "cover " << i;
    }
    // The reward callback and the buttons wait for the opening animation: nothing has fired after
    // about 0.45 s, and after another 0.5 s the callback has run exactly once.
    RunTweens(0.45f);
    EXPECT_EQ(rewardsOpened, 0);
    RunTweens(0.5f);
    EXPECT_EQ(rewardsOpened, 1);
    EXPECT_TRUE(result->buttomCanvans->interactable());
    EXPECT_FLOAT_EQ(result->buttomCanvans->alpha(), 1.0f);
}

TEST_F(TowerResultTest, PieceFloorsUncoverThePiecesEarnedAndFadeTheNewOne) {
    struct Case {
        int floor;     // the piece floor won (index): its pieces below are earned
        int covers;    // covers gone at the end
        bool finished; // the postcard is complete
    };
    // The order matters, as wins and postcard progress carry over between cases. Index 5 is floor
    // 6, the third piece floor after 2 and 4, so three covers go; index 7 brings the fourth piece,
    // which finishes the postcard and must come last.
    const std::vector<Case> cases{{1, 1, false}, {5, 3, false}, {7, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("piece floor " + std::to_string(c.floor + 1));
        for (int i = 0; i <= c.floor; ++i) {
            record->towers[static_cast<std::size_t>(i)]->finishCount = 3;
        }
        result->Open(Opening(c.floor));
        EXPECT_EQ(result->txt_info->text(), "Piece");
        RunTweens(1.0f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(Cover(i), i < c.covers ? 0.0f : 1.0f) << "cover " << i;
        }
        const auto card = activities->GetCardData(1);
        EXPECT_EQ(card->isFinish, c.finished);
        EXPECT_EQ(card->finishTime, c.finished ? "2026/06/05" : "");
        result->CloseWindow();
    }
}

TEST_F(TowerResultTest, AGivenAgainPostcardKeepsTheDateItWasFirstCompletedOn) {
    const auto card = activities->GetCardData(1);
    card->isFinish = true;
    card->finishTime = "2026/01/10";
    for (int i = 0; i <= 7; ++i) {
        record->towers[static_cast<std::size_t>(i)]->finishCount = 3;
    }
    result->Open(Opening(7));
    RunTweens(1.0f);
    EXPECT_TRUE(card->isFinish);
    EXPECT_EQ(card->finishTime, "2026/01/10");
}

TEST_F(TowerResultTest, APieceFloorNotYetCompleteHurriesAndGivesNothing) {
    record->towers[0]->finishCount = 3;
    record->towers[1]->finishCount = 2;
    auto opening = Opening(1);
    // With no piece to give, the opening carries an empty callback, and the animation below has to
    // run through without one.
    opening.openRewards = {};
    result->Open(opening);
    EXPECT_EQ(result->txt_info->text(), "Hurry");
    EXPECT_EQ(result->txt_Title->text(), "2 of 3 won");
    RunTweens(1.0f);
    EXPECT_FLOAT_EQ(Cover(0), 1.0f);
}

TEST_F(TowerResultTest, HomeRefreshesTheTowerAndNextPlaysItsNextLevel) {
    record->towers[0]->finishCount = 1;
    result->Open(Opening(0));
    RunTweens(1.0f);
    // The win was written without calling Flash, so the unlocked state seen afterwards comes from
    // the Home button's own refresh.
    Tap(result->node(), "obj_Home");
    EXPECT_FALSE(result->IsOpen());
    EXPECT_EQ(tower->towerItems[0]->itemState, TowerItemState::UnLock);
    result->Open(Opening(0));
    RunTweens(1.0f);
    // Taken just before the tap, so that only the flash caused by the next button is counted.
    const int flashes = opener.flashes;
    Tap(result->node(), "obj_NewGame");
    EXPECT_FALSE(result->IsOpen());
    EXPECT_EQ(opener.flashes, flashes + 1) << "the open-tower-level operation with its white flash";
    EXPECT_EQ(opener.gameWindows, 1);
}

TEST_F(TowerResultTest, AFinishedTowerHasNoNextButton) {
    for (const auto& floor : record->towers) {
        floor->finishCount = 3;
    }
    result->Open(Opening(15));
    EXPECT_FALSE(result->obj_NewGame->activeSelf());
}

TEST_F(TowerWindowsTest, TheRuleWindowOpensOnItsFirstPageAndEndsOnTheLast) {
    TowerActivityRuleWindow* rules = TowerActivityRuleWindow::Get();
    ASSERT_NE(rules, nullptr);
    // The sequence's own duration is in unscaled time: 1.35 / 0.3 = 4.5.
    EXPECT_NEAR(rules->seq.duration(), 4.5f, 0.01f) << "1.35 s of tween time at 0.3";
    // The second round starts after the window was closed on its last page, so it shows that Open
    // goes back to page 0 and restores the next button.
    for (int round = 0; round < 2; ++round) {
        rules->Open({});
        EXPECT_EQ(rules->nowPage, 0);
        EXPECT_TRUE(rules->obj_Next->activeSelf());
        EXPECT_FALSE(rules->obj_End->activeSelf());
        for (int page = 1; page <= 2; ++page) {
            Tap(rules->node(), "obj_Next");
            RunTweens(0.3f);
            EXPECT_EQ(rules->nowPage, page);
            EXPECT_FLOAT_EQ(rules->rects_Pages[static_cast<std::size_t>(page)]->localPosition().x, 0.0f);
        }
        EXPECT_FALSE(rules->obj_Next->activeSelf());
        EXPECT_TRUE(rules->obj_End->activeSelf());
        EXPECT_FALSE(rules->JudgeIsCanDrge(false)) << "no page after the last";
        // The argument picks the direction: on the last page a step forward (false) is refused and
        // a step back (true) is allowed.
        EXPECT_TRUE(rules->JudgeIsCanDrge(true));
        Tap(rules->node(), "obj_End");
        EXPECT_FALSE(rules->IsOpen());
    }
}

} // namespace
