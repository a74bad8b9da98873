// This machine's addresses on its networks, as the system lists them: what a host gives a
// friend to join with. Read by the online match's start while the host waits.
#pragma once
#include <string>
#include <vector>

// The IPv4 addresses of the interfaces that are up ("192.168.1.5"), loopback left out,
// each once, in the system's order; none when there is no network.
std::vector<std::string> LocalAddresses();
