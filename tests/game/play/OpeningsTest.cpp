/*
 * Checks how the loosely typed opening arrays become typed openings for the play window and the
 * win window. FromArray reads by position: element 0 names the play mode, and an activity's third
 * element decides how the second is understood. An element that is missing or has the wrong type
 * is logged as an error and leaves its field at the default, while the reading goes on.
 */
#include "engine/platform/Log.h"
#include "game/play/GameSettleWindow.h"
#include "game/play/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

using VantyrGame::ActivityTowerDataInfo;
using VantyrGame::ActivityType;
using VantyrGame::GameLevel;
using VantyrGame::GameType;
using VantyrGame::ObjectArray;
using VantyrGame::Games::GameSettleWindowOpening;
using VantyrGame::Games::GameWindowOpening;

// Compares field by field so that a failure names the field. The shared pointers compare by
// address, so an equal copy of a tower or level would not pass.
void ExpectSame(const GameWindowOpening& got, const GameWindowOpening& want) {
    EXPECT_EQ(got.gameType, want.gameType);
    EXPECT_EQ(got.dayID, want.dayID);
    EXPECT_EQ(got.cardID, want.cardID);
    EXPECT_EQ(got.tower, want.tower);
    EXPECT_EQ(got.tutorialLevel, want.tutorialLevel);
    EXPECT_EQ(got.activityType, want.activityType);
    EXPECT_EQ(got.pieceIndex, want.pieceIndex);
}

TEST(GameWindowOpening, EachModesArrayGivesTheOpeningItsMakerBuilds) {
    // One record serves both the array and the expected opening, because the comparison is by
    // address.
    const auto tower = std::make_shared<ActivityTowerDataInfo>();
    const auto tutorial = std::make_shared<GameLevel>();
    struct Case {
        const char* name;
        ObjectArray par;
        GameWindowOpening want;
    };
    const Case cases[] = {
        {"main", {GameType::NormalGame}, GameWindowOpening::Normal()},
        {"daily", {GameType::DailyGame, std::string("20260605")}, GameWindowOpening::Daily("20260605")},
        {"postcard", {GameType::Activity, 7, ActivityType::Card, 2}, GameWindowOpening::Postcard(7, 2)},
        // The tower's last element is not read, whatever it holds.
        {"tower",
         {GameType::Activity, tower, ActivityType::Tower, ActivityType::Tower},
         GameWindowOpening::Tower(tower)},
        {"tutorial", {GameType::NewGuideGame, tutorial}, GameWindowOpening::Tutorial(tutorial)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps an error of one mode from failing the next.
        engine::LogCapture log;
        ExpectSame(GameWindowOpening::FromArray(c.par, "GameWindow"), c.want);
        EXPECT_FALSE(log.contains("GameWindow:", engine::LogLevel::Error));
    }
}

TEST(GameWindowOpening, AnActivityIsReadByTheKindItsThirdElementNames) {
    engine::LogCapture log;
    // A tower record where a postcard id belongs is the opener's fault, logged at its index.
    const GameWindowOpening opening = GameWindowOpening::FromArray(
        {GameType::Activity, std::make_shared<ActivityTowerDataInfo>(), ActivityType::Card, 1}, "GameWindow");
    EXPECT_EQ(opening.activityType, ActivityType::Card);
    // The id keeps its default of -1, yet the piece index after it is still read, so one bad
    // element does not end the reading.
    EXPECT_EQ(opening.cardID, -1);
    EXPECT_EQ(opening.pieceIndex, 1);
    // The record is not taken as a tower either: the third element decides, not the type that was
    // found.
    EXPECT_EQ(opening.tower, nullptr);
    EXPECT_TRUE(
        log.contains("GameWindow: element 1 of the opening array is not a int", engine::LogLevel::Error));
}

TEST(GameSettleWindowOpening, PlayTimeComesAsFloatSecondsOrAsWholeSeconds) {
    const auto level = std::make_shared<GameLevel>();
    engine::LogCapture log;
    const auto fromLevel = GameSettleWindowOpening::FromArray(
        {level, std::shared_ptr<engine::Sprite>(), engine::NodeRef(), 12.5f}, "GameSettleWindow");
    EXPECT_EQ(fromLevel.level, level);
    EXPECT_FLOAT_EQ(fromLevel.playSeconds, 12.5f);
    // The tutorial hands over whole seconds as a 64-bit integer, which has to come out as 42.0
    // without a type error.
    const auto fromTutorial = GameSettleWindowOpening::FromArray(
        {level, std::shared_ptr<engine::Sprite>(), engine::NodeRef(), std::int64_t{42}}, "GameSettleWindow");
    EXPECT_FLOAT_EQ(fromTutorial.playSeconds, 42.0f);
    EXPECT_FALSE(log.contains("GameSettleWindow:", engine::LogLevel::Error));
    // With the time missing, the opening is still usable: it holds zero seconds and the error
    // names index 3.
    const auto broken = GameSettleWindowOpening::FromArray({level}, "GameSettleWindow");
    EXPECT_FLOAT_EQ(broken.playSeconds, 0.0f);
    EXPECT_TRUE(
        log.contains("GameSettleWindow: the opening array has no element 3", engine::LogLevel::Error));
}

} // namespace
