// The postcards' tools in a level: help uses are hints, and an undo use takes back the last
// wrong tap.
#include "PlayWindowFixture.h"

#include "game/core/UIListener.h"
#include "game/data/PlayerSpecialFlags.h"

namespace {

using namespace playtest;

class UndoAndHelpTest : public PlayWindowFixture {
protected:
    void SetUp() override {
        PlayWindowFixture::SetUp();
        // The record the window spends from, so a test sets its counts before OpenLevel and reads
        // what is left from the same object.
        special = manager->GetDataManager().GetSaveDataAsset<SpecialGameDataAsset>();
    }
    // Raises the window's event directly, so no pointer input or tap detection takes part.
    void WrongTap() { window->OnGameChange(DifferenceEvent::OnClickBG, {}); }
    void TapUndo() { Node("obj_Undo").get<UIListener>()->pointerClick(engine::PointerEvent{}); }
    engine::Node& Node(const char* name) const { return *window->node().findDescendant(name); }
    std::string Text(const char* name) const { return Node(name).get<engine::Text>()->text(); }
    float UndoAlpha() const { return Node("obj_Undo").get<engine::Group>()->alpha(); }

    std::shared_ptr<SpecialGameDataAsset> special;
};

TEST_F(UndoAndHelpTest, UndoGivesBackTheLifeOfTheLastWrongTap) {
    special->unDoCount = 2;
    OpenLevel(Mode::Main);
    EXPECT_EQ(Text("txt_Undo"), "2");
    EXPECT_LT(UndoAlpha(), 1.0f) << "nothing to take back yet";
    WrongTap();
    WrongTap();
    ASSERT_EQ(window->Lives(), 1);
    EXPECT_FLOAT_EQ(UndoAlpha(), 1.0f);
    // Two wrong taps left 1 life. The first undo makes it 2 and brings the count from 2 to 1; the
    // second finds nothing to take back, so it costs no use and shows the note instead.
    TapUndo();
    EXPECT_EQ(window->Lives(), 2);
    EXPECT_EQ(special->unDoCount, 1);
    EXPECT_EQ(Text("txt_Undo"), "1");
    TapUndo();
    EXPECT_EQ(window->Lives(), 2) << "only the last wrong tap comes back";
    EXPECT_EQ(special->unDoCount, 1);
    EXPECT_TRUE(Node("obj_UndoNote").activeSelf());
}

TEST_F(UndoAndHelpTest, UndoGivesBackTheSecondsOfATimedLevelsWrongTap) {
    special->unDoCount = 1;
    OpenLevel(Mode::Daily);
    WrongTap();
    // Read after the penalty, so the check below measures what the undo alone adds to the total
    // time.
    const float afterPenalty = window->clock.totalTime;
    TapUndo();
    EXPECT_NEAR(window->clock.totalTime, afterPenalty + LevelClock::kPenaltySeconds, 1e-3f);
    EXPECT_EQ(special->unDoCount, 0);
    EXPECT_EQ(Text("txt_Undo"), "0");
    EXPECT_LT(UndoAlpha(), 1.0f);
}

TEST_F(UndoAndHelpTest, WithoutUndoLeftTheButtonIsDimmedAndDoesNothing) {
    special->unDoCount = 0;
    OpenLevel(Mode::Main);
    WrongTap();
    EXPECT_LT(UndoAlpha(), 1.0f);
    // The wrong tap could be taken back, but with a count of 0 the life stays lost and the count
    // must not fall below 0.
    TapUndo();
    EXPECT_EQ(window->Lives(), 2);
    EXPECT_EQ(special->unDoCount, 0);
}

TEST_F(UndoAndHelpTest, HelpUsesAreShownWithTheHintsAndSpentAfterThem) {
    player->playerTipsCount = 1;
    special->helpCount = 2;
    OpenLevel(Mode::Main);
    // The label adds both stores, 1 + 2. The first hint empties the player's own store, the second
    // takes from helpCount, which leaves 0 + 1.
    EXPECT_EQ(Text("txt_Tips"), "3");
    EXPECT_FALSE(Node("img_Ad").activeSelf());
    window->ShowTips(true);
    EXPECT_EQ(player->playerTipsCount, 0);
    EXPECT_EQ(special->helpCount, 2);
    window->HideTips();
    window->ShowTips(true);
    EXPECT_EQ(special->helpCount, 1);
    EXPECT_EQ(Text("txt_Tips"), "1");
}

} // namespace
