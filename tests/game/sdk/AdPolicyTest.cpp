/*
 * Drives the ad bridge and its policy through SDKManager and checks three results: the answers
 * given to callers, the calls and task events recorded by a fake plug-in, and the log. An
 * interstitial request is answered with true before it returns, whether or not an ad was shown. A
 * reward request stores its callback and waits for a plug-in message, which the tests send by
 * hand. Tests of the policy need the bridge object to exist before Init, and set the clock and the
 * switch through functions given to it.
 */
#include "FakePlugin.h"

#include "engine/platform/Log.h"
#include "engine/time/Messages.h"
#include "game/data/DataManager.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/OrbelSDKControl.h"
#include "game/sdk/SDKManager.h"

namespace {

// Test cases print as their names, so test listings stay readable.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case types. The constraint leaves out types without a name, such as SourceCase, which prints
// itself.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

using VantyrGame::OrbelSDKControl;
using VantyrGame::SDKManager;

// A prefix, unlike the constants below: the tests append the source, as in [{"from":0}].
const std::string kAsk = "reward/content/ask/true/";
// Reason 0 is logged when the player's switch is on and the policy goes on to the time check,
// reason 1 when the switch is off and the request ends there.
const std::string kShouldShow0 = R"(full/content/should_show/true/[{"reason":0}])";
const std::string kShouldShow1 = R"(full/content/should_show/true/[{"reason":1}])";
const std::string kShown = "full/content/show/true/";
const std::string kNotShown = "full/content/should_not_show/true/";
const std::string kShowFail = R"(full/content/fail/true/[{"reason":2}])";
const std::string kRewardShow = "reward/content/show/true/";
const std::string kRewardFail1 = R"(reward/content/fail/true/[{"reason":1}])";
const std::string kRewardFail2 = R"(reward/content/fail/true/[{"reason":2}])";
const std::string kShowInterstitialCall = R"(showInterstitial(<android.app.Activity>, ""))";
const std::string kShowRewardCall = R"(showRewardVideo(<android.app.Activity>, ""))";

// The bridge and the policy on the recording plug-in, with the UTC clock and the
// player's interstitial switch in the test's hands.
class AdPolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Init gets functions and not values, so a test can change now or switchOn later and the
        // next request sees it. Init itself calls the plug-in, and clearing the record keeps that
        // call out of the tests' expectations.
        sdk.Init({[this] { return now; }, [this] { return switchOn; }});
        plugin.calls.clear();
    }

    OrbelSDKControl& control() { return *sdk.control(); }

    void message(const char* text) {
        engine::messages::send(OrbelSDK::AdsManager::kReceiverObject, "Callback", text);
        // Runs the work queued for the main thread, so the effects of the message are there when
        // this returns.
        engine::MainThreadQueue::instance().drain();
    }

    /// Calls made on the ad manager other than the readiness questions.
    std::vector<std::string> shows() const {
        std::vector<std::string> out;
        for (const auto& c : plugin.callsOn(OrbelSDK::AdsManager::kJavaClass)) {
            // Comparing with rfind at position 0 is a prefix test: a recorded call that starts
            // with "has" just asks whether an ad is ready.
            if (c.rfind("has", 0) != 0) {
                out.push_back(c);
            }
        }
        return out;
    }

    // The order of these members matters. The plug-in and the bridge are built before sdk and
    // destroyed after it, so the facade never outlives what it calls.
    FakePlugin plugin;
    OrbelSDK::AdsManager ads;
    SDKManager sdk;
    // Far above 90, because the last ad time starts at 0 and the first request has to count as
    // long after it.
    std::int64_t now = 1'700'000'000;
    bool switchOn = true;
};

TEST_F(AdPolicyTest, InitStartsThePluginAndLogsItsAnswer) {
    engine::LogCapture capture;
    // SetUp has already dropped the record of the first Init, so a second facade on the same
    // bridge shows the call again.
    SDKManager other;
    other.Init({});
    EXPECT_EQ(plugin.callsOn(OrbelSDK::AdsManager::kJavaClass),
              std::vector<std::string>{"initAds(<android.app.Activity>)"});
    message("INIT_SUCCEED");
    EXPECT_TRUE(capture.contains("广告初始化完成"));
    message("INIT_FAIL");
    EXPECT_TRUE(capture.contains("广告初始化失败"));
}

struct Attempt {
    // Counted from the start of the case, not from the attempt before.
    std::int64_t secondsAfterStart;
    std::vector<std::string> events;
    const char* logLine; // "" when none is expected
};

struct InterstitialCase {
    const char* name;
    bool switchOn;
    bool ready;
    std::vector<Attempt> attempts;
    std::int64_t lastSeeAfterStart; // -1: never moved from 0
};

class InterstitialPolicyTest : public AdPolicyTest, public ::testing::WithParamInterface<InterstitialCase> {};

// Replays the attempts on one facade, so the time of the last ad carries over from one to the
// next. The callback gets true in every case, also when the ad was switched off, came too soon or
// was not ready, because the game goes on either way.
TEST_P(InterstitialPolicyTest, AnswersTrueOnceAndShowsAtMostOncePer90Seconds) {
    const auto& c = GetParam();
    switchOn = c.switchOn;
    plugin.interstitialReady = c.ready;
    const std::int64_t start = now;
    for (std::size_t i = 0; i < c.attempts.size(); ++i) {
        const auto& attempt = c.attempts[i];
        SCOPED_TRACE("attempt " + std::to_string(i));
        now = start + attempt.secondsAfterStart;
        // Cleared for each attempt, so its expected events list just what this attempt adds.
        plugin.calls.clear();
        engine::LogCapture capture;
        std::vector<bool> answers;
        sdk.PlayInterstitialAd([&](bool v) { answers.push_back(v); }, "NormalCompleted");
        EXPECT_EQ(answers, std::vector<bool>{true}) << "answered exactly once, during the request";
        EXPECT_EQ(plugin.taskEvents(), attempt.events);
        // Whether an ad call is expected follows from the expected events, so a row cannot
        // contradict itself. Not being ready gives the fail event and no call.
        bool shown = std::find(attempt.events.begin(), attempt.events.end(), kShown) != attempt.events.end();
        EXPECT_EQ(shows(),
                  shown ? std::vector<std::string>{kShowInterstitialCall} : std::vector<std::string>{});
        // An empty logLine skips the check.
        if (*attempt.logLine) {
            EXPECT_TRUE(capture.contains(attempt.logLine));
        }
    }
    EXPECT_EQ(control().lastSeeAdTime, c.lastSeeAfterStart < 0 ? 0 : start + c.lastSeeAfterStart);
}

// The wait is measured from the last attempt that passed the time check. With attempts at 0, 80
// and 95, the one at 80 is refused and leaves the time at 0, so 95 - 0 is enough; had it moved the
// time, 95 - 80 = 15 would be refused. An ad that was not ready does move it: after 0 the attempt
// at 60 is refused and the one at 90 goes through.
INSTANTIATE_TEST_SUITE_P(
    Policy, InterstitialPolicyTest,
    ::testing::Values(
        InterstitialCase{"SwitchOffAnswersAtOnceWithReason1",
                         false,
                         true,
                         {{0, {kShouldShow1}, "Ad Interstial Not Need!"}, {200, {kShouldShow1}, ""}},
                         -1},
        InterstitialCase{"FirstAttemptAfterStartIsAllowed", true, true, {{0, {kShouldShow0, kShown}, ""}}, 0},
        InterstitialCase{
            "Seconds89ApartSecondSkipped",
            true,
            true,
            {{0, {kShouldShow0, kShown}, ""}, {89, {kShouldShow0, kNotShown}, "Not Need Play AD!"}},
            0},
        InterstitialCase{"Seconds90ApartSecondAttempted",
                         true,
                         true,
                         {{0, {kShouldShow0, kShown}, ""}, {90, {kShouldShow0, kShown}, ""}},
                         90},
        InterstitialCase{"SkippedAttemptDoesNotMoveTheClock",
                         true,
                         true,
                         {{0, {kShouldShow0, kShown}, ""},
                          {80, {kShouldShow0, kNotShown}, ""},
                          {95, {kShouldShow0, kShown}, ""}},
                         95},
        InterstitialCase{"NotReadyAttemptStillMovesTheClock",
                         true,
                         false,
                         {{0, {kShouldShow0, kShowFail}, "AD Interstital Load Not Ready!"},
                          {60, {kShouldShow0, kNotShown}, "Not Need Play AD!"},
                          {90, {kShouldShow0, kShowFail}, ""}},
                         90}),
    [](const auto& param) { return std::string(param.param.name); });

struct RewardCase {
    const char* name;
    bool ready;
    std::vector<const char*> messages;
    std::vector<bool> answers;
    // Leaves out the ask event, which the test puts in front for every row.
    std::vector<std::string> eventsAfterAsk;
};

class RewardFlowTest : public AdPolicyTest, public ::testing::WithParamInterface<RewardCase> {};

// Makes one request, then sends the row's messages in order. The callback must stay unanswered
// until a message decides it, and the ad is opened just when the plug-in reports one ready.
TEST_P(RewardFlowTest, AnswersOnlyFromThePluginsMessagesAndAtMostOnce) {
    const auto& c = GetParam();
    plugin.rewardReady = c.ready;
    std::vector<bool> answers;
    sdk.PlayRewardAd([&](bool v) { answers.push_back(v); }, "GetRewards");
    EXPECT_TRUE(answers.empty()) << "no answer inside the request";
    EXPECT_EQ(shows(), c.ready ? std::vector<std::string>{kShowRewardCall} : std::vector<std::string>{});
    for (const char* m : c.messages) {
        message(m);
    }
    EXPECT_EQ(answers, c.answers);
    // A copy, since the parameter is const and the ask event goes in at the front. Its source is 0
    // because "GetRewards" has no number of its own.
    auto expected = c.eventsAfterAsk;
    expected.insert(expected.begin(), kAsk + R"([{"from":0}])");
    EXPECT_EQ(plugin.taskEvents(), expected);
}

// Just REWARD_COMPLETE and REWARD_PLAY_ERROR answer, matched with exact case; closing early leaves
// the caller without an answer. The failure event does not depend on a waiting callback, so a play
// error after a completion is still logged but answers nobody.
INSTANTIATE_TEST_SUITE_P(
    Policy, RewardFlowTest,
    ::testing::Values(
        RewardCase{"CompletionAnswersTrue", true, {"REWARD_OPEN", "REWARD_COMPLETE"}, {true}, {kRewardShow}},
        RewardCase{"PlayErrorAnswersFalseWithReason2",
                   true,
                   {"REWARD_PLAY_ERROR"},
                   {false},
                   {kRewardShow, kRewardFail2}},
        RewardCase{"ClosedEarlyGivesNoAnswer", true, {"REWARD_OPEN", "REWARD_CLOSE"}, {}, {kRewardShow}},
        RewardCase{"NotReadyGivesNoAnswerAndReason1", false, {}, {}, {kRewardFail1}},
        RewardCase{"CompletionWrongCaseIsNoAnswer", true, {"reward_complete"}, {}, {kRewardShow}},
        // Answered once: a repeated or contradicting message finds no stored callback.
        RewardCase{"RepeatedCompletionAnswersOnce",
                   true,
                   {"REWARD_COMPLETE", "REWARD_COMPLETE"},
                   {true},
                   {kRewardShow}},
        RewardCase{"CompletionAfterPlayErrorAnswersOnce",
                   true,
                   {"REWARD_PLAY_ERROR", "REWARD_COMPLETE"},
                   {false},
                   {kRewardShow, kRewardFail2}},
        RewardCase{"PlayErrorAfterCompletionStillLogsTheFailure",
                   true,
                   {"REWARD_COMPLETE", "REWARD_PLAY_ERROR"},
                   {true},
                   {kRewardShow, kRewardFail2}}),
    [](const auto& param) { return std::string(param.param.name); });

struct SourceCase {
    const char* adType;
    int source;
};

void PrintTo(const SourceCase& c, std::ostream* os) {
    *os << '"' << c.adType << '"';
}

class RewardSourceTest : public AdPolicyTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(RewardSourceTest, DescriptorMapsToItsSourceNumber) {
    sdk.PlayRewardAd([](bool) {}, GetParam().adType);
    ASSERT_FALSE(plugin.taskEvents().empty());
    // The ask event comes first, before the plug-in's readiness decides anything, so the source is
    // logged for every request.
    EXPECT_EQ(plugin.taskEvents().front(), kAsk + R"([{"from":)" + std::to_string(GetParam().source) + "}]");
}

// Descriptors are matched exactly: "gettips" is not "GetTips" and falls back to 0, like the empty
// one and any other without a number. Two descriptors share source 2.
INSTANTIATE_TEST_SUITE_P(Policy, RewardSourceTest,
                         ::testing::Values(SourceCase{"GetTips", 1}, SourceCase{"DailyGetTimes", 2},
                                           SourceCase{"NormalGetLives", 2}, SourceCase{"GetRewards", 0},
                                           SourceCase{"", 0}, SourceCase{"gettips", 0},
                                           SourceCase{"NormalCompleted", 0}));

// A late "INTERSTITIAL_CLOSE" must not run a continuation that was already answered.
class InterstitialAnsweredOnceTest : public AdPolicyTest,
                                     public ::testing::WithParamInterface<const char*> {};

TEST_P(InterstitialAnsweredOnceTest, LateCloseDoesNotAnswerAgain) {
    std::string path = GetParam();
    plugin.interstitialReady = path != "notReady";
    // The first request needs no callback and just sets the last ad time. Ten seconds later the
    // second falls inside the 90 and takes the skipped path.
    if (path == "skipped") {
        sdk.PlayInterstitialAd(nullptr, "");
        now += 10;
    }
    int answers = 0;
    sdk.PlayInterstitialAd([&](bool) { ++answers; }, "NormalCompleted");
    // The request has already answered by now. Sent twice, the message would raise the count to 2
    // or 3 if the continuation were still stored.
    message("INTERSTITIAL_CLOSE");
    message("INTERSTITIAL_CLOSE");
    EXPECT_EQ(answers, 1);
}

INSTANTIATE_TEST_SUITE_P(Policy, InterstitialAnsweredOnceTest,
                         ::testing::Values("shown", "skipped", "notReady"));

// The stored callback has to be taken out before it is run. If it were cleared afterwards, the
// request made inside it would lose its own callback. The first message answers "first" and leaves
// "second" stored, the next answers "second", and the third finds nothing.
TEST_F(AdPolicyTest, ACallbackMayStartTheNextRequestFromItsAnswer) {
    std::vector<std::string> answers;
    sdk.PlayRewardAd(
        [&](bool v) {
            answers.push_back(std::string("first:") + (v ? "true" : "false"));
            sdk.PlayRewardAd(
                [&](bool w) { answers.push_back(std::string("second:") + (w ? "true" : "false")); },
                "GetTips");
        },
        "GetRewards");
    message("REWARD_COMPLETE");
    message("REWARD_COMPLETE");
    message("REWARD_COMPLETE");
    EXPECT_EQ(answers, (std::vector<std::string>{"first:true", "second:true"}));
}

TEST_F(AdPolicyTest, ANewRequestReplacesTheStoredCallback) {
    // With no ad ready the first request ends without an answer, and its callback must not receive
    // the result of the request that follows.
    plugin.rewardReady = false;
    int firstAnswers = 0;
    sdk.PlayRewardAd([&](bool) { ++firstAnswers; }, "");
    plugin.rewardReady = true;
    std::vector<bool> second;
    sdk.PlayRewardAd([&](bool v) { second.push_back(v); }, "");
    message("REWARD_COMPLETE");
    EXPECT_EQ(firstAnswers, 0);
    EXPECT_EQ(second, std::vector<bool>{true});
}

struct PassCase {
    const char* name;
    bool passReward;
    bool passInterstitial;
    bool askReward; // else an interstitial
    // For a reward this tells a passed request from a normal one, which waits for a message. An
    // interstitial answers at once in both cases, so there pluginReached makes the difference.
    bool answeredAtOnce;
    bool pluginReached;
};

class PassSwitchTest : public AdPolicyTest, public ::testing::WithParamInterface<PassCase> {};

// Each row turns on just one of the two switches. The rows where the other kind is asked for show
// that a switch does not reach beyond its own kind.
TEST_P(PassSwitchTest, PassedKindAnswersTrueWithoutAnyAd) {
    const auto& c = GetParam();
    sdk.isPassRewardAd = c.passReward;
    sdk.isPassInterstitialAd = c.passInterstitial;
    std::vector<bool> answers;
    if (c.askReward) {
        sdk.PlayRewardAd([&](bool v) { answers.push_back(v); }, "GetTips");
    } else {
        sdk.PlayInterstitialAd([&](bool v) { answers.push_back(v); }, "NormalCompleted");
    }
    EXPECT_EQ(answers, c.answeredAtOnce ? std::vector<bool>{true} : std::vector<bool>{});
    EXPECT_EQ(!plugin.calls.empty(), c.pluginReached);
}

INSTANTIATE_TEST_SUITE_P(Policy, PassSwitchTest,
                         ::testing::Values(PassCase{"RewardPassed", true, false, true, true, false},
                                           PassCase{"RewardNotPassed", false, true, true, false, true},
                                           PassCase{"InterstitialPassed", false, true, false, true, false},
                                           PassCase{"InterstitialNotPassed", true, false, false, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// With both switches on, the answer is given without the plug-in, so this is the path where a null
// callback would be called directly.
TEST_F(AdPolicyTest, PassedRequestWithoutCallbackIsHarmless) {
    sdk.isPassRewardAd = true;
    sdk.isPassInterstitialAd = true;
    sdk.PlayRewardAd(nullptr, "");
    sdk.PlayInterstitialAd(nullptr, "");
    EXPECT_TRUE(plugin.calls.empty());
}

TEST_F(AdPolicyTest, BannerAndPageViewGoThroughTheFacade) {
    engine::LogCapture capture;
    sdk.ShowBanner();
    sdk.HideBanner();
    sdk.LogPageViewBeginEventWithPage();
    sdk.LogPageViewEndEventWithPage();
    // The parameters reach the plug-in as JSON text, a list with one object per dictionary, so
    // level and Stage_1 become [{"level":"Stage_1"}].
    sdk.LogShowEventWithPage("home", "content", "show", {{{"level", std::string("Stage_1")}}});
    EXPECT_EQ(plugin.callsOn(OrbelSDK::AdsManager::kJavaClass),
              (std::vector<std::string>{"showBanner(<android.app.Activity>, false)", "hideBanner()"}));
    EXPECT_EQ(
        plugin.callsOn(FakePlugin::kThinking),
        (std::vector<std::string>{
            R"(logPageViewBeginEventWithPage("loding", ""))", R"(logPageViewEndEventWithPage("end", ""))",
            R"(logShowEventWithPage("home", "content", "show", "[{"level":"Stage_1"}]"))"}));
    EXPECT_TRUE(capture.contains("ShowBaner"));
    EXPECT_TRUE(capture.contains("HideBaner"));
}

TEST_F(AdPolicyTest, ScoreTaskEventCarriesTheScore) {
    control().NormalTaskAskPoint(7);
    EXPECT_EQ(plugin.taskEvents(), std::vector<std::string>{R"(game_main/content/score/true/[{"get":7}])"});
}

// No AdsManager object exists here, so Init logs the error. An interstitial still answers, which
// lets the game go on, while a reward request stays silent: the count remains 1 and no reward is
// given for an ad that did not play.
TEST(AdPolicyWithoutBridge, RequestsStillAnswerInterstitialsAndLogTheMissingBridge) {
    engine::LogCapture capture;
    SDKManager sdk;
    sdk.Init({[] { return std::int64_t{1000}; }, [] { return true; }});
    EXPECT_TRUE(capture.contains("no ad bridge", engine::LogLevel::Error));
    int answers = 0;
    sdk.PlayInterstitialAd([&](bool) { ++answers; }, "");
    EXPECT_EQ(answers, 1);
    sdk.PlayRewardAd([&](bool) { ++answers; }, "GetTips");
    EXPECT_EQ(answers, 1);
}

struct ReturnValueCase {
    const char* name;
    Corvane::ParamList list;
    int value;
};

class ReturnValueTest : public ::testing::TestWithParam<ReturnValueCase> {};

// Text is read as a whole number, and whatever cannot be read completely gives 0.
TEST_P(ReturnValueTest, FirstValueOfFirstDictionaryAsInteger) {
    EXPECT_EQ(SDKManager::ReturnValue(GetParam().list), GetParam().value);
}

// Spaces around the number and a sign are accepted, so " -12 " gives -12, but "12a" gives 0 and
// not 12. 99999999999 does not fit an int of 32 bits, whose largest value is 2147483647, and gives
// 0 too. In NotANumber the 3 of the second dictionary is not used as a replacement.
INSTANTIATE_TEST_SUITE_P(
    Facade, ReturnValueTest,
    ::testing::Values(ReturnValueCase{"None", {}, 0}, ReturnValueCase{"EmptyDictionary", {{}}, 0},
                      ReturnValueCase{"Integer", {{{"a", 5}, {"b", 9}}}, 5},
                      ReturnValueCase{"TextWithSpacesAndSign", {{{"a", std::string(" -12 ")}}}, -12},
                      ReturnValueCase{"TrailingLetters", {{{"a", std::string("12a")}}}, 0},
                      ReturnValueCase{"NotANumber", {{{"a", std::string("x")}}, {{"b", 3}}}, 0},
                      ReturnValueCase{"Overflow", {{{"a", std::string("99999999999")}}}, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GetArrListInfo, ListsTheFirstDictionary) {
    // An empty list gives an empty text, without even the "Params:" heading.
    EXPECT_EQ(SDKManager::GetArrListInfo({}), "");
    EXPECT_EQ(SDKManager::GetArrListInfo({{{"a", 1}, {"b", std::string("x")}}, {{"ignored", 2}}}),
              "Params:  key:a  value:1  key:b  value:x");
}

} // namespace

namespace {

// Uses the real environment in place of the test's functions. The switch is changed after Init and
// Init is not called again, so the second request passes just if the record is read anew each
// time. The first request, refused by the switch, does not move the last ad time and so cannot
// hold back the second.
TEST(AdPolicyEnvironment, InterstitialSwitchIsReadFromTheLivePlayerRecord) {
    FakePlugin plugin;
    OrbelSDK::AdsManager ads;
    // Declared before sdk, whose environment reads from it, so it is destroyed later.
    VantyrGame::DataManager data;
    VantyrGame::SDKManager sdk;
    sdk.Init(VantyrGame::SDKManager::EnvironmentOf(data));
    plugin.calls.clear();
    sdk.PlayInterstitialAd([](bool) {}, "NormalCompleted");
    EXPECT_EQ(plugin.taskEvents(), std::vector<std::string>{kShouldShow1})
        << "a new player has the switch off";

    data.GetSaveDataAsset<VantyrGame::PlayerDataAsset>()->isOpenInterstialAd = true;
    plugin.calls.clear();
    sdk.PlayInterstitialAd([](bool) {}, "NormalCompleted");
    EXPECT_EQ(plugin.taskEvents(), (std::vector<std::string>{kShouldShow0, kShown}));
}

} // namespace
