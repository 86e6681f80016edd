#include "FakePlugin.h"

#include "engine/platform/Log.h"
#include "engine/time/Messages.h"
#include "game/sdk/AdsManager.h"

#include <functional>
#include <map>

namespace {

// Test cases print as their names, so test listings stay readable.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
// Used for BridgeCallCase. MessageCase has no name member, fails the constraint and gets its own
// overload.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

using OrbelSDK::AdsManager;

// The plug-in is declared first, so it is in place when the bridge is constructed and is still
// there when the bridge is destroyed.
class AdsManagerTest : public ::testing::Test {
protected:
    FakePlugin plugin;
    AdsManager ads;
};

// The event is a pointer to member, so one constant table serves whichever bridge a test creates.
// Only events without arguments fit this type; those carrying text have a test of their own.
struct EventName {
    const char* name;
    OrbelSDK::Event<> AdsManager::*event;
};

// The check that no other event fires reaches only as far as this table: an event left out could
// be raised wrongly without a failure. The texts must equal those in the MessageCase list,
// including spellings such as onRewardLoadFialed.
const EventName kEvents[] = {
    {"onInitAdsSucceed", &AdsManager::onInitAdsSucceed},
    {"onInitAdsFailed", &AdsManager::onInitAdsFailed},
    {"onSplashRequest", &AdsManager::onSplashRequest},
    {"onSplashLoaded", &AdsManager::onSplashLoaded},
    {"onSplashLoadedFailed", &AdsManager::onSplashLoadedFailed},
    {"onSplashImpression", &AdsManager::onSplashImpression},
    {"onBannerImpression", &AdsManager::onBannerImpression},
    {"onBannerClick", &AdsManager::onBannerClick},
    {"onBannerLoadedFailed", &AdsManager::onBannerLoadedFailed},
    {"onInterstitialRequest", &AdsManager::onInterstitialRequest},
    {"onInterstitialLoaded", &AdsManager::onInterstitialLoaded},
    {"onInterstitialLoadedFailed", &AdsManager::onInterstitialLoadedFailed},
    {"onInterstitialOpen", &AdsManager::onInterstitialOpen},
    {"onInterstitialClose", &AdsManager::onInterstitialClose},
    {"onInterstitialClick", &AdsManager::onInterstitialClick},
    {"onRewardRequest", &AdsManager::onRewardRequest},
    {"onRewardLoaded", &AdsManager::onRewardLoaded},
    {"onRewardLoadFialed", &AdsManager::onRewardLoadFialed},
    {"onRewardOpen", &AdsManager::onRewardOpen},
    {"onRewardInterrupt", &AdsManager::onRewardInterrupt},
    {"onRewardPlayError", &AdsManager::onRewardPlayError},
    {"onRewardComplete", &AdsManager::onRewardComplete},
    {"onRewardClick", &AdsManager::onRewardClick},
    {"onNativeLoaded", &AdsManager::onNativeLoaded},
    {"onNativeLoadedFailed", &AdsManager::onNativeLoadedFailed},
    {"onNativeClick", &AdsManager::onNativeClick},
    {"onNativeOpen", &AdsManager::onNativeOpen},
    {"onNativeClose", &AdsManager::onNativeClose},
    {"onIntersPageLoaded", &AdsManager::onIntersPageLoaded},
    {"onIntersPageLoadedFailed", &AdsManager::onIntersPageLoadedFailed},
    {"onIntersPageOpen", &AdsManager::onIntersPageOpen},
    {"onIntersPageClose", &AdsManager::onIntersPageClose},
    {"onIntersPageClick", &AdsManager::onIntersPageClick},
};

struct MessageCase {
    const char* message;
    const char* event; // "" when nothing may be raised
};

// The quotes show up leading and trailing spaces, which are all that sets some of the cases apart.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << '"' << c.message << '"';
}

class MessageToEventTest : public AdsManagerTest, public ::testing::WithParamInterface<MessageCase> {};

// Each message is delivered the way the plug-in sends it, by name to the bridge's object,
// and must raise its own event and no other.
TEST_P(MessageToEventTest, RaisesExactlyItsEvent) {
    // Declared before the subscriptions, so it is destroyed after them and the handlers never hold
    // a reference to a dead vector.
    std::vector<std::string> raised;
    std::vector<OrbelSDK::Subscription> subscriptions;
    for (const auto& e : kEvents) {
        // The parentheses are needed because .* binds more loosely than the member call. The name
        // is copied into the lambda, so the handler does not depend on the loop variable.
        subscriptions.push_back((ads.*e.event).subscribe([&raised, n = e.name] { raised.push_back(n); }));
    }
    engine::messages::send(AdsManager::kReceiverObject, "Callback", GetParam().message);
    // The message waits in the queue until it is drained; without this, raised would still be
    // empty at the comparison.
    engine::MainThreadQueue::instance().drain();
    std::vector<std::string> expected;
    // For a message with no event the expected list stays empty, so raising anything at all fails
    // the test.
    if (*GetParam().event) {
        expected.push_back(GetParam().event);
    }
    EXPECT_EQ(raised, expected);
}

// Event names can't be worked out from the messages: REWARD_CLOSE raises onRewardInterrupt, and
// REWARD_FAILED, a failed load, is kept apart from REWARD_PLAY_ERROR. The near misses at the end
// also show that text is neither trimmed nor matched by prefix, since "REWARD_COMPLETE " and
// "BANNER_IM" raise nothing.
INSTANTIATE_TEST_SUITE_P(
    Bridge, MessageToEventTest,
    ::testing::Values(
        MessageCase{"INIT_SUCCEED", "onInitAdsSucceed"}, MessageCase{"INIT_FAIL", "onInitAdsFailed"},
        MessageCase{"SPLASH_REQUEST", "onSplashRequest"}, MessageCase{"SPLASH_LOADED", "onSplashLoaded"},
        MessageCase{"SPLASH_FAILED", "onSplashLoadedFailed"},
        MessageCase{"SPLASH_IMPRESSION", "onSplashImpression"},
        MessageCase{"BANNER_IMPRESSION", "onBannerImpression"}, MessageCase{"BANNER_CLICK", "onBannerClick"},
        MessageCase{"BANNER_FAILED", "onBannerLoadedFailed"},
        MessageCase{"INTERSTITIAL_REQUESTING", "onInterstitialRequest"},
        MessageCase{"INTERSTITIAL_LOADED", "onInterstitialLoaded"},
        MessageCase{"INTERSTITIAL_FAILED", "onInterstitialLoadedFailed"},
        MessageCase{"INTERSTITIAL_OPEN", "onInterstitialOpen"},
        MessageCase{"INTERSTITIAL_CLOSE", "onInterstitialClose"},
        MessageCase{"INTERSTITIAL_CLICK", "onInterstitialClick"},
        MessageCase{"REWARD_REQUESTING", "onRewardRequest"}, MessageCase{"REWARD_LOADED", "onRewardLoaded"},
        MessageCase{"REWARD_FAILED", "onRewardLoadFialed"}, MessageCase{"REWARD_OPEN", "onRewardOpen"},
        MessageCase{"REWARD_CLOSE", "onRewardInterrupt"},
        MessageCase{"REWARD_PLAY_ERROR", "onRewardPlayError"},
        MessageCase{"REWARD_COMPLETE", "onRewardComplete"}, MessageCase{"REWARD_CLICK", "onRewardClick"},
        MessageCase{"NATIVE_LOADED", "onNativeLoaded"}, MessageCase{"NATIVE_FAILED", "onNativeLoadedFailed"},
        MessageCase{"NATIVE_CLICK", "onNativeClick"}, MessageCase{"NATIVE_OPEN", "onNativeOpen"},
        MessageCase{"NATIVE_CLOSE", "onNativeClose"}, MessageCase{"INTERSPAGE_LOADED", "onIntersPageLoaded"},
        MessageCase{"INTERSPAGE_FAILED", "onIntersPageLoadedFailed"},
        MessageCase{"INTERSPAGE_OPEN", "onIntersPageOpen"},
        MessageCase{"INTERSPAGE_CLOSE", "onIntersPageClose"},
        MessageCase{"INTERSPAGE_CLICK", "onIntersPageClick"},
        // Nothing for these: exact, case-sensitive matching only.
        MessageCase{"NEED_SHOW_GDPR", ""}, MessageCase{"", ""}, MessageCase{"reward_complete", ""},
        MessageCase{"Reward_Complete", ""}, MessageCase{"REWARD_COMPLETE ", ""},
        MessageCase{" INIT_SUCCEED", ""}, MessageCase{"BANNER_IM", ""}, MessageCase{"REWARD_COMPLETE\n", ""}),
    [](const auto& param) {
        // Test names may hold only letters, digits and underscores, so other characters become
        // '_'. The first case is named m0_INIT_SUCCEED.
        std::string name;
        for (char c : std::string(param.param.message)) {
            // isalnum is undefined for negative values, which a plain char can hold, hence the
            // cast.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        // The index keeps names unique: "REWARD_COMPLETE " and "REWARD_COMPLETE\n" both turn into
        // REWARD_COMPLETE_, and duplicate names are rejected.
        return "m" + std::to_string(param.index) + "_" + name;
    });

TEST_F(AdsManagerTest, InitFlagFollowsTheLastInitMessageAndIsSetBeforeTheEvent) {
    EXPECT_FALSE(ads.IsAdsInitSucceed());
    // Both start at the opposite of the value expected, so a handler that never runs fails the
    // test just as one that sees the old flag does.
    bool seenOnSucceed = false;
    bool seenOnFail = true;
    auto s1 = ads.onInitAdsSucceed.subscribe([&] { seenOnSucceed = ads.isInitAdsSucceed; });
    auto s2 = ads.onInitAdsFailed.subscribe([&] { seenOnFail = ads.isInitAdsSucceed; });
    // Callback is called directly here, so the flag and the event can be checked at once with no
    // queue to drain.
    ads.Callback("INIT_SUCCEED");
    EXPECT_TRUE(ads.IsAdsInitSucceed());
    EXPECT_TRUE(seenOnSucceed);
    ads.Callback("INIT_FAIL");
    EXPECT_FALSE(ads.IsAdsInitSucceed());
    EXPECT_FALSE(seenOnFail);
}

// Each kind of data has its own method on the receiver, unlike the plain events, which all arrive
// through Callback. Every handler writes under its own key, so data delivered to the wrong handler
// shows up in the comparison.
TEST_F(AdsManagerTest, DataCallbacksRaiseTheirEventsAndTheSecretKeyNeverReachesTheLog) {
    std::map<std::string, std::string> got;
    auto a = ads.onImpressionDataCallback.subscribe([&](std::string s) { got["impression"] = s; });
    auto b = ads.onAnalyticsCallback.subscribe([&](std::string s) { got["network"] = s; });
    auto c = ads.onReyunAttributionCallback.subscribe([&](std::string s) { got["attribution"] = s; });
    auto d = ads.onRewardSecretKeyCallback.subscribe([&](std::string s) { got["key"] = s; });
    // A plain callable that is assigned, not an event: it holds one handler, and assigning again
    // replaces it.
    ads.onGetAdvertismentID = [&](const std::string& s) { got["id"] = s; };

    engine::LogCapture capture;
    const char* secret = "s3cr3t-KEY-0042";
    for (auto [method, arg] :
         {std::pair{"ImpressionCallback", "imp"}, std::pair{"AnalyticsCallback", "organic"},
          std::pair{"ReyunAttributionCallback", "attr"}, std::pair{"GetIDCallback", "gaid-7"},
          std::pair{"RewardSecretKeyCallback", secret}}) {
        engine::messages::send(AdsManager::kReceiverObject, method, arg);
    }
    // One drain delivers all five queued messages; nothing has been received before this line.
    engine::MainThreadQueue::instance().drain();

    EXPECT_EQ(got, (std::map<std::string, std::string>{{"attribution", "attr"},
                                                       {"id", "gaid-7"},
                                                       {"impression", "imp"},
                                                       {"key", secret},
                                                       {"network", "organic"}}));
    EXPECT_TRUE(capture.contains("用户级别的数据返回imp"));
    EXPECT_TRUE(capture.contains("adjustnetwork返回organic"));
    EXPECT_TRUE(capture.contains("热云归因数据返回attr"));
    // The arrival of the key is logged, but not its value. The three lines above, by contrast,
    // include the data received.
    EXPECT_TRUE(capture.contains("激励密钥返回"));
    // Looks through every captured line whatever its level, so adding the value to a debug line
    // would fail as well.
    for (const auto& [level, line] : capture.lines()) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

// The operation receives the fixture's bridge. Where a call returns something, the lambda checks
// the result itself, so the struct only needs the expected call text.
struct BridgeCallCase {
    const char* name;
    std::function<void(AdsManager&)> operation;
    const char* expected;
};

class BridgeCallTest : public AdsManagerTest, public ::testing::WithParamInterface<BridgeCallCase> {};

// Method names, argument order and argument kinds are the plug-in's contract.
TEST_P(BridgeCallTest, CallsThePluginMethodWithItsArgumentsInOrder) {
    // Drops anything recorded while the fixture was being set up, leaving only the operation's own
    // call.
    plugin.calls.clear();
    GetParam().operation(ads);
    // Comparing the full list also catches a second, unwanted call on the same Java class.
    EXPECT_EQ(plugin.callsOn(AdsManager::kJavaClass), std::vector<std::string>{GetParam().expected});
}

// Strings are recorded in quotes, booleans as words and numbers with six decimals, so 50.5 reads
// 50.500000. The Java name can differ from the C++ one: GetIPAddress calls getRealCountry, and
// SetDownloadDialog calls showAppDialog. Some methods, such as hideBanner and hasNative, take no
// activity, so adding one for uniformity would break the contract. The results checked in the
// lambdas are the recording plug-in's default replies.
INSTANTIATE_TEST_SUITE_P(
    Bridge, BridgeCallTest,
    ::testing::Values(
        BridgeCallCase{"Init", [](AdsManager& a) { a.Init(); }, "initAds(<android.app.Activity>)"},
        BridgeCallCase{"IsAvailableInterstitial",
                       [](AdsManager& a) { EXPECT_TRUE(a.IsAvailableInterstitial()); },
                       "hasInterstitial(<android.app.Activity>)"},
        BridgeCallCase{"ShowInterstitial", [](AdsManager& a) { a.ShowInterstitial("lvl"); },
                       "showInterstitial(<android.app.Activity>, \"lvl\")"},
        BridgeCallCase{"IsAvailableRewardVideo",
                       [](AdsManager& a) { EXPECT_TRUE(a.IsAvailableRewardVideo()); },
                       "hasRewardVideo(<android.app.Activity>)"},
        BridgeCallCase{"ShowRewardVideo", [](AdsManager& a) { a.ShowRewardVideo(""); },
                       "showRewardVideo(<android.app.Activity>, \"\")"},
        BridgeCallCase{"ShowBanner", [](AdsManager& a) { a.ShowBanner(false); },
                       "showBanner(<android.app.Activity>, false)"},
        BridgeCallCase{"HideBanenr", [](AdsManager& a) { a.HideBanenr(); }, "hideBanner()"},
        BridgeCallCase{"GetIPAddress", [](AdsManager& a) { EXPECT_EQ(a.GetIPAddress(), "NL"); },
                       "getRealCountry()"},
        BridgeCallCase{"CheckGdprStatus", [](AdsManager& a) { EXPECT_TRUE(a.CheckGdprStatus()); },
                       "getGDPRStatus()"},
        BridgeCallCase{"LoadSplash", [](AdsManager& a) { a.LoadSplash(true); },
                       "loadSplash(<android.app.Activity>, true)"},
        BridgeCallCase{"ShowSplash", [](AdsManager& a) { a.ShowSplash(); },
                       "showSplash(<android.app.Activity>)"},
        BridgeCallCase{"IsAvailableIntersPage", [](AdsManager& a) { EXPECT_TRUE(a.IsAvailableIntersPage()); },
                       "hasIntersPage(<android.app.Activity>)"},
        BridgeCallCase{"ShowIntersPage", [](AdsManager& a) { a.ShowIntersPage("p"); },
                       "showIntersPage(<android.app.Activity>, \"p\")"},
        BridgeCallCase{"AgreeGDPR", [](AdsManager& a) { a.AgreeGDPR(true); }, "agreeGDPR(true)"},
        BridgeCallCase{"AgreeCOPPA", [](AdsManager& a) { a.AgreeCOPPA(false); }, "agreeCOPPA(false)"},
        BridgeCallCase{"LoadInterstitialAD", [](AdsManager& a) { a.LoadInterstitialAD(); },
                       "loadInterstitialAd(<android.app.Activity>)"},
        BridgeCallCase{"LoadRewardedAD", [](AdsManager& a) { a.LoadRewardedAD(); },
                       "loadRewardedAd(<android.app.Activity>)"},
        BridgeCallCase{"LoadNative", [](AdsManager& a) { a.LoadNative(320.0, 50.5); },
                       "loadNativeAd(<android.app.Activity>, 320.000000, 50.500000)"},
        BridgeCallCase{"IsAvailableNative", [](AdsManager& a) { EXPECT_TRUE(a.IsAvailableNative()); },
                       "hasNative()"},
        BridgeCallCase{"ShowNative", [](AdsManager& a) { a.ShowNative(1.0, 2.0); },
                       "showNativeAd(<android.app.Activity>, 1.000000, 2.000000)"},
        BridgeCallCase{"HideNative", [](AdsManager& a) { a.HideNative(); }, "hideNative()"},
        BridgeCallCase{"SetAdSoundEnable", [](AdsManager& a) { a.SetAdSoundEnable(true); },
                       "setAdSoundEnable(true)"},
        BridgeCallCase{"SetTopOnChannel", [](AdsManager& a) { a.SetTopOnChannel("Google"); },
                       "setChannel(\"Google\")"},
        BridgeCallCase{"SetTopOnSupChannel", [](AdsManager& a) { a.SetTopOnSupChannel("sub"); },
                       "setSubChannel(\"sub\")"},
        BridgeCallCase{"ShowOpenOrInstallAppDialog", [](AdsManager& a) { a.ShowOpenOrInstallAppDialog(); },
                       "showOpenOrInstallAppDialog()"},
        BridgeCallCase{"SetDownloadDialog", [](AdsManager& a) { a.SetDownloadDialog(true); },
                       "showAppDialog(true)"},
        BridgeCallCase{"IsValidUser", [](AdsManager& a) { EXPECT_TRUE(a.IsValidUser()); }, "isValidUser()"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdsManagerTest, LocalOperationsMakeNoCall) {
    plugin.calls.clear();
    EXPECT_EQ(ads.GetIOSIDFA(), "");
    ads.ShowRewardVideoVerify("x");
    // Tests the whole record and not just the ad class, so a call made on any other Java class
    // would fail too.
    EXPECT_TRUE(plugin.calls.empty());
}

// The first bridge constructed keeps the registration, and later ones leave instance alone. Code
// holding the first bridge therefore goes on receiving the plug-in's messages.
TEST_F(AdsManagerTest, ASecondBridgeDoesNotReplaceTheFirst) {
    engine::LogCapture capture;
    AdsManager second;
    EXPECT_EQ(AdsManager::instance, &ads);
    int raised = 0;
    auto s = ads.onRewardComplete.subscribe([&] { ++raised; });
    // deliver hands the message over immediately, in contrast to send, so there is nothing to
    // drain before the count is checked.
    engine::messages::deliver(AdsManager::kReceiverObject, "Callback", "REWARD_COMPLETE");
    EXPECT_EQ(raised, 1) << "the message reaches the registered bridge once";
}

TEST(AdsManagerWithoutPlugin, InitLogsAndEveryCallDoesNothing) {
    // Runs before the bridge is built and with no FakePlugin alive, so the bridge finds no plug-in
    // object to hold.
    FakePlugin::reloadBridges();
    engine::LogCapture capture;
    AdsManager ads;
    EXPECT_EQ(ads.AndroidAdsManager, nullptr);
    ads.Init();
    // Init announces itself first and then reports the failure, so both lines are expected, at
    // different levels.
    EXPECT_TRUE(capture.contains("初始化广告", engine::LogLevel::Info));
    EXPECT_TRUE(capture.contains("聚合初始化异常", engine::LogLevel::Error));
    EXPECT_FALSE(ads.IsAvailableInterstitial());
    EXPECT_FALSE(ads.IsAvailableRewardVideo());
    // Without a plug-in the result is absent, which callers can tell apart from an empty text.
    EXPECT_FALSE(ads.GetIPAddress().has_value());
    ads.ShowRewardVideo("");
    ads.ShowBanner(false);
    // Calls on a null plug-in must stop before a Java method is looked up; otherwise each one
    // would log a missing method.
    EXPECT_FALSE(capture.contains("Java method not found"));
}

// The constructor registers the bridge and its destructor withdraws it. The inner scope ends the
// bridge while the test goes on, so the state afterwards can be checked.
TEST(AdsManagerLifetime, InstanceClearsWhenTheBridgeEnds) {
    {
        AdsManager ads;
        EXPECT_EQ(AdsManager::instance, &ads);
    }
    EXPECT_EQ(AdsManager::instance, nullptr);
    engine::LogCapture capture;
    // With the bridge gone no object answers to the receiver name, and deliver reports that by
    // returning false.
    EXPECT_FALSE(engine::messages::deliver(AdsManager::kReceiverObject, "Callback", "INIT_SUCCEED"));
}

} // namespace

#include "engine/scene/Scene.h"
#include "game/sdk/AdsManagerHost.h"

namespace {

// Does not use the fixture, because its bridge would already hold the registration and the host's
// own bridge could not become the instance.
TEST(AdsManagerHostTest, BridgeLivesOnASceneObjectThatSurvivesLoads) {
    FakePlugin plugin;
    engine::Scene scene;
    auto& host = OrbelSDK::AdsManagerHost::create(scene);
    ASSERT_NE(host.bridge(), nullptr);
    EXPECT_EQ(AdsManager::instance, host.bridge());
    scene.unload();
    // Fatal, since the lines below go through host and would use a destroyed object if the unload
    // had taken it away.
    ASSERT_TRUE(host.alive());
    int raised = 0;
    auto s = host.bridge()->onRewardComplete.subscribe([&] { ++raised; });
    // Sending after the unload proves that the bridge is still registered and raising events, not
    // merely that its object still exists.
    engine::messages::send(AdsManager::kReceiverObject, "Callback", "REWARD_COMPLETE");
    engine::MainThreadQueue::instance().drain();
    EXPECT_EQ(raised, 1);
    // Destroying the node ends the bridge at once, so instance can be checked on the next line.
    // The subscription s is still held at this point and is released only after its event has
    // gone.
    host.node().destroyImmediate();
    EXPECT_EQ(AdsManager::instance, nullptr);
}

} // namespace
