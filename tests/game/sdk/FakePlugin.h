/*
 * Stands in for the Java side of the SDK bridges. Constructing a FakePlugin registers Java class
 * definitions whose methods append to one shared list of calls, and then reloads the bridges so
 * that they pick these classes up. Tests call the bridges and read the list back as text, either
 * per Java class or as task events. The destructor unregisters the classes and reloads the bridges
 * again, so the next test starts without them. Method closures point back to the FakePlugin, so it
 * must stay in place while its classes are registered.
 */
#pragma once

// A recording plug-in for the bridge tests: every Java class the bridges reach, with
// each call kept in order (object, method, arguments) and the ad readiness settable.

#include "engine/platform/JavaInterop.h"
#include "engine/time/MainThreadQueue.h"
#include "game/sdk/Analytics.h"
#include "game/sdk/AndroidManager.h"
#include "game/sdk/CVAnalytics.h"
#include "game/sdk/CommonUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace java = engine::java;
using java::Args;
using java::Kind;
using java::Value;

// The arguments are kept as typed values, not text, so taskEvents() can pick single ones while
// describe() formats them all.
struct JavaCall {
    std::string owner;
    std::string method;
    Args args;
};

// The suffixes keep numeric kinds apart: an Int 3 gives 3i, a Long 3 gives 3L and a Double 3 gives
// 3.000000. Strings are quoted but not escaped, so JSON inside them stays readable in expected
// texts. Objects show only their class name, since their identity differs from run to run.
inline std::string text(const Value& v) {
    switch (java::kindOf(v)) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return std::get<bool>(v) ? "true" : "false";
    case Kind::Int:
        return std::to_string(std::get<std::int32_t>(v)) + "i";
    case Kind::Long:
        return std::to_string(std::get<std::int64_t>(v)) + "L";
    case Kind::Double:
        return std::to_string(std::get<double>(v));
    case Kind::String:
        return "\"" + std::get<std::string>(v) + "\"";
    case Kind::Object:
        return "<" + std::get<java::ObjectRef>(v)->className() + ">";
    }
    // Reached only by a kind that has no case above; a new kind would show up as "?" in the
    // compared texts.
    return "?";
}

/// "method(arg, arg)" with the kinds visible, so one string compares name, order and types.
inline std::string describe(const JavaCall& call) {
    std::string s = call.method + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        // The separator goes before each argument except the first, so a call without arguments
        // ends up as "name()".
        s += (i ? ", " : "") + text(call.args[i]);
    }
    return s + ")";
}

class FakePlugin {
public:
    // These constants serve both for registering the classes and as the owner passed to callsOn(),
    // so the two can't drift apart.
    static constexpr const char* kThinking = "com.lumiq.analytics.thinking.ThinkingManager";
    static constexpr const char* kAnalytics = "com.lumiq.analytics.Analytics";
    static constexpr const char* kTool = "com.VantyrGame.AndroidTool.AndroidTool";

    // Both flags are read at the moment Java is asked, so a test may change them at any point
    // after construction.
    bool interstitialReady = true;
    bool rewardReady = true;
    // One list for the recorded calls of all objects, so the order between different classes is
    // kept as well.
    std::vector<JavaCall> calls;

    FakePlugin() {
        context_ = std::make_shared<java::Object>("android.content.Context");
        activity_ = std::make_shared<java::Object>("android.app.Activity");
        // The closure holds its own reference to the context, so the answer doesn't depend on the
        // lifetime of this object's members.
        activity_->methods().add("getApplicationContext", {},
                                 [c = context_](const Args&) { return Value{c}; });
        // Both the activity and, through getApplicationContext, the context are reached from this
        // class's static field, so it is registered along with the rest before the bridges reload.
        auto player = std::make_shared<java::ClassDef>(std::string(java::kPlayerClass));
        player->addStaticField("currentActivity", [a = activity_] { return Value{a}; });
        java::registerClass(player);

        auto ads = object("com.lumiq.ads.AdsManager");
        // Short names for the kinds, to keep each signature below on one line: {O, S} is a method
        // taking an object and a string.
        const Kind O = Kind::Object, S = Kind::String, B = Kind::Bool, D = Kind::Double;
        record(ads, "initAds", {O});
        // Not made with record(), which fixes its answer at registration: this one and
        // hasRewardVideo must read their flag anew on each call.
        ads->methods().add("hasInterstitial", {O}, [this](const Args& a) {
            keep("com.lumiq.ads.AdsManager", "hasInterstitial", a);
            return Value{interstitialReady};
        });
        ads->methods().add("hasRewardVideo", {O}, [this](const Args& a) {
            keep("com.lumiq.ads.AdsManager", "hasRewardVideo", a);
            return Value{rewardReady};
        });
        record(ads, "showInterstitial", {O, S});
        record(ads, "showRewardVideo", {O, S});
        record(ads, "showBanner", {O, B});
        record(ads, "hideBanner", {});
        record(ads, "getRealCountry", {}, Value{std::string("NL")});
        record(ads, "getGDPRStatus", {}, Value{true});
        record(ads, "loadSplash", {O, B});
        record(ads, "showSplash", {O});
        record(ads, "hasIntersPage", {O}, Value{true});
        record(ads, "showIntersPage", {O, S});
        record(ads, "agreeGDPR", {B});
        record(ads, "agreeCOPPA", {B});
        record(ads, "loadInterstitialAd", {O});
        record(ads, "loadRewardedAd", {O});
        record(ads, "loadNativeAd", {O, D, D});
        record(ads, "hasNative", {}, Value{true});
        record(ads, "showNativeAd", {O, D, D});
        record(ads, "hideNative", {});
        record(ads, "setAdSoundEnable", {B});
        record(ads, "setChannel", {S});
        record(ads, "setSubChannel", {S});
        record(ads, "showOpenOrInstallAppDialog", {});
        record(ads, "showAppDialog", {B});
        record(ads, "isValidUser", {}, Value{true});

        auto thinking = object(kThinking);
        record(thinking, "logPageViewBeginEventWithPage", {S, S});
        record(thinking, "logPageViewEndEventWithPage", {S, S});
        record(thinking, "logShowEventWithPage", {S, S, S, S});
        record(thinking, "logClickEventWithPage", {S, S, S, S});
        record(thinking, "logTaskEventWithPage", {S, S, S, B, S});
        record(thinking, "logTaskEventWithPageAds", {S, S, S, B, S});
        record(thinking, "logLaunchEventWithType", {S, S, S});
        record(thinking, "initThinkingData", {O, S, S, S});
        record(thinking, "setUserProperty", {S, B});
        record(thinking, "addUserProperty", {S});
        // Methods without arguments; the mixed case of the first letters is part of the names
        // being matched.
        for (const char* m : {"updateUserProperty", "resetSession", "IncreaseRewardShowCount",
                              "increaseInterstitialShowCount", "IncreaseNativeShowCount",
                              "IncreaseBannerShowCount", "IncreaseSplashShowCount"}) {
            record(thinking, m, {});
        }
        record(thinking, "updateTrackerNetwork", {S, S, S, S});
        record(thinking, "getDistinctId", {}, Value{std::string("device-1")});
        record(thinking, "setUserId", {S});

        auto analytics = object(kAnalytics);
        record(analytics, "logAdjustEvent", {S});
        record(analytics, "logAdjustRevenueEvent", {S, D, S});
        record(analytics, "setAdjustNetwork", {S});
        record(analytics, "uploadAdjustUserDataToServer", {S, S});
        record(analytics, "initReyun", {O, S, S});
        record(analytics, "getRenYunId", {}, Value{std::string("reyun-1")});
        record(analytics, "setTrackingEvent", {S});
        record(analytics, "setReYunEvent", {S, S});
        record(analytics, "logReYunRevenue", {S, S, S, D});
        record(analytics, "logReYunRegister", {S});
        record(analytics, "logCVAction", {S});
        record(analytics, "initAppsFlyer", {O, S});
        record(analytics, "logAppFlyerEvent", {S});
        record(analytics, "initThinkingData", {O, S});
        record(analytics, "logThinkingDataEvent", {S, S});
        record(analytics, "logThinkingDataTimeEvent", {S});
        record(analytics, "getThinkingDataDistinctId", {}, Value{std::string("distinct-1")});
        record(analytics, "setThinkingDataVisitorID", {S});
        record(analytics, "setThinkingDataUserID", {S});
        record(analytics, "setThinkingDataLogout", {});
        for (const char* m :
             {"setThinkingDataUserSuperProperty", "unSetThinkingDataUserSuperProperty",
              "setThinkingDataUserProperty", "setThinkingDataUserOnce", "setThinkingDataUserAdd"}) {
            record(analytics, m, {S});
        }
        record(analytics, "deleteThinkingDataUser", {});
        record(analytics, "getAndroidOAID", {O}, Value{std::string("oaid")});
        record(analytics, "getAndroidIMEI", {O}, Value{std::string("imei")});
        record(analytics, "getAndroidId", {O}, Value{std::string("android-id")});

        // The one object here that is handed out by getInstance instead of the default factory
        // name, instance.
        auto tool = object(kTool, "getInstance");
        record(tool, "VirBrator", {Kind::Long});

        // This class has static methods only, so there is no object to record on and its calls
        // don't appear in the list.
        auto utils = std::make_shared<java::ClassDef>(OrbelSDK::CommonUtils::kJavaClass);
        utils->staticMethods().add("getVerName", {O},
                                   [](const Args&) { return Value{std::string("1.2.3")}; });
        // The explicit int32_t makes the value an Int; the type chosen here decides which kind the
        // caller gets.
        utils->staticMethods().add("getVersionCode", {O},
                                   [](const Args&) { return Value{std::int32_t{10203}}; });
        java::registerClass(utils);

        // Has to come last: bridges reloaded before a class is registered wouldn't find it.
        reloadBridges();
    }

    // Unregistering comes before the reload, so the bridges look again and find nothing that
    // points back to this dying object. The player and utility classes are removed by name because
    // they were not made by object() and so are not in classes_.
    ~FakePlugin() {
        for (const auto& name : classes_) {
            java::unregisterClass(name);
        }
        java::unregisterClass(java::kPlayerClass);
        java::unregisterClass(OrbelSDK::CommonUtils::kJavaClass);
        reloadBridges();
        // Empties the shared main-thread queue, so work posted by one test can't run in the middle
        // of the next.
        engine::MainThreadQueue::instance().drain();
    }

    /// The calls made on one Java class's object, as "method(args)" texts.
    std::vector<std::string> callsOn(const std::string& owner) const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            if (c.owner == owner) {
                out.push_back(describe(c));
            }
        }
        return out;
    }

    /// The analytics task events sent, as "page/container/action/status/params".
    std::vector<std::string> taskEvents() const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            // Only the logTaskEventWithPage calls count; logTaskEventWithPageAds is left out. The
            // positions follow the recorded signature of three strings, a boolean and a string,
            // giving for example reward/content/fail/true/[{"reason":1}].
            if (c.owner == kThinking && c.method == "logTaskEventWithPage") {
                out.push_back(std::get<std::string>(c.args[0]) + "/" + std::get<std::string>(c.args[1]) +
                              "/" + std::get<std::string>(c.args[2]) + "/" + text(c.args[3]) + "/" +
                              std::get<std::string>(c.args[4]));
            }
        }
        return out;
    }

    // Static, so that a test can also reload the bridges without any fake present.
    static void reloadBridges() {
        OrbelSDK::AndroidManager::Reload();
        Corvane::CVAnalytics::Reload();
        OrbelSDK::Analytics::Reload();
    }

private:
    // Registers a class whose static factory returns the same object on each call. The class is
    // registered before its methods exist, which works because the returned pointer is that same
    // object: methods added to it later are seen by whoever fetches it.
    std::shared_ptr<java::Object> object(const std::string& className, const char* factory = "instance") {
        auto def = std::make_shared<java::ClassDef>(className);
        auto obj = std::make_shared<java::Object>(className);
        def->staticMethods().add(factory, {}, [obj](const Args&) { return Value{obj}; });
        java::registerClass(def);
        classes_.push_back(className);
        return obj;
    }

    // Adds a method that notes the call and gives a fixed answer. The owner, name and result are
    // copied into the closure, so only the FakePlugin itself must outlive it. Without a result the
    // method returns a default-constructed Value.
    void record(const std::shared_ptr<java::Object>& obj, const std::string& method, std::vector<Kind> kinds,
                Value result = {}) {
        obj->methods().add(method, std::move(kinds),
                           [this, owner = obj->className(), method, result](const Args& a) {
                               keep(owner, method, a);
                               return result;
                           });
    }

    // Copies the arguments, so the record stays valid after the caller's list is gone.
    void keep(const std::string& owner, const std::string& method, const Args& a) {
        calls.push_back({owner, method, a});
    }

    java::ObjectRef context_;
    std::shared_ptr<java::Object> activity_;
    // Names registered by object(), kept for the destructor.
    std::vector<std::string> classes_;
};

} // namespace
