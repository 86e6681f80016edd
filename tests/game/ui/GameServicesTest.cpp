/*
 * Calls the services with no game installed and checks the fallback answers: null data and tables,
 * a fixed text, and ad requests that report through their callback before returning.
 */
#include "game/ui/GameServices.h"
#include "game/data/PlayerDataAsset.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using VantyrGame::Services;

// Without a game every lookup is empty and every call safe, so a window built alone runs.
TEST(GameServices, WithoutAGameTheNullServicesAnswer) {
    ASSERT_EQ(Services().Data(), nullptr);
    EXPECT_EQ(Services().Text(16), "Error");
    EXPECT_EQ(Services().SaveData<VantyrGame::PlayerDataAsset>(), nullptr);
    EXPECT_EQ(Services().LevelTable(), nullptr);
    EXPECT_EQ(Services().DailyTable(), nullptr);
    EXPECT_EQ(Services().ActivityTable(), nullptr);
    EXPECT_FALSE(Services().IsShowCheat());

    // Starts empty so that a callback that never ran fails the check too: an empty optional equals
    // neither true nor false.
    std::optional<bool> rewarded;
    Services().RewardAd("hint", [&](bool ok) { rewarded = ok; });
    EXPECT_EQ(rewarded, false);
    std::optional<bool> interstitial;
    Services().InterstitialAd("win", [&](bool ok) { interstitial = ok; });
    // The interstitial reports true where the rewarded ad reports false, so the two fallbacks are
    // not interchangeable.
    EXPECT_EQ(interstitial, true);
    Services().RewardAd("hint", nullptr);

    Services().Sound(3);
    Services().PlayBGM(1);
    Services().StopBGM();
    Services().UpdateAudioState();
    Services().Vibrate(true);
    Services().ShowEvent("home", "content", "show");
    Services().ClickEvent("home", "content", "tab_home");
    Services().TaskEvent("loadingSource", "content", "fail", true);
    Services().OpenNormalGame();
    Services().OpenDailyChallangeGame("20260605");
    // The confirm callback must not run here; reaching it fails the test.
    Services().OpenConfirmWindow([] { FAIL() << "nothing to confirm without a game"; }, 1);
    Services().CloseGameWindow();
}

} // namespace
