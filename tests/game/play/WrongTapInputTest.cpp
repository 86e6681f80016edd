// Wrong taps as a player makes them: SDL mouse and finger events through the application's input
// layer into the play window of a main level, which starts with three lives.
#include "../ui/ShellFixture.h"

#include "CaseNames.h"
#include "TestPaths.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "game/core/CoreBehaviours.h"
#include "game/play/GameWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace VantyrGame;
using namespace VantyrGame::Games;

// Every frame advances the application by this fixed step, so frame counts stand for exact times:
// 15 frames are half a second.
constexpr double kFrame = 1.0 / 30.0;

// Runs a headless application with one started level. Tests queue SDL events and call Frames,
// which lets the application take them in; the effect is then read from the window's lives. A
// failed ASSERT in SetUp skips the test body but not TearDown, so TearDown has to cope with a
// half-built fixture.
class WrongTapInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setStderrMuted(true);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch = std::make_unique<testsupport::TempFolder>(std::string("diff-taps-") + info->name());
        engine::paths::setDataFolder(scratch->path());
        // Pins the game's clock to one moment, so nothing that depends on the date can change
        // between runs. TearDown removes the source again because it is shared by the whole
        // process.
        TimeHelper::SetNowSource([] {
            return TimeHelper::Clock::time_point(
                std::chrono::seconds(shelltest::ShellFixture::JuneFifth2026Noon));
        });
        // The behaviours are registered before any template is instantiated, as templates name
        // their components by type.
        RegisterCoreBehaviours();
        RegisterPlayBehaviours();
        RegisterUIBehaviours();
        RegisterDailyBehaviours();
        RegisterActivityBehaviours();
        engine::TemplateLibrary::shared().setFolder(testsupport::sourceDir() / "content" / "templates");
        engine::AppOptions options;
        options.headless = true;
        options.fixedDt = kFrame;
        options.dataDir = scratch->path().string();
        // Points at the local machine, so the test does not depend on a content server.
        options.realm = "http://127.0.0.1:9/content";
        app = std::make_unique<engine::Application>(options);
        ASSERT_TRUE(app->start());
        // Events pushed by the tests need SDL's event subsystem. TearDown gives back this one
        // reference.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        manager = &GameManager::Create(app->scene(), {nullptr, nullptr, {}, [] {}});
        manager->SetWindowOpener(&opener);
        manager->setEnabled(false);
        auto cfg = std::make_shared<WCFGDataAsset>();
        cfg->levelCFG.levelItems.emplace_back("Stage_1", "ClickArea_Stage_1");
        auto table = std::make_shared<std::vector<LocalizationLanguage>>();
        table->emplace_back(0, 0, StringStringDictionary{{"1002", "Level {0}"}});
        manager->InitCFG(cfg, table);
        engine::TemplateLibrary::shared().find("Game")->instantiate(app->scene());
        window = GameWindow::Get();
        ASSERT_NE(window, nullptr);
        window->Open(GameWindowOpening::Normal());
        ASSERT_TRUE(window->IsOpen());
        auto level = engine::Template::load(
            (testsupport::sourceDir() / "tests/game/play/ClickArea_Two.json").string());
        ASSERT_TRUE(level.ok());
        window->game->StartGame(level.result->instantiate(app->scene()));
        // Lets the opened window and the new level settle before the state that the tests start
        // from is checked: window in view, 3 lives, game running. Without these checks a test that
        // expects no loss could pass on a level that never took input.
        Frames(2);
        ASSERT_TRUE(window->SeenByPlayer());
        ASSERT_EQ(window->Lives(), 3);
        ASSERT_TRUE(window->isGamePlaying);
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        // Destroys the scene, after which manager and window point to nothing valid. It goes
        // before the shared tweens and clock are reset, so the application still has both while it
        // shuts down.
        app.reset();
        engine::Tweens::killAll();
        TimeHelper::SetNowSource({});
        engine::log::setStderrMuted(false);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            app->frame();
        }
    }

    // A blank place of the lower picture, away from both spots, in canvas px.
    engine::Vec2 Blank(engine::Vec2 offset = {}) const {
        // Index 1 is the lower picture. The place is measured from its current rectangle, 40% in
        // from the left and top: at x 100 and width 1000 that is x 500. Scaling or moving the
        // picture changes the result.
        const engine::Rect area = window->game->gameParts[1]->area->worldRect();
        return {area.x + area.width * 0.4f + offset.x, area.y + area.height * 0.4f + offset.y};
    }

    // SDL answers 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // failure, so anything but 1 fails the test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static void Mouse(Uint32 type, engine::Vec2 at, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        // Motion and button data are different members of the SDL_Event union, so the position
        // must go into the one that matches the type. Casting to whole pixels drops the fraction.
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = 0;
            event.motion.x = static_cast<Sint32>(at.x);
            event.motion.y = static_cast<Sint32>(at.y);
        } else {
            event.button.which = 0;
            event.button.button = button;
            event.button.x = static_cast<Sint32>(at.x);
            event.button.y = static_cast<Sint32>(at.y);
        }
        Push(event);
    }

    static void Finger(Uint32 type, SDL_FingerID finger, engine::Vec2 at) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        // SDL gives finger positions as fractions of the window from 0 to 1, so canvas px are
        // divided by the 1080 x 1920 size: x 540 becomes 0.5.
        event.tfinger.x = at.x / 1080.0f;
        event.tfinger.y = at.y / 1920.0f;
        Push(event);
    }

    // A tap of one finger at `at`: down, a frame, up, a frame.
    void Tap(engine::Vec2 at) {
        // Down and up carry the same finger id, which is what makes them one touch. The frame
        // between them has the press handled before the release arrives.
        Finger(SDL_FINGERDOWN, 7, at);
        Frames(1);
        Finger(SDL_FINGERUP, 7, at);
        Frames(1);
    }

    // `fingers` fingers down one after another a frame apart, each moved by `spread` px away
    // from the first, then lifted in the order they went down.
    void SeveralFingers(int fingers, float spread) {
        // Ids from 20 up keep the fingers apart, and each starts 40 px to the right of the one
        // before. By the end of this loop they are all down together.
        for (int f = 0; f < fingers; ++f) {
            Finger(SDL_FINGERDOWN, 20 + f, Blank({40.0f * f, 0.0f}));
            Frames(1);
        }
        for (int f = 1; f < fingers; ++f) {
            Finger(SDL_FINGERMOTION, 20 + f, Blank({40.0f * f + spread, 0.0f}));
        }
        Frames(1);
        for (int f = 0; f < fingers; ++f) {
            // Each finger is lifted where it last was: with 2 fingers and a spread of 4, at
            // offsets 0 and 44.
            Finger(SDL_FINGERUP, 20 + f, Blank({40.0f * f + (f > 0 ? spread : 0.0f), 0.0f}));
            Frames(1);
        }
    }

    std::unique_ptr<testsupport::TempFolder> scratch;
    std::unique_ptr<engine::Application> app;
    shelltest::RecordingOpener opener;
    GameManager* manager = nullptr;
    GameWindow* window = nullptr;
};

TEST_F(WrongTapInputTest, AWrongTapCostsALifeAndOneLaterStillDoes) {
    Tap(Blank());
    EXPECT_EQ(window->Lives(), 2);
    Frames(15); // half a second
    Tap(Blank());
    EXPECT_EQ(window->Lives(), 1) << "a tap after the double-tap time is a tap of its own";
}

TEST_F(WrongTapInputTest, ADoubleTapCostsOneLife) {
    Tap(Blank());
    // With the frame that ends the first tap, the second press comes 4 frames later, about 0.13 s,
    // and some 22 px away. That is close enough in time and place to count as one double tap.
    Frames(3);
    Tap(Blank({20.0f, 10.0f}));
    EXPECT_EQ(window->Lives(), 2);
}

struct FingersCase {
    const char* name;
    int fingers;
    float spread;
};

void PrintTo(const FingersCase& c, std::ostream* os) {
    *os << c.name;
}

class SeveralFingersTest : public WrongTapInputTest, public ::testing::WithParamInterface<FingersCase> {};

TEST_P(SeveralFingersTest, FingersThatSharedTheScreenAreNoTaps) {
    SeveralFingers(GetParam().fingers, GetParam().spread);
    // Waits half a second, so that a life taken with a delay would show as well.
    Frames(15);
    EXPECT_EQ(window->Lives(), 3);
}

INSTANTIATE_TEST_SUITE_P(Gestures, SeveralFingersTest,
                         ::testing::Values(FingersCase{"two_finger_tap", 2, 0.0f},
                                           FingersCase{"three_finger_tap", 3, 0.0f},
                                           FingersCase{"four_finger_tap", 4, 0.0f},
                                           FingersCase{"pinch_that_hardly_moves", 2, 4.0f}),
                         testsupport::CaseName{});

TEST_F(WrongTapInputTest, AMouseDragMovesAZoomedPictureAndCostsNothing) {
    engine::Node& upper = *window->zoomMoveHelper->pic1;
    // Taken before the scaling, because Blank measures the picture as it is at that moment.
    const engine::Vec2 from = Blank(); // on the lower picture, which follows the upper one
    upper.setLocalScale({2.0f, 2.0f});
    Frames(1);
    const engine::Vec3 before = upper.worldPosition();
    Mouse(SDL_MOUSEBUTTONDOWN, from);
    Frames(1);
    // Five steps of 12 px take the mouse 60 px to the left, one frame each. The check below asks
    // for more than 30 px of movement, so the picture need not match the mouse exactly.
    for (int step = 1; step <= 5; ++step) {
        Mouse(SDL_MOUSEMOTION, from + engine::Vec2{-12.0f * step, 0.0f});
        Frames(1);
    }
    Mouse(SDL_MOUSEBUTTONUP, from + engine::Vec2{-60.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(window->Lives(), 3) << "a drag is no tap";
    EXPECT_LT(upper.worldPosition().x, before.x - 30.0f) << "the picture followed the mouse";
}

TEST_F(WrongTapInputTest, AStillMouseClickIsStillATap) {
    Mouse(SDL_MOUSEBUTTONDOWN, Blank());
    Frames(1);
    // The mouse shifts by 6 px between press and release, as a hand does on a click, and this must
    // still cost a life.
    Mouse(SDL_MOUSEMOTION, Blank({6.0f, 0.0f}));
    Frames(1);
    Mouse(SDL_MOUSEBUTTONUP, Blank({6.0f, 0.0f}));
    Frames(1);
    EXPECT_EQ(window->Lives(), 2);
}

TEST_F(WrongTapInputTest, TheTapThatLiftsTheHintsDimmingCostsNothing) {
    window->ShowTips(true);
    Frames(15);
    ASSERT_TRUE(window->zoomMoveHelper->isInTips) << "the dimming shows";
    // The same blank place would cost a life without the dimming. Here the tap is used up by
    // ending the hints.
    Tap(Blank());
    EXPECT_FALSE(window->zoomMoveHelper->isInTips);
    EXPECT_EQ(window->Lives(), 3);
}

} // namespace
