#include "Interfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine::net::detail {

// Some interface of the wanted kind is up, running and has an IPv4 or IPv6 address.
bool interfaceUp(bool loopback) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool found = false;
    for (ifaddrs* it = list; it != nullptr && !found; it = it->ifa_next) {
        if (it->ifa_addr == nullptr) {
            continue;
        }
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) {
            continue;
        }
        const unsigned flags = it->ifa_flags;
        const bool isLoopback = (flags & IFF_LOOPBACK) != 0;
        if (isLoopback == loopback && (flags & IFF_UP) && (flags & IFF_RUNNING)) {
            found = true;
        }
    }
    freeifaddrs(list);
    return found;
}

} // namespace engine::net::detail
