// A network address as the command lines and the title menu's Join take it, HOST[:PORT],
// and a port alone: one reader for the game and football-sim, each with its own rule on
// a missing port.
#pragma once
#include <string>

// A port as written after --host or in a HOST:PORT: a whole number from `lowest` (0 for
// the host: any free one) to 65535. False, `port` untouched, for anything else.
bool ReadPort(const std::string& text, int lowest, int& port);

// The host's name before the last ':', the port after it, from 1 to 65535. With
// `port_needed` (football-sim's rule) a HOST without a port, or with nothing after its ':',
// is NoPort; without it (the game's) `port` keeps the value it had, the default port. On
// anything but Taken `host` and `port` are untouched.
enum class AddressRead { Taken, NoHost, NoPort, BadPort };
AddressRead ReadAddress(const std::string& text, bool port_needed, std::string& host, int& port);
