#include "engine/platform/Log.h"
#include "engine/time/FrameClock.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/Tasks.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/CommonUtils.h"
#include "game/sdk/SDKManager.h"
#include "game/sdk/standin/StandinPlugin.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Test cases print as their names, so test listings stay readable.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
// Applies only to parameter types with a name member; the settings table below would otherwise be
// printed by GoogleTest as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

using OrbelSDK::Standin::AdKind;
using OrbelSDK::Standin::StandinPlugin;
using OrbelSDK::Standin::StandinSettings;

// Reads one JSON value per line. A malformed line throws and so fails the test, while a file that
// can't be opened gives an empty list, which is why callers assert that there are lines before
// using front() or back().
std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// The whole chain the game uses on the desktop: the stand-in registered under the Java
// names, the bridge, the facade, the message queue and the task scheduler, driven frame
// by frame on the process frame clock in the order the frame loop uses.
class StandinEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        settings.loadDelaySeconds = 1.0;
        settings.rewardSeconds = 5;
        settings.interstitialSeconds = 3;
    }

    void start() {
        plugin = StandinPlugin::install(settings, folder / "analytics.jsonl");
        ads = std::make_unique<OrbelSDK::AdsManager>();
        sdk.Init({[this] { return utcNow; }, [] { return true; }});
        sdk.LogPageViewBeginEventWithPage();
    }

    void runFor(double seconds) {
        auto& clock = engine::FrameClock::current();
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            clock.advance(0.05);
            engine::MainThreadQueue::instance().drain();
            engine::Tasks::update(clock);
        }
        // Tasks run last in each step and may post messages; this extra drain delivers those of
        // the final step before the test checks anything.
        engine::MainThreadQueue::instance().drain();
    }

    void askReward(const char* from) {
        // Each answer is appended, so the tests can tell no answer, a single one and a repeated
        // one apart.
        sdk.PlayRewardAd([this](bool v) { answers.push_back(v); }, from);
    }

    StandinSettings settings;
    testsupport::TempFolder folder{std::string("standin_") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    // Declared before the ads manager and the SDK, so it is destroyed after them.
    std::unique_ptr<StandinPlugin> plugin;
    std::unique_ptr<OrbelSDK::AdsManager> ads;
    VantyrGame::SDKManager sdk;
    std::int64_t utcNow = 1'700'000'000;
    std::vector<bool> answers;
};

TEST_F(StandinEndToEnd, InitSucceedsAfterTheLoadDelayAndThePageViewIsInTheFile) {
    start();
    // Nothing has run yet, so the initialisation can't have finished; 1.2 s then passes the 1.0 s
    // load delay.
    EXPECT_FALSE(ads->IsAdsInitSucceed());
    runFor(1.2);
    EXPECT_TRUE(ads->IsAdsInitSucceed());
    auto lines = readLines(plugin->analytics().path());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["method"], "logPageViewBeginEventWithPage");
    // The page view was sent without parameters, so its second argument is the empty text, not
    // "[]".
    EXPECT_EQ(lines.front()["args"], nlohmann::json::array({"loding", ""}));
    EXPECT_EQ(lines.front()["class"], "com.lumiq.analytics.thinking.ThinkingManager");
    EXPECT_TRUE(lines.front()["time"].is_string());
}

TEST_F(StandinEndToEnd, RewardIsAnsweredTrueOnlyAfterTheCountdown) {
    start();
    // 2.5 s covers 1.0 s for the initialisation and 1.0 s for the load, with some to spare.
    runFor(2.5);
    ASSERT_TRUE(plugin->ads().rewardReady());
    askReward("GetTips");
    ASSERT_TRUE(plugin->ads().screen().has_value());
    EXPECT_EQ(plugin->ads().screen()->kind, AdKind::Reward);
    runFor(4.5);
    EXPECT_TRUE(answers.empty()) << "no reward before the countdown ends";
    // 4.5 s of 5 s have passed; the remaining half second is shown as 1, so the countdown rounds
    // up. Another 0.6 s makes 5.1 s and brings the reward.
    EXPECT_EQ(plugin->ads().screen()->secondsLeft, 1);
    runFor(0.6);
    EXPECT_EQ(answers, std::vector<bool>{true});
    plugin->ads().closeAd();
    runFor(0.1);
    EXPECT_FALSE(plugin->ads().screen().has_value());
    EXPECT_EQ(answers, std::vector<bool>{true}) << "closing after the reward adds nothing";
}

TEST_F(StandinEndToEnd, ClosingEarlyGivesNoReward) {
    start();
    runFor(2.5);
    engine::LogCapture capture;
    askReward("NormalGetLives");
    runFor(2.0);
    plugin->ads().closeAd();
    // Runs beyond the full 5 s video, so a reward that was only late would be caught.
    runFor(6.0);
    EXPECT_TRUE(answers.empty());
    // The log line says that the ad was closed partway.
    EXPECT_TRUE(capture.contains("中途关闭广告"));
    EXPECT_FALSE(plugin->ads().screen().has_value());
}

TEST_F(StandinEndToEnd, PlayErrorAnswersFalse) {
    settings.rewardPlayError = true;
    start();
    runFor(2.5);
    askReward("GetTips");
    runFor(0.1);
    // A play error is answered with false, unlike an early close or an ad that never loaded, which
    // give no answer at all.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(plugin->ads().screen().has_value());
}

TEST_F(StandinEndToEnd, NoFillLeavesTheRewardUnansweredAndTheFailureInTheFile) {
    settings.rewardFills = false;
    start();
    runFor(2.5);
    askReward("GetTips");
    runFor(6.0);
    EXPECT_TRUE(answers.empty());
    auto lines = readLines(plugin->analytics().path());
    ASSERT_FALSE(lines.empty());
    // The last line written must be the failed reward request, with its reason packed as a JSON
    // list in the final argument.
    EXPECT_EQ(lines.back()["args"],
              nlohmann::json::array({"reward", "content", "fail", true, R"([{"reason":1}])"}));
}

TEST_F(StandinEndToEnd, InterstitialClosesOnlyAfterItsCountdownAndReloads) {
    start();
    runFor(2.5);
    int closes = 0;
    auto s = ads->onInterstitialClose.subscribe([&] { ++closes; });
    sdk.PlayInterstitialAd([this](bool v) { answers.push_back(v); }, "NormalCompleted");
    EXPECT_EQ(answers, std::vector<bool>{true}) << "the game goes on at once";
    ASSERT_TRUE(plugin->ads().screen().has_value());
    runFor(1.0);
    plugin->ads().closeAd();
    EXPECT_TRUE(plugin->ads().screen().has_value()) << "no close during the countdown";
    runFor(2.1);
    plugin->ads().closeAd();
    runFor(0.1);
    EXPECT_FALSE(plugin->ads().screen().has_value());
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(plugin->ads().interstitialReady());
    runFor(1.1);
    EXPECT_TRUE(plugin->ads().interstitialReady());
}

TEST_F(StandinEndToEnd, InitFailureIsReported) {
    settings.initSucceeds = false;
    start();
    // Set to true by hand, so the false below can only come from the reported failure and not from
    // an untouched starting value.
    ads->isInitAdsSucceed = true;
    runFor(1.2);
    EXPECT_FALSE(ads->IsAdsInitSucceed());
    EXPECT_FALSE(plugin->ads().rewardReady());
}

TEST_F(StandinEndToEnd, BannerShowsAtTheBottomUntilHidden) {
    start();
    int impressions = 0;
    auto s = ads->onBannerImpression.subscribe([&] { ++impressions; });
    sdk.ShowBanner();
    runFor(0.1);
    EXPECT_TRUE(plugin->ads().bannerVisible());
    EXPECT_EQ(impressions, 1);
    sdk.HideBanner();
    EXPECT_FALSE(plugin->ads().bannerVisible());
}

TEST_F(StandinEndToEnd, VersionComesFromTheBuild) {
    start();
    EXPECT_EQ(OrbelSDK::CommonUtils::GetVerName(), StandinPlugin::versionName());
    EXPECT_EQ(OrbelSDK::CommonUtils::GetVerCode(), StandinPlugin::versionCode());
    EXPECT_FALSE(StandinPlugin::versionName().empty());
    EXPECT_GT(StandinPlugin::versionCode(), 0);
}

TEST_F(StandinEndToEnd, UninstalledPluginLeavesTheBridgesInert) {
    start();
    plugin.reset();
    engine::LogCapture capture;
    sdk.LogPageViewBeginEventWithPage();
    askReward("GetTips");
    runFor(0.2);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(capture.contains("Java method not found"));
}

TEST(StandinAnalyticsFile, RotatesInsteadOfGrowingPastItsLimit) {
    const testsupport::TempFolder folder("standin_rotate");
    OrbelSDK::Standin::AnalyticsFile file(folder / "a.jsonl", 600);
    // Enough lines to pass the 600-byte limit, so the file must rotate. Both the live file and the
    // ".1" file have to stay within the limit, and the newest entry, number 19, must be in the
    // live one.
    for (int i = 0; i < 20; ++i) {
        file.append("cls", "logShowEventWithPage", {std::string("page"), std::int32_t{i}});
    }
    EXPECT_LE(std::filesystem::file_size(folder / "a.jsonl"), 600u);
    EXPECT_LE(std::filesystem::file_size(folder / "a.jsonl.1"), 600u);
    auto last = readLines(folder / "a.jsonl");
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back()["args"][1], 19);
}

TEST(StandinAnalyticsFile, UnwritableFileIsLoggedAndTheGameGoesOn) {
    const testsupport::TempFolder folder("standin_unwritable");
    // The parent folder "missing" is never created, so the file can't be opened; append() must log
    // a warning and return instead of throwing.
    OrbelSDK::Standin::AnalyticsFile file(folder / "missing" / "a.jsonl", 600);
    engine::LogCapture capture;
    file.append("cls", "m", {});
    EXPECT_TRUE(capture.contains("cannot write analytics", engine::LogLevel::Warning));
}

TEST(StandinAnalyticsFile, ALinkAtItsNameIsReplacedInsteadOfWrittenThrough) {
    const testsupport::TempFolder folder("standin_link");
    std::filesystem::create_directories(folder / "outside");
    std::ofstream(folder / "outside" / "victim") << "precious";
    std::filesystem::create_symlink(folder / "outside" / "victim", folder / "a.jsonl");
    OrbelSDK::Standin::AnalyticsFile file(folder / "a.jsonl", 600);
    file.append("cls", "logShowEventWithPage", {std::string("page")});
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "a.jsonl")));
    EXPECT_EQ(readLines(folder / "a.jsonl").size(), 1u);
    std::ifstream in(folder / "outside" / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
}

// One row of the settings table: the JSON text, an optional environment variable, the full
// settings expected afterwards, and whether a warning must be logged.
struct SettingsCase {
    const char* name;
    const char* json;
    const char* envName; // "" for none
    const char* envValue;
    StandinSettings expected;
    bool warns;
};

// Builds an expected result from the defaults plus the named changes, so a row lists only what
// differs and the other fields are checked against their defaults.
StandinSettings with(std::function<void(StandinSettings&)> change) {
    StandinSettings s;
    change(s);
    return s;
}

class StandinSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

// JSON is applied before the environment, so a variable wins over the same setting in JSON.
TEST_P(StandinSettingsTest, JsonThenEnvironmentOverTheDefaults) {
    const auto& c = GetParam();
    if (*c.envName) {
        ::setenv(c.envName, c.envValue, 1);
    }
    engine::LogCapture capture;
    StandinSettings s;
    s.applyJson(c.json, "test");
    s.applyEnvironment();
    // The environment belongs to the whole process, so the variable is removed before the checks
    // and can't leak into the next row.
    if (*c.envName) {
        ::unsetenv(c.envName);
    }
    EXPECT_EQ(s.initSucceeds, c.expected.initSucceeds);
    EXPECT_EQ(s.interstitialFills, c.expected.interstitialFills);
    EXPECT_EQ(s.rewardFills, c.expected.rewardFills);
    EXPECT_EQ(s.rewardPlayError, c.expected.rewardPlayError);
    EXPECT_DOUBLE_EQ(s.loadDelaySeconds, c.expected.loadDelaySeconds);
    EXPECT_EQ(s.rewardSeconds, c.expected.rewardSeconds);
    EXPECT_EQ(s.interstitialSeconds, c.expected.interstitialSeconds);
    EXPECT_EQ(s.analyticsFileLimitBytes, c.expected.analyticsFileLimitBytes);
    // Compared in both directions: a good input that warns fails just as a bad one that stays
    // silent.
    EXPECT_EQ(capture.contains("Ad stand-in", engine::LogLevel::Warning), c.warns);
}

// A refused value leaves the default in place and logs a warning: a delay of -3, the word "soon"
// for a number, or text for a boolean. An unknown member only warns. Broken JSON, or JSON that
// isn't an object, changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Standin, StandinSettingsTest,
    ::testing::Values(
        SettingsCase{"EmptyKeepsDefaults", "{}", "", "", StandinSettings{}, false},
        SettingsCase{"JsonValues", R"({"rewardFills":false,"loadDelaySeconds":0.5,"rewardSeconds":2})", "",
                     "", with([](auto& s) {
                         s.rewardFills = false;
                         s.loadDelaySeconds = 0.5;
                         s.rewardSeconds = 2;
                     }),
                     false},
        SettingsCase{"EnvironmentOverridesJson", R"({"rewardPlayError":false})",
                     "DIFF_STANDIN_REWARD_PLAY_ERROR", "1", with([](auto& s) { s.rewardPlayError = true; }),
                     false},
        SettingsCase{"EnvironmentNumber", "{}", "DIFF_STANDIN_INTERSTITIAL_SECONDS", "7",
                     with([](auto& s) { s.interstitialSeconds = 7; }), false},
        SettingsCase{"BadEnvironmentValueKept", "{}", "DIFF_STANDIN_LOAD_DELAY_SECONDS", "soon",
                     StandinSettings{}, true},
        SettingsCase{"NegativeDelayRefused", R"({"loadDelaySeconds":-3})", "", "", StandinSettings{}, true},
        SettingsCase{"WrongTypeRefused", R"({"rewardFills":"maybe"})", "", "", StandinSettings{}, true},
        SettingsCase{"UnknownMemberLogged", R"({"fillRate":0.5})", "", "", StandinSettings{}, true},
        SettingsCase{"BrokenJsonIgnored", R"({"rewardFills":fa)", "", "", StandinSettings{}, true},
        SettingsCase{"NotAnObjectIgnored", "[1,2]", "", "", StandinSettings{}, true}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
