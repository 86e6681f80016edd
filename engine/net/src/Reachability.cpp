/*
 * Answers whether content can be reached from three things: the kind of URL, a process-wide
 * offline flag and the state of the network interfaces. File URLs skip the flag, while loopback
 * hosts obey it and then need only the loopback interface.
 */
#include "engine/net/Reachability.h"

#include "Interfaces.h"
#include "engine/net/Http.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine::net {
namespace {

// The environment is read once, at the first use of the flag; after that only setForcedOffline
// changes it.
std::atomic<bool>& offlineFlag() {
    static std::atomic<bool> flag = [] {
        const char* env = std::getenv("DIFF_OFFLINE");
        return env != nullptr && std::strcmp(env, "1") == 0;
    }();
    return flag;
}

/// The host part of an http(s) URL, without port or brackets.
std::string hostOf(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) {
        return {};
    }
    std::string_view rest = url.substr(scheme + 3);
    // Cutting the path off first keeps an '@' or ':' in it from being taken for part of the host.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) {
        rest = rest.substr(at + 1);
    }
    // An IPv6 address contains colons, so it is cut at its bracket: "[::1]:80" gives "::1".
    if (!rest.empty() && rest.front() == '[') {
        return std::string(rest.substr(1, rest.find(']') - 1));
    }
    return std::string(rest.substr(0, rest.find(':')));
}

bool isLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

} // namespace

void setForcedOffline(bool offline) {
    offlineFlag().store(offline);
}
bool forcedOffline() {
    return offlineFlag().load();
}

NetworkReachability internetReachability() {
    if (forcedOffline()) {
        return NetworkReachability::NotReachable;
    }
    return detail::interfaceUp(false) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                      : NetworkReachability::NotReachable;
}

bool isReachable(std::string_view url) {
    if (isFileUrl(url)) {
        return true;
    }
    if (forcedOffline()) {
        return false;
    }
    if (isLoopbackHost(hostOf(url))) {
        return detail::interfaceUp(true);
    }
    return internetReachability() != NetworkReachability::NotReachable;
}

} // namespace engine::net
