/*
 * Forwards analytics calls to one Java plug-in object that serves several tracking services. The
 * object is fetched on first use, kept in a function-local static and replaced by Reload. Calls
 * end in send, which does nothing without the object; ask adds the reading of a text answer,
 * sendToken drops calls with an empty token, and sendDict drops calls without a dictionary.
 * Argument order and type must match the Java methods, since the calls are made by method name
 * with a plain argument list.
 */
#include "game/sdk/Analytics.h"

#include "engine/platform/Log.h"
#include "game/sdk/AndroidManager.h"

namespace OrbelSDK {
namespace {

// Gives null when the static call yields nothing or something other than an object, so callers
// have one case to test.
engine::java::ObjectRef load() {
    engine::java::JavaClass cls(Analytics::kJavaClass);
    auto object = cls.callStatic("instance");
    return object ? engine::java::as<engine::java::ObjectRef>(*object).value_or(nullptr) : nullptr;
}

engine::java::Value context() {
    return AndroidManager::GetContext();
}

} // namespace

// Returns a reference so that Reload can assign to the same static. A null from the first load is
// kept as well: later calls do not try again until Reload runs.
engine::java::ObjectRef& Analytics::instance() {
    static engine::java::ObjectRef object = load();
    return object;
}

void Analytics::Reload() {
    instance() = load();
}

// The arguments are built before this check, so a call that passes context() asks the activity for
// it even when the plug-in object is missing.
std::optional<engine::java::Value> Analytics::send(const char* method, const engine::java::Args& args) {
    if (!instance()) {
        return std::nullopt;
    }
    return engine::java::call(instance(), method, args);
}

// nullopt does not tell a missing plug-in object from a failed call or an answer that is not text.
std::optional<std::string> Analytics::ask(const char* method, const engine::java::Args& args) {
    auto answer = send(method, args);
    return answer ? engine::java::as<std::string>(*answer) : std::nullopt;
}

// Puts the token in front of the other arguments; rest is taken by value, so the insert changes
// only this copy. Token "abc" with rest {1.5, "USD"} is sent as {"abc", 1.5, "USD"}, while an
// empty token sends nothing.
void Analytics::sendToken(const char* method, const std::string& token, engine::java::Args rest) {
    if (token.empty()) {
        return;
    }
    rest.insert(rest.begin(), token);
    send(method, rest);
}

// An absent dictionary sends nothing, but a present and empty one is sent as the text {}.
void Analytics::sendDict(const char* method, const Dict& dict) {
    if (dict) {
        send(method, {Corvane::DictText(*dict)});
    }
}

void Analytics::LogAdjustEvent(const std::string& eventToken) {
    sendToken("logAdjustEvent", eventToken);
}

void Analytics::LogAdjustRevenueEvent(const std::string& eventToken, double prices,
                                      const std::string& currency) {
    sendToken("logAdjustRevenueEvent", eventToken, {prices, currency});
}

void Analytics::SaveAttribution(const std::string& att) {
    send("setAdjustNetwork", {att});
}

void Analytics::UploadAdjustUserDataToServer(const std::string& objectName,
                                             const std::string& objectFuncName) {
    engine::log::info("上传Adjust用户信息到服务端:");
    send("uploadAdjustUserDataToServer", {objectName, objectFuncName});
}

// This takes the activity itself, where InitAppsFlyerSDK and InitShuShuSDK take the application
// context. The activity may be null and is passed on unchecked.
void Analytics::InitReYunSDK(const std::string& appKey, const std::string& channelId) {
    send("initReyun", {AndroidManager::GetCurrentlyActivity(), appKey, channelId});
}

std::optional<std::string> Analytics::GetReyunID() {
    return ask("getRenYunId");
}

void Analytics::LogReYunEvent(const std::string& eventToken) {
    sendToken("setTrackingEvent", eventToken);
}

// The revenue travels as text, unlike the double that LogAdjustRevenueEvent and
// LogReYunRevenueEvent pass.
void Analytics::LogReYunEventLTV(const std::string& eventName, const std::string& revenue) {
    sendToken("setReYunEvent", eventName, {revenue});
}

void Analytics::LogReYunRevenueEvent(const std::string& transitionID, double prices,
                                     const std::string& currency, const std::string& payType) {
    // The plug-in takes the pay type second and the price last.
    send("logReYunRevenue", {transitionID, payType, currency, prices});
}

void Analytics::LogReYunRegisterEvent(const std::string& account) {
    send("logReYunRegister", {account});
}
void Analytics::LogToCVKeyAction(const std::string& eventName) {
    send("logCVAction", {eventName});
}
void Analytics::InitAppsFlyerSDK(const std::string& afKey) {
    send("initAppsFlyer", {context(), afKey});
}
void Analytics::LogAppsFlyerEvent(const std::string& eventName) {
    sendToken("logAppFlyerEvent", eventName);
}
void Analytics::InitShuShuSDK(const std::string& appId) {
    send("initThinkingData", {context(), appId});
}

// Unlike sendDict, a missing dictionary does not stop the event: the plug-in then gets the
// four-letter text null as its second argument. Only an empty event name drops the call.
void Analytics::SetThinkTrackEvent(const std::string& eventName, const Dict& dict) {
    sendToken("logThinkingDataEvent", eventName, {dict ? Corvane::DictText(*dict) : std::string("null")});
}

void Analytics::SetThinkTimeTrackEvent(const std::string& timeEventName) {
    sendToken("logThinkingDataTimeEvent", timeEventName);
}

std::optional<std::string> Analytics::getThinkDataDistinctId() {
    return ask("getThinkingDataDistinctId");
}
void Analytics::SetThinkVistorID(const std::string& vistorName) {
    sendToken("setThinkingDataVisitorID", vistorName);
}
void Analytics::SetThinkLoginID(const std::string& loginID) {
    sendToken("setThinkingDataUserID", loginID);
}
void Analytics::SetThinkLogout() {
    send("setThinkingDataLogout");
}
void Analytics::SetThinkSuperProperties(const Dict& dict) {
    sendDict("setThinkingDataUserSuperProperty", dict);
}

void Analytics::UnsetThinkProperties(const std::string& propertiesName) {
    sendToken("unSetThinkingDataUserSuperProperty", propertiesName);
}

void Analytics::SetThinkUser(const Dict& dict) {
    sendDict("setThinkingDataUserProperty", dict);
}
void Analytics::SetThinkUserOnce(const Dict& dict) {
    sendDict("setThinkingDataUserOnce", dict);
}
void Analytics::SetThinkUserAdd(const Dict& dict) {
    sendDict("setThinkingDataUserAdd", dict);
}
void Analytics::DeleteThinkUser() {
    send("deleteThinkingDataUser");
}
std::optional<std::string> Analytics::GetAndroidOAID() {
    return ask("getAndroidOAID", {context()});
}
std::optional<std::string> Analytics::GetAndroidIMEI() {
    return ask("getAndroidIMEI", {context()});
}
std::optional<std::string> Analytics::GetAndroidId() {
    return ask("getAndroidId", {context()});
}

} // namespace OrbelSDK
