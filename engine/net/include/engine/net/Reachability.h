#pragma once

#include <string_view>

namespace engine::net {

/// What the device offers, named as a phone platform names it.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// Asks the machine's interfaces (getifaddrs): reachable when one non-loopback interface is
/// up and running with an IPv4 or IPv6 address; in a browser, the browser's online flag. NotReachable while
/// offline is forced. Any thread.
NetworkReachability internetReachability();

/// Whether content at `url` can be reached: always for a file URL, for a loopback host when
/// the loopback interface is up, otherwise as internetReachability(). Network URLs are
/// unreachable while offline is forced.
bool isReachable(std::string_view url);

/// The offline switch for tests and players without a connection: while on, every network
/// URL fails at once and nothing reports a connection. Starts on when DIFF_OFFLINE=1. Any thread.
void setForcedOffline(bool offline);
bool forcedOffline();

} // namespace engine::net
