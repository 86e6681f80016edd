/*
 * Sends page, show, click and task events to a second Java analytics object. A static State keeps
 * that object together with the activity, both read on first use and again on Reload. Events with
 * parameters go through sendWithParams, which appends them as one JSON text, and the other calls
 * go straight to send; both do nothing without the plug-in object.
 */
#include "game/sdk/CVAnalytics.h"

#include "game/sdk/AndroidManager.h"

namespace Corvane {
// The activity is a copy of what AndroidManager holds now. After an activity change, call
// AndroidManager::Reload before CVAnalytics::Reload, or the old activity is copied again.
CVAnalytics::State CVAnalytics::loadState() {
    engine::java::JavaClass cls(CVAnalytics::kJavaClass);
    auto instance = cls.callStatic("instance");
    return {instance ? engine::java::as<engine::java::ObjectRef>(*instance).value_or(nullptr) : nullptr,
            OrbelSDK::AndroidManager::GetCurrentlyActivity()};
}

CVAnalytics::State& CVAnalytics::state() {
    static State s = loadState();
    return s;
}

void CVAnalytics::Reload() {
    state() = loadState();
}

std::optional<engine::java::Value> CVAnalytics::send(const char* method, const engine::java::Args& args) {
    const auto& instance = state().AnalyitcsInstance;
    if (!instance) {
        return std::nullopt;
    }
    return engine::java::call(instance, method, args);
}

// The parameter text goes last, after the fixed arguments in head. For page "full", action "show"
// and no parameters, the task event sends {"full", "content", "show", true, ""}: the last argument
// stays in place even when empty, so the Java side gets the same argument count.
void CVAnalytics::sendWithParams(const char* method, engine::java::Args head, const ParamList& args) {
    // Checked first so that no parameter text is made for a plug-in that is not there.
    if (!state().AnalyitcsInstance) {
        return;
    }
    head.emplace_back(ParamsText(args));
    send(method, head);
}

void CVAnalytics::LogPageViewBeginEventWithPage(const std::string& page, const ParamList& args) {
    sendWithParams("logPageViewBeginEventWithPage", {page}, args);
}

void CVAnalytics::LogPageViewEndEventWithPage(const std::string& page, const ParamList& args) {
    sendWithParams("logPageViewEndEventWithPage", {page}, args);
}

void CVAnalytics::LogShowEventWithPage(const std::string& page, const std::string& container,
                                       const std::string& action, const ParamList& args) {
    sendWithParams("logShowEventWithPage", {page, container, action}, args);
}

void CVAnalytics::LogClickEventWithPage(const std::string& page, const std::string& container,
                                        const std::string& action, const ParamList& args) {
    sendWithParams("logClickEventWithPage", {page, container, action}, args);
}

void CVAnalytics::LogTaskEventWithPageNew(const std::string& page, const std::string& container,
                                          const std::string& action, bool status, const ParamList& args) {
    sendWithParams("logTaskEventWithPage", {page, container, action, status}, args);
}

// Takes parameters that are already text and passes them unchanged, to a different Java method
// than LogTaskEventWithPageNew uses.
void CVAnalytics::LogTaskEventWithPage(const std::string& page, const std::string& container,
                                       const std::string& action, bool status, const std::string& args) {
    send("logTaskEventWithPageAds", {page, container, action, status, args});
}

void CVAnalytics::LogLaunchWithType(const std::string& type, const std::string& reason,
                                    const ParamList& args) {
    sendWithParams("logLaunchEventWithType", {type, reason}, args);
}

void CVAnalytics::InitCVAnalytics(const std::string& appName, const std::string& appId,
                                  const std::string& url) {
    // send would stop the call too, but only after the activity had been asked for a context that
    // nobody needs.
    if (!state().AnalyitcsInstance) {
        return;
    }
    // Stays a default Value when there is no activity or it gives no context; the plug-in is
    // initialized all the same.
    engine::java::Value context;
    if (const auto& activity = state().currentlyActivity) {
        if (auto c = engine::java::call(activity, "getApplicationContext")) {
            context = *c;
        }
    }
    send("initThinkingData", {context, appName, appId, url});
}

void CVAnalytics::SetUserProperty(const std::string& userProperty, bool once) {
    send("setUserProperty", {userProperty, once});
}
void CVAnalytics::AddUserProperty(const std::string& userProperty) {
    send("addUserProperty", {userProperty});
}
void CVAnalytics::UpdateUserProperty() {
    send("updateUserProperty");
}
void CVAnalytics::ResetSession() {
    send("resetSession");
}
void CVAnalytics::IncreaseRewardShowCount() {
    send("IncreaseRewardShowCount");
}
void CVAnalytics::IncreaseInterstitialShowCount() {
    send("increaseInterstitialShowCount");
}
void CVAnalytics::IncreaseNativeShowCount() {
    send("IncreaseNativeShowCount");
}
void CVAnalytics::IncreaseBannerShowCount() {
    send("IncreaseBannerShowCount");
}
void CVAnalytics::IncreaseSplashShowCount() {
    send("IncreaseSplashShowCount");
}

void CVAnalytics::UpdateTrackerNetwork(const std::string& network, const std::string& campaign,
                                       const std::string& adGroup, const std::string& creative) {
    send("updateTrackerNetwork", {network, campaign, adGroup, creative});
}

// The id is the plug-in's getDistinctId answer, or nullopt when there is no plug-in object or the
// answer is not text.
std::optional<std::string> CVAnalytics::GetDeviceId() {
    auto answer = send("getDistinctId");
    return answer ? engine::java::as<std::string>(*answer) : std::nullopt;
}

void CVAnalytics::SetUserId(const std::string& user_id) {
    send("setUserId", {user_id});
}

} // namespace Corvane
