/*
 * Calls the service accessors in two states: first with the fallbacks that answer when there is no
 * game, then with one fake swapped in. The accessors all read one shared set. The second test
 * therefore copies that set, changes a single pointer in the copy, installs it, and puts the
 * untouched copy back before the fake goes out of scope.
 */
#include "game/ui/ServiceSet.h"
#include "game/data/PlayerDataAsset.h"
#include "game/ui/AdService.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/NavigationService.h"
#include "game/ui/RecordService.h"
#include "game/ui/SavedRecord.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace VantyrGame;

// Without a game every lookup is empty and every call safe, so a window built alone runs.
TEST(ServiceSet, WithoutAGameTheNullServicesAnswer) {
    ASSERT_EQ(Records().Data(), nullptr);
    EXPECT_EQ(Texts().Get(16), "Error");
    EXPECT_EQ(SavedRecord<PlayerDataAsset>(), nullptr);
    EXPECT_EQ(Records().LevelTable(), nullptr);
    EXPECT_EQ(Records().DailyTable(), nullptr);
    EXPECT_EQ(Records().ActivityTable(), nullptr);
    EXPECT_EQ(Records().ItemColors(), nullptr);
    EXPECT_EQ(Records().DailyMonths(), (OfferedMonths{2022, 6, 2022, 12}));
    EXPECT_FALSE(Records().IsShowCheat());

    // An empty optional equals neither false nor true, so the checks also fail if the callback did
    // not run before the call returned.
    std::optional<bool> rewarded;
    Ads().RewardAd("hint", [&](bool ok) { rewarded = ok; });
    EXPECT_EQ(rewarded, false);
    std::optional<bool> interstitial;
    Ads().InterstitialAd("win", [&](bool ok) { interstitial = ok; });
    EXPECT_EQ(interstitial, true);
    // An absent callback has to be accepted as well.
    Ads().RewardAd("hint", nullptr);
    Ads().InterstitialAd("win", nullptr);

    // These calls return nothing to compare; they pass by coming back without a crash.
    Sounds().Play(3);
    Sounds().PlayBGM(1);
    Sounds().StopBGM();
    Sounds().UpdateAudioState();
    Sounds().Vibrate(true);
    Analytics().ShowEvent("home", "content", "show");
    Analytics().ClickEvent("home", "content", "tab_home");
    Analytics().TaskEvent("loadingSource", "content", "fail", true);
    Navigation().OpenNormalGame();
    Navigation().OpenDailyGame("20260605");
    Navigation().OpenConfirmWindow([] { FAIL() << "nothing to confirm without a game"; }, 1);
    Navigation().CloseGameWindow();
    EXPECT_FALSE(Navigation().OpenDailyWelcome());
}

// A fake of one kind answers for that kind alone; the others stay null, and putting the
// saved set back restores what answered before.
TEST(ServiceSet, OneFakeReplacesOneKindUntilTheSetIsPutBack) {
    // The set holds a plain pointer to this object, so it must stay alive while installed.
    struct Recorder : NullSoundService {
        std::vector<int> played;
        void Play(int id) override { played.push_back(id); }
    } recorder;
    const ServiceSet before = InstalledServices();
    ServiceSet with = before;
    with.sounds = &recorder;
    SetServices(with);
    Sounds().Play(7);
    EXPECT_EQ(Texts().Get(1), "Error");
    // From here Play(8) reaches the earlier service, so the recorder still holds only 7.
    SetServices(before);
    Sounds().Play(8);
    EXPECT_EQ(recorder.played, std::vector<int>{7});
    EXPECT_EQ(InstalledServices().sounds, before.sounds);
}

} // namespace
