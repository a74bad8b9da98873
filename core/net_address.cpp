// HOST[:PORT] and a port alone, as the command lines and the title menu give them.
#include "core/net_address.h"

#include "core/whole_number.h"

bool ReadPort(const std::string& text, int lowest, int& port) {
    unsigned long n = 0;
    if (!ReadWholeNumber(text, static_cast<unsigned long>(lowest), 65535UL, n)) return false;
    port = static_cast<int>(n);
    return true;
}

AddressRead ReadAddress(const std::string& text, bool port_needed, std::string& host, int& port) {
    const size_t colon = text.rfind(':');
    const std::string name = text.substr(0, colon);
    if (name.empty()) return AddressRead::NoHost;
    int n = port;
    const std::string digits = colon == std::string::npos ? "" : text.substr(colon + 1);
    if (digits.empty() && port_needed) return AddressRead::NoPort;
    if (!digits.empty() && !ReadPort(digits, 1, n)) return AddressRead::BadPort; // "HOST:" is HOST
    host = name;
    port = n;
    return AddressRead::Taken;
}
