/*
 * Checks what the analytics bridges send to Java. A table of parameter lists is turned into JSON
 * text, then tables of bridge calls run against a recording fake, and the recorded text is
 * compared with the expected method name, argument order and argument kinds. Each call test gets a
 * fresh fake from its fixture, so the recorded list starts empty. The closing tests cover the
 * version lookups made through static Java methods, and the behaviour with no Java classes
 * registered, where calls must do nothing and getters must give no value.
 */
#include "FakePlugin.h"

#include "engine/platform/Log.h"
#include "game/sdk/Analytics.h"
#include "game/sdk/CVAnalytics.h"
#include "game/sdk/CommonUtils.h"
#include "game/sdk/EventParams.h"

#include <functional>

namespace {

// Test cases print as their names, so test listings stay readable.
template <class Case>
requires requires(const Case& c) {
    c.name;
}
// GoogleTest finds PrintTo through the namespace of the printed type. The constraint limits this
// overload to types with a name member, so other parameter types keep their default printing.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

using Corvane::ParamList;

// One row of the JSON table: the list handed to ParamsText and the exact text it must give,
// compared byte for byte, so member order and spacing count too.
struct ParamsCase {
    const char* name;
    ParamList args;
    const char* text;
};

class ParamsTextTest : public ::testing::TestWithParam<ParamsCase> {};

TEST_P(ParamsTextTest, SentAsTheJsonArrayOfTheDictionariesOrEmpty) {
    EXPECT_EQ(Corvane::ParamsText(GetParam().args), GetParam().text);
}

// The braces nest as list, dictionary, member, so {} is a list with no dictionaries and gives
// empty text, while {{}} is a list holding one empty dictionary and gives "[{}]". In the last case
// the byte 0xFF can't occur in UTF-8; it must come out as EF BF BD, the encoding of the
// replacement character U+FFFD, instead of making the conversion fail.
INSTANTIATE_TEST_SUITE_P(
    Params, ParamsTextTest,
    ::testing::Values(
        ParamsCase{"NoneIsEmptyNotBrackets", {}, ""},
        ParamsCase{"OneText", {{{"level", std::string("Stage_3")}}}, R"([{"level":"Stage_3"}])"},
        ParamsCase{"IntegerBare", {{{"reason", 2}}}, R"([{"reason":2}])"},
        ParamsCase{"MembersInAddedOrder",
                   {{{"zeta", 1}, {"alpha", std::string("a")}, {"mid", -4}}},
                   R"([{"zeta":1,"alpha":"a","mid":-4}])"},
        ParamsCase{"ListOrder", {{{"b", 1}}, {{"a", 2}}}, R"([{"b":1},{"a":2}])"},
        ParamsCase{"EmptyDictionary", {{}}, "[{}]"},
        ParamsCase{"EscapedText", {{{"q", std::string("say \"hi\"\n")}}}, R"([{"q":"say \"hi\"\n"}])"},
        ParamsCase{"Unicode", {{{"name", std::string("Игрок")}}}, R"([{"name":"Игрок"}])"},
        ParamsCase{"BrokenUtf8Replaced", {{{"x", std::string("a\xff")}}}, "[{\"x\":\"a\xEF\xBF\xBD\"}]"}),
    [](const auto& param) { return std::string(param.param.name); });

// One bridge call and its expected trace. The operation is stored, not run, while the table is
// built, because it needs the fixture's fake to be registered first.
struct AnalyticsCallCase {
    const char* name;
    std::function<void()> operation;
    // Java class whose object must receive the calls; calls recorded on other classes are left out
    // of the comparison.
    const char* owner;
    // Texts in the form given by describe(), in call order. An empty list states that the
    // operation must not reach this class at all.
    std::vector<std::string> expected;
};

class AnalyticsCallTest : public ::testing::TestWithParam<AnalyticsCallCase> {
protected:
    // Constructed before the test body, which registers the Java classes and reloads the bridges;
    // its destructor takes both back after each case.
    FakePlugin plugin;
};

// The whole list is compared, so a missing call, an extra call on the same class or a changed
// order fails the case just as a wrong argument does.
TEST_P(AnalyticsCallTest, CallsThePluginWithItsArgumentsInOrder) {
    GetParam().operation();
    EXPECT_EQ(plugin.callsOn(GetParam().owner), GetParam().expected);
}

const char* kThinking = FakePlugin::kThinking;
const char* kAnalytics = FakePlugin::kAnalytics;
// At namespace scope, so the captureless lambdas below can use it. As JSON it is
// [{"level":"Stage_3"}].
const ParamList kLevel = {{{"level", std::string("Stage_3")}}};
using CV = Corvane::CVAnalytics;
using OrbelSDK::Analytics;

// Expected texts show JSON inside plain quotes because the fake doesn't escape strings. The two
// task calls cross over in name: LogTaskEventWithPageNew reaches logTaskEventWithPage with a built
// parameter list, while LogTaskEventWithPage reaches logTaskEventWithPageAds and passes its text
// through as given.
INSTANTIATE_TEST_SUITE_P(
    CVAnalytics, AnalyticsCallTest,
    ::testing::Values(
        AnalyticsCallCase{"PageBegin",
                          [] { CV::LogPageViewBeginEventWithPage("loding", {}); },
                          kThinking,
                          {R"(logPageViewBeginEventWithPage("loding", ""))"}},
        AnalyticsCallCase{"PageEnd",
                          [] { CV::LogPageViewEndEventWithPage("end", kLevel); },
                          kThinking,
                          {R"(logPageViewEndEventWithPage("end", "[{"level":"Stage_3"}]"))"}},
        AnalyticsCallCase{"Show",
                          [] { CV::LogShowEventWithPage("p", "c", "a", kLevel); },
                          kThinking,
                          {R"(logShowEventWithPage("p", "c", "a", "[{"level":"Stage_3"}]"))"}},
        AnalyticsCallCase{"Click",
                          [] { CV::LogClickEventWithPage("p", "c", "a", {}); },
                          kThinking,
                          {R"(logClickEventWithPage("p", "c", "a", ""))"}},
        AnalyticsCallCase{"TaskNewSendsABoolean",
                          [] { CV::LogTaskEventWithPageNew("p", "c", "a", true, {}); },
                          kThinking,
                          {R"(logTaskEventWithPage("p", "c", "a", true, ""))"}},
        AnalyticsCallCase{"TaskTextUnchanged",
                          [] { CV::LogTaskEventWithPage("p", "c", "a", false, "[raw]"); },
                          kThinking,
                          {R"(logTaskEventWithPageAds("p", "c", "a", false, "[raw]"))"}},
        AnalyticsCallCase{"Launch",
                          [] { CV::LogLaunchWithType("cold", "icon", {}); },
                          kThinking,
                          {R"(logLaunchEventWithType("cold", "icon", ""))"}},
        AnalyticsCallCase{"InitWithContext",
                          [] { CV::InitCVAnalytics("app", "id", "url"); },
                          kThinking,
                          {R"(initThinkingData(<android.content.Context>, "app", "id", "url"))"}},
        AnalyticsCallCase{"UserProperty",
                          [] { CV::SetUserProperty("{}", true); },
                          kThinking,
                          {R"(setUserProperty("{}", true))"}},
        AnalyticsCallCase{"CountersKeepTheirCase",
                          [] {
                              // The Java names differ in the case of their first letter: only the
                              // interstitial counter begins with a lower-case "i". Java method
                              // names are case-sensitive, so making them uniform would break the
                              // lookup.
                              CV::IncreaseRewardShowCount();
                              CV::IncreaseInterstitialShowCount();
                              CV::IncreaseNativeShowCount();
                              CV::IncreaseBannerShowCount();
                              CV::IncreaseSplashShowCount();
                              // Must leave no trace on this class: six bridge calls are made here,
                              // but just five Java calls are expected.
                              CV::InterspageShowCount();
                          },
                          kThinking,
                          {"IncreaseRewardShowCount()", "increaseInterstitialShowCount()",
                           "IncreaseNativeShowCount()", "IncreaseBannerShowCount()",
                           "IncreaseSplashShowCount()"}},
        AnalyticsCallCase{"Tracker",
                          [] { CV::UpdateTrackerNetwork("n", "c", "g", "cr"); },
                          kThinking,
                          {R"(updateTrackerNetwork("n", "c", "g", "cr"))"}},
        AnalyticsCallCase{
            "DeviceId", [] { EXPECT_EQ(CV::GetDeviceId(), "device-1"); }, kThinking, {"getDistinctId()"}}),
    [](const auto& param) { return std::string(param.param.name); });

// Doubles appear with six decimals, so 0.99 is expected as 0.990000. In LogReYunRevenueEvent the
// C++ order is transaction, price, currency, pay type, while Java receives transaction, pay type,
// currency, price; three of the four are strings, so a swap among them would still match the
// signature and shows up only in this text.
INSTANTIATE_TEST_SUITE_P(
    Analytics, AnalyticsCallTest,
    ::testing::Values(
        AnalyticsCallCase{
            "AdjustEmptyTokenMakesNoCall", [] { Analytics::LogAdjustEvent(""); }, kAnalytics, {}},
        AnalyticsCallCase{
            "Adjust", [] { Analytics::LogAdjustEvent("tok"); }, kAnalytics, {R"(logAdjustEvent("tok"))"}},
        AnalyticsCallCase{"AdjustRevenue",
                          [] { Analytics::LogAdjustRevenueEvent("tok", 0.99, "USD"); },
                          kAnalytics,
                          {R"(logAdjustRevenueEvent("tok", 0.990000, "USD"))"}},
        AnalyticsCallCase{"ReYunRevenuePayTypeSecondPriceLast",
                          [] { Analytics::LogReYunRevenueEvent("tx", 1.5, "EUR", "card"); },
                          kAnalytics,
                          {R"(logReYunRevenue("tx", "card", "EUR", 1.500000))"}},
        AnalyticsCallCase{"ReYunInitWithActivity",
                          [] { Analytics::InitReYunSDK("key", "ch"); },
                          kAnalytics,
                          {R"(initReyun(<android.app.Activity>, "key", "ch"))"}},
        AnalyticsCallCase{
            "ReYunLtvEmptyNameMakesNoCall", [] { Analytics::LogReYunEventLTV("", "1"); }, kAnalytics, {}},
        AnalyticsCallCase{"AppsFlyerInitWithContext",
                          [] { Analytics::InitAppsFlyerSDK("af"); },
                          kAnalytics,
                          {R"(initAppsFlyer(<android.content.Context>, "af"))"}},
        AnalyticsCallCase{"ThinkEventDictAsJson",
                          [] {
                              // A single dictionary is sent as a bare JSON object, {"n":3},
                              // without the array brackets that a ParamList gets.
                              Analytics::SetThinkTrackEvent("e", Corvane::ParamDict{{"n", 3}});
                          },
                          kAnalytics,
                          {R"(logThinkingDataEvent("e", "{"n":3}"))"}},
        AnalyticsCallCase{
            "ThinkUserNoneMakesNoCall", [] { Analytics::SetThinkUser(std::nullopt); }, kAnalytics, {}},
        AnalyticsCallCase{"ThinkUserOnce",
                          [] {
                              Analytics::SetThinkUserOnce(Corvane::ParamDict{{"k", std::string("v")}});
                          },
                          kAnalytics,
                          {R"(setThinkingDataUserOnce("{"k":"v"}"))"}},
        AnalyticsCallCase{"UploadUserData",
                          [] { Analytics::UploadAdjustUserDataToServer("Obj", "Fn"); },
                          kAnalytics,
                          {R"(uploadAdjustUserDataToServer("Obj", "Fn"))"}},
        AnalyticsCallCase{
            "StringGetters",
            [] {
                // The returned values are checked inside the operation, while the fake is alive;
                // the list of expected calls then checks the Java names and that only getAndroidId
                // is given a context.
                EXPECT_EQ(Analytics::GetReyunID(), "reyun-1");
                EXPECT_EQ(Analytics::getThinkDataDistinctId(), "distinct-1");
                EXPECT_EQ(Analytics::GetAndroidId(), "android-id");
            },
            kAnalytics,
            {"getRenYunId()", "getThinkingDataDistinctId()", "getAndroidId(<android.content.Context>)"}}),
    [](const auto& param) { return std::string(param.param.name); });

// These go through static methods, which the fake answers without recording, so only the returned
// values can be checked.
TEST(CommonUtilsBridge, VersionNameAndCodeFromStaticCalls) {
    FakePlugin plugin;
    EXPECT_EQ(OrbelSDK::CommonUtils::GetVerName(), "1.2.3");
    EXPECT_EQ(OrbelSDK::CommonUtils::GetVerCode(), 10203);
}

TEST(AnalyticsWithoutPlugin, EveryCallDoesNothingAndGettersGiveNone) {
    // No FakePlugin exists here, so the bridges are reloaded by hand to make them look up their
    // classes again with none registered. The log capture begins afterwards and so holds only what
    // the calls below write.
    FakePlugin::reloadBridges();
    engine::LogCapture capture;
    CV::LogPageViewBeginEventWithPage("loding", {});
    CV::LogTaskEventWithPageNew("p", "c", "a", true, kLevel);
    Analytics::LogAdjustEvent("tok");
    EXPECT_FALSE(CV::GetDeviceId().has_value());
    EXPECT_FALSE(Analytics::GetReyunID().has_value());
    EXPECT_FALSE(OrbelSDK::CommonUtils::GetVerName().has_value());
    // An absent class must stay quiet: the calls may not be reported as missing methods.
    EXPECT_FALSE(capture.contains("Java method not found"));
}

} // namespace
