/*
 * Forwards attribution and user analytics calls from the game to one Java object. There is nothing
 * to construct: the static methods share the reference behind instance(), and the private helpers
 * divide the work into plain sends, text queries, token events and dictionary events. Reload must
 * follow a new registration of the plug-in, or calls keep using the reference obtained earlier.
 */
#pragma once

#include "engine/platform/JavaInterop.h"
#include "game/sdk/EventParams.h"

#include <cstdint>
#include <optional>
#include <string>

namespace OrbelSDK {

/// The wire to the plug-in's attribution and user analytics ("com.lumiq.analytics.Analytics").
/// Every call does nothing without the plug-in; calls taking a token or event name also do
/// nothing when it is empty. Dictionaries travel as their JSON text. Main thread only.
class Analytics {
public:
    static constexpr const char* kJavaClass = "com.lumiq.analytics.Analytics";
    using Dict = std::optional<Corvane::ParamDict>;

    static void LogAdjustEvent(const std::string& eventToken);
    // The price travels as a number, with its currency as separate text.
    static void LogAdjustRevenueEvent(const std::string& eventToken, double prices,
                                      const std::string& currency);
    static void SaveAttribution(const std::string& att);
    static void UploadAdjustUserDataToServer(const std::string& objectName,
                                             const std::string& objectFuncName);
    static void InitReYunSDK(const std::string& appKey, const std::string& channelId);
    static std::optional<std::string> GetReyunID();
    static void LogReYunEvent(const std::string& eventToken);
    // Revenue is text here, so the caller chooses its formatting, unlike the double taken by the
    // revenue event below.
    static void LogReYunEventLTV(const std::string& eventName, const std::string& revenue);
    static void LogReYunRevenueEvent(const std::string& transitionID, double prices,
                                     const std::string& currency, const std::string& payType);
    static void LogReYunRegisterEvent(const std::string& account);
    static void LogToCVKeyAction(const std::string& eventName);
    static void InitAppsFlyerSDK(const std::string& afKey);
    static void LogAppsFlyerEvent(const std::string& eventName);
    static void InitShuShuSDK(const std::string& appId);
    // Dict is optional, so passing {} means no dictionary, which differs from passing an empty
    // ParamDict.
    static void SetThinkTrackEvent(const std::string& eventName, const Dict& dict);
    static void SetThinkTimeTrackEvent(const std::string& timeEventName);
    static std::optional<std::string> getThinkDataDistinctId();
    static void SetThinkVistorID(const std::string& vistorName);
    static void SetThinkLoginID(const std::string& loginID);
    static void SetThinkLogout();
    static void SetThinkSuperProperties(const Dict& dict);
    static void UnsetThinkProperties(const std::string& propertiesName);
    static void SetThinkUser(const Dict& dict);
    static void SetThinkUserOnce(const Dict& dict);
    static void SetThinkUserAdd(const Dict& dict);
    static void DeleteThinkUser();
    static std::optional<std::string> GetAndroidOAID();
    static std::optional<std::string> GetAndroidIMEI();
    static std::optional<std::string> GetAndroidId();

    /// Obtains the Java object again (the plug-in was (re)registered).
    static void Reload();

private:
    // Returned by reference so that Reload can replace the object for all later calls.
    static engine::java::ObjectRef& instance();
    static std::optional<engine::java::Value> send(const char* method, const engine::java::Args& args = {});
    static std::optional<std::string> ask(const char* method, const engine::java::Args& args = {});
    // The rest of the arguments default to empty for events that consist of a token alone.
    static void sendToken(const char* method, const std::string& token, engine::java::Args rest = {});
    static void sendDict(const char* method, const Dict& dict);
};

} // namespace OrbelSDK
