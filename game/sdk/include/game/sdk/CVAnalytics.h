/*
 * Forwards page, show, click, task and launch events to a Java event tracker, along with user
 * properties and ad counters. The static methods share one State, holding the tracker object and
 * the activity, and Reload renews both together. Extra parameters cross to Java as text rather
 * than as Java collections.
 */
#pragma once

#include "engine/platform/JavaInterop.h"
#include "game/sdk/EventParams.h"

#include <optional>
#include <string>

namespace Corvane {

/// The wire to the plug-in's event analytics ("com.lumiq.analytics.thinking.ThinkingManager").
/// Fire-and-forget: every call does nothing when the plug-in is missing. Main thread only.
class CVAnalytics {
public:
    static constexpr const char* kJavaClass = "com.lumiq.analytics.thinking.ThinkingManager";

    static void LogPageViewBeginEventWithPage(const std::string& page, const ParamList& args);
    static void LogPageViewEndEventWithPage(const std::string& page, const ParamList& args);
    static void LogShowEventWithPage(const std::string& page, const std::string& container,
                                     const std::string& action, const ParamList& args);
    static void LogClickEventWithPage(const std::string& page, const std::string& container,
                                      const std::string& action, const ParamList& args);
    // Takes structured parameters, while LogTaskEventWithPage below takes text the caller has
    // already prepared.
    static void LogTaskEventWithPageNew(const std::string& page, const std::string& container,
                                        const std::string& action, bool status, const ParamList& args);
    static void LogTaskEventWithPage(const std::string& page, const std::string& container,
                                     const std::string& action, bool status, const std::string& args);
    static void LogLaunchWithType(const std::string& type, const std::string& reason, const ParamList& args);
    static void InitCVAnalytics(const std::string& appName, const std::string& appId, const std::string& url);
    static void SetUserProperty(const std::string& userProperty, bool once);
    static void AddUserProperty(const std::string& userProperty);
    static void UpdateUserProperty();
    static void ResetSession();
    static void IncreaseRewardShowCount();
    static void IncreaseInterstitialShowCount();
    static void IncreaseNativeShowCount();
    static void IncreaseBannerShowCount();
    static void IncreaseSplashShowCount();
    // The empty body means this count sends nothing to the plug-in, unlike the counters above.
    static void InterspageShowCount() {}
    static void UpdateTrackerNetwork(const std::string& network, const std::string& campaign,
                                     const std::string& adGroup, const std::string& creative);
    // None when the plug-in gave no answer, so callers need a fallback.
    static std::optional<std::string> GetDeviceId();
    static void SetUserId(const std::string& user_id);

    /// Obtains the Java object and the activity again (the plug-in was (re)registered).
    static void Reload();

private:
    // Both references are kept as a pair so that a reload cannot renew one and leave the other
    // stale.
    struct State {
        engine::java::ObjectRef AnalyitcsInstance;
        engine::java::ObjectRef currentlyActivity;
    };
    // Returns a fresh pair by value, whereas state() gives access to the shared one.
    static State loadState();
    static State& state();
    static std::optional<engine::java::Value> send(const char* method, const engine::java::Args& args = {});
    // The head is taken by value, so it can be extended without changing the caller's arguments.
    // In ParamsText form, one dictionary with level 3 reads [{"level":3}], and an empty list reads
    // as empty text.
    static void sendWithParams(const char* method, engine::java::Args head, const ParamList& args);
};

} // namespace Corvane
