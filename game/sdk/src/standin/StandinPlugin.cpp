#include "game/sdk/standin/StandinPlugin.h"

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/time/FrameClock.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/Analytics.h"
#include "game/sdk/AndroidManager.h"
#include "game/sdk/CVAnalytics.h"
#include "game/sdk/CommonUtils.h"

namespace OrbelSDK::Standin {
namespace {

using engine::java::Args;
using engine::java::ClassDef;
using engine::java::Kind;
using engine::java::Object;
using engine::java::Value;

constexpr const char* kToolClass = "com.VantyrGame.AndroidTool.AndroidTool";

// One row describes one Java method: registerAnalytics turns it into a handler that records the
// call and gives the fixed answer.
struct AnalyticsMethod {
    const char* name;
    std::vector<Kind> parameters;
    const char* answer; // a string result, or null for none
};

const Kind O = Kind::Object, S = Kind::String, B = Kind::Bool, D = Kind::Double;

// initThinkingData is also in the next table, with fewer parameters. The two belong to different
// classes, and the class member of each recorded line tells them apart.
const std::vector<AnalyticsMethod> kThinkingMethods = {
    {"logPageViewBeginEventWithPage", {S, S}, nullptr},
    {"logPageViewEndEventWithPage", {S, S}, nullptr},
    {"logShowEventWithPage", {S, S, S, S}, nullptr},
    {"logClickEventWithPage", {S, S, S, S}, nullptr},
    {"logTaskEventWithPage", {S, S, S, B, S}, nullptr},
    {"logTaskEventWithPageAds", {S, S, S, B, S}, nullptr},
    {"logLaunchEventWithType", {S, S, S}, nullptr},
    {"initThinkingData", {O, S, S, S}, nullptr},
    {"setUserProperty", {S, B}, nullptr},
    {"addUserProperty", {S}, nullptr},
    {"updateUserProperty", {}, nullptr},
    {"resetSession", {}, nullptr},
    {"IncreaseRewardShowCount", {}, nullptr},
    {"increaseInterstitialShowCount", {}, nullptr},
    {"IncreaseNativeShowCount", {}, nullptr},
    {"IncreaseBannerShowCount", {}, nullptr},
    {"IncreaseSplashShowCount", {}, nullptr},
    {"updateTrackerNetwork", {S, S, S, S}, nullptr},
    {"getDistinctId", {}, "desktop-distinct-id"},
    {"setUserId", {S}, nullptr},
};

// The rows with an answer return fixed ids, so these values are the same on every run and every
// machine.
const std::vector<AnalyticsMethod> kAnalyticsMethods = {
    {"logAdjustEvent", {S}, nullptr},
    {"logAdjustRevenueEvent", {S, D, S}, nullptr},
    {"setAdjustNetwork", {S}, nullptr},
    {"uploadAdjustUserDataToServer", {S, S}, nullptr},
    {"initReyun", {O, S, S}, nullptr},
    {"getRenYunId", {}, "desktop-reyun-id"},
    {"setTrackingEvent", {S}, nullptr},
    {"setReYunEvent", {S, S}, nullptr},
    {"logReYunRevenue", {S, S, S, D}, nullptr},
    {"logReYunRegister", {S}, nullptr},
    {"logCVAction", {S}, nullptr},
    {"initAppsFlyer", {O, S}, nullptr},
    {"logAppFlyerEvent", {S}, nullptr},
    {"initThinkingData", {O, S}, nullptr},
    {"logThinkingDataEvent", {S, S}, nullptr},
    {"logThinkingDataTimeEvent", {S}, nullptr},
    {"getThinkingDataDistinctId", {}, "desktop-distinct-id"},
    {"setThinkingDataVisitorID", {S}, nullptr},
    {"setThinkingDataUserID", {S}, nullptr},
    {"setThinkingDataLogout", {}, nullptr},
    {"setThinkingDataUserSuperProperty", {S}, nullptr},
    {"unSetThinkingDataUserSuperProperty", {S}, nullptr},
    {"setThinkingDataUserProperty", {S}, nullptr},
    {"setThinkingDataUserOnce", {S}, nullptr},
    {"setThinkingDataUserAdd", {S}, nullptr},
    {"deleteThinkingDataUser", {}, nullptr},
    {"getAndroidOAID", {O}, "desktop-oaid"},
    {"getAndroidIMEI", {O}, "desktop-imei"},
    {"getAndroidId", {O}, "desktop-android-id"},
};

// A class whose static factory hands out one shared instance.
std::shared_ptr<Object> registerSingleton(const std::string& className, const char* factory,
                                          std::vector<std::string>& registered) {
    auto definition = std::make_shared<ClassDef>(className);
    auto object = std::make_shared<Object>(className);
    // The factory shares ownership of the object, so it lives as long as the definition does.
    // Methods the caller adds after registration are seen too, because each call returns this same
    // object.
    definition->staticMethods().add(factory, {}, [object](const Args&) { return Value{object}; });
    engine::java::registerClass(definition);
    registered.push_back(className);
    return object;
}

// Needed after registering and after unregistering, since either changes which classes a bridge
// can find.
void reloadBridges() {
    AndroidManager::Reload();
    Corvane::CVAnalytics::Reload();
    Analytics::Reload();
}

} // namespace

std::unique_ptr<StandinPlugin> StandinPlugin::install(StandinSettings settings,
                                                      std::filesystem::path analyticsFile) {
    // An empty path selects the file in the data folder; any other path is used as given.
    if (analyticsFile.empty()) {
        analyticsFile = engine::paths::dataFolder() / "analytics.jsonl";
    }
    std::unique_ptr<StandinPlugin> plugin(new StandinPlugin(settings, std::move(analyticsFile)));
    // Has to follow the constructor, which registers the classes the bridges are about to look up.
    reloadBridges();
    engine::log::info("Ad stand-in: the desktop plug-in is installed");
    return plugin;
}

// StandinAds has to be created by make_shared, because the constructor body already calls
// javaObject, which takes a weak pointer to it.
StandinPlugin::StandinPlugin(StandinSettings settings, std::filesystem::path analyticsFile)
    : ads_(std::make_shared<StandinAds>(settings, AdsManager::kReceiverObject)),
      analytics_(std::make_shared<AnalyticsFile>(std::move(analyticsFile), settings.analyticsFileLimitBytes)),
      vibrations_(std::make_shared<std::vector<Vibration>>()) {
    registerPlayer();
    auto adsClass = std::make_shared<ClassDef>(AdsManager::kJavaClass);
    adsClass->staticMethods().add("instance", {},
                                  [object = ads_->javaObject()](const Args&) { return Value{object}; });
    engine::java::registerClass(adsClass);
    // Each registered name goes into classes_; one left out would stay registered after the
    // destructor.
    classes_.push_back(AdsManager::kJavaClass);
    registerAnalytics();
    registerTool();
    registerCommonUtils();
}

StandinPlugin::~StandinPlugin() {
    for (const auto& name : classes_) {
        engine::java::unregisterClass(name);
    }
    // Runs after the last class is unregistered, while the members still exist, so the bridges
    // look again before ads_ and analytics_ go away.
    reloadBridges();
}

// Supplies the activity and context that Java calls with an object parameter expect. Both are bare
// objects; getApplicationContext is the one method defined on them here.
void StandinPlugin::registerPlayer() {
    auto context = std::make_shared<Object>("android.content.Context");
    auto activity = std::make_shared<Object>("android.app.Activity");
    activity->methods().add("getApplicationContext", {}, [context](const Args&) { return Value{context}; });
    auto player = std::make_shared<ClassDef>(std::string(engine::java::kPlayerClass));
    player->addStaticField("currentActivity", [activity] { return Value{activity}; });
    engine::java::registerClass(player);
    classes_.emplace_back(engine::java::kPlayerClass);
}

void StandinPlugin::registerAnalytics() {
    const std::pair<const char*, const std::vector<AnalyticsMethod>*> sources[] = {
        {Corvane::CVAnalytics::kJavaClass, &kThinkingMethods},
        {Analytics::kJavaClass, &kAnalyticsMethods},
    };
    // The method tables are walked once, so a new analytics call needs just a new row there.
    for (const auto& [className, methods] : sources) {
        auto object = registerSingleton(className, "instance", classes_);
        for (const auto& method : *methods) {
            object->methods().add(method.name, method.parameters,
                                  [file = std::weak_ptr<AnalyticsFile>(analytics_),
                                   cls = std::string(className), name = std::string(method.name),
                                   answer = method.answer](const Args& args) {
                                      // The weak pointer lets a handler outlive the plug-in:
                                      // nothing is recorded then, but the fixed answer is still
                                      // returned.
                                      if (auto f = file.lock()) {
                                          f->append(cls, name, args);
                                      }
                                      // A row with null gives an empty Value, while "desktop-oaid"
                                      // comes back as a Java string.
                                      return answer ? Value{std::string(answer)} : Value{};
                                  });
        }
    }
}

void StandinPlugin::registerTool() {
    auto tool = registerSingleton(kToolClass, "getInstance", classes_);
    tool->methods().add("VirBrator", {Kind::Long},
                        [log = std::weak_ptr<std::vector<Vibration>>(vibrations_)](const Args& args) {
                            // Reads the Long kind declared for the parameter; std::get would throw
                            // if the two stopped matching.
                            auto milliseconds = std::get<std::int64_t>(args[0]);
                            engine::log::info("Vibration stand-in: " + std::to_string(milliseconds) + " ms");
                            // Stored with the frame clock's real time, so the vibrations can be
                            // placed in time as well as counted.
                            if (auto l = log.lock()) {
                                l->push_back({milliseconds, engine::FrameClock::current().realTime()});
                            }
                            return Value{};
                        });
}

// Both methods are static, so this class needs no shared instance and does not use
// registerSingleton.
void StandinPlugin::registerCommonUtils() {
    auto utils = std::make_shared<ClassDef>(CommonUtils::kJavaClass);
    utils->staticMethods().add("getVerName", {O}, [](const Args&) { return Value{versionName()}; });
    utils->staticMethods().add("getVersionCode", {O}, [](const Args&) { return Value{versionCode()}; });
    engine::java::registerClass(utils);
    classes_.push_back(CommonUtils::kJavaClass);
}

std::string StandinPlugin::versionName() {
    // The name and the code below are macros, fixed when the program is built.
    return DIFF_VERSION_NAME;
}

std::int32_t StandinPlugin::versionCode() {
    return DIFF_VERSION_CODE;
}

} // namespace OrbelSDK::Standin
