/*
 * Checks that the level clock stands still while something covers the play window and counts down
 * again afterwards. Each case opens a level in one mode, lets the clock run, and lays a cover over
 * the window through Put. Put hands back a function that removes that cover, so the test body is
 * the same for ads, dialogs, windows and a held frame clock. The clock is read before the cover,
 * under it and after it is gone.
 */
#include "PlayWindowFixture.h"

#include "CaseNames.h"
#include "game/ui/AdService.h"
#include "game/ui/SettingWindow.h"
#include "game/ui/SureConfirmationWindow.h"
#include "game/ui/UIManager.h"

#include <functional>
#include <ostream>

namespace {

using namespace playtest;

// What comes over the play window, and how it goes away again.
enum class Cover { Interstitial, Dialog, WindowAbove, Background };

struct CoverCase {
    const char* name;
    Mode mode;
    Cover cover;
};

// GoogleTest finds this by overload and prints the case's name in failure messages.
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelClockCoverTest : public PlayWindowFixture, public ::testing::WithParamInterface<CoverCase> {
protected:
    // Puts the cover over the play window; gives what takes it away.
    std::function<void()> Put(Cover cover) {
        switch (cover) {
        case Cover::Interstitial:
            player->isOpenInterstialAd = true;
            Ads().InterstitialAd("Test", [](bool) {});
            // The ad is closed from the plugin's side, while the dialog and the settings window
            // are closed through their own CloseWindow.
            return [this] { plugin->ads().closeAd(); };
        case Cover::Dialog: {
            SureConfirmationWindow* dialog = ui->GetSureConfirmeWindow();
            dialog->Open({.onConfirm = [] {}});
            return [dialog] { dialog->CloseWindow(); };
        }
        case Cover::WindowAbove: {
            SettingWindow* settings = ui->GetSettingWindow();
            settings->Open({});
            return [settings] { settings->CloseWindow(); };
        }
        case Cover::Background:
            // No window is opened here. Holding the current frame clock stands for the pause, so
            // it has to be released again or it would stay held.
            engine::FrameClock::current().setHeld(true);
            return [] { engine::FrameClock::current().setHeld(false); };
        }
        // The four enumerators all return above. This empty function gives any other value
        // something callable.
        return [] {};
    }
};

TEST_P(LevelClockCoverTest, TheClockStandsStillWhileThePlayWindowIsCovered) {
    const CoverCase& c = GetParam();
    OpenLevel(c.mode);
    RunFor(2.5f); // the stand-in's ads are loaded
    ASSERT_TRUE(window->isGamePlaying);
    const float before = window->clock.totalTime;
    // A clock that never started would pass the standing-still check below, so it must have lost
    // time first.
    ASSERT_LT(before, LevelClock::kStartSeconds) << "the clock runs while the level is seen";
    const auto uncover = Put(c.cover);
    RunFor(5.0f);
    // One frame of tolerance covers the frame in which the cover arrives.
    EXPECT_NEAR(window->clock.totalTime, before, kFrame) << "the clock ran under the cover";
    uncover();
    RunFor(0.5f); // a closing window fades
    // The new reading is taken after the half second, so time lost to a fade doesn't count against
    // the clock.
    const float after = window->clock.totalTime;
    RunFor(2.0f);
    EXPECT_NEAR(window->clock.totalTime, after - 2.0f, 2 * kFrame) << "the clock runs again once uncovered";
}

// A window above is tried in the daily mode alone. The other three covers run in all three modes,
// which gives ten cases.
INSTANTIATE_TEST_SUITE_P(
    Covers, LevelClockCoverTest,
    ::testing::Values(CoverCase{"daily_interstitial", Mode::Daily, Cover::Interstitial},
                      CoverCase{"daily_dialog", Mode::Daily, Cover::Dialog},
                      CoverCase{"daily_window_above", Mode::Daily, Cover::WindowAbove},
                      CoverCase{"daily_background", Mode::Daily, Cover::Background},
                      CoverCase{"tower_interstitial", Mode::Tower, Cover::Interstitial},
                      CoverCase{"tower_dialog", Mode::Tower, Cover::Dialog},
                      CoverCase{"tower_background", Mode::Tower, Cover::Background},
                      CoverCase{"postcard_interstitial", Mode::Postcard, Cover::Interstitial},
                      CoverCase{"postcard_dialog", Mode::Postcard, Cover::Dialog},
                      CoverCase{"postcard_background", Mode::Postcard, Cover::Background}),
    testsupport::CaseName{});

} // namespace
