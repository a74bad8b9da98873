// This machine's addresses, from getifaddrs.
#include "net/local_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

// Walks the system's interface list and keeps each IPv4 address as text; a failed listing gives an
// empty result.
std::vector<std::string> LocalAddresses() {
    std::vector<std::string> found;
    ifaddrs* all = nullptr;
    if (getifaddrs(&all) != 0) return found;
    for (const ifaddrs* i = all; i; i = i->ifa_next) {
        // An interface may have no address at all, so the null test must precede the family's.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        const in_addr a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr;
        if ((ntohl(a.s_addr) >> 24) == 127) continue; // 127.0.0.0/8 on another interface
        char text[INET_ADDRSTRLEN];
        if (!inet_ntop(AF_INET, &a, text, sizeof text)) continue;
        if (std::find(found.begin(), found.end(), text) == found.end()) found.push_back(text);
    }
    freeifaddrs(all);
    return found;
}
