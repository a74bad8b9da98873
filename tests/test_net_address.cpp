// HOST[:PORT] as the game (a missing port is the default) and football-sim (the port
// needed) read it, from the one reader.
#include <gtest/gtest.h>

#include "core/net_address.h"

TEST(NetAddress, EachProgramsRuleFromOneReader) {
    const struct {
        const char* text;
        bool port_needed;
        AddressRead want;
        const char* host; // when Taken
        int port;         // when Taken; 27315 stands for the default the caller set
    } cases[] = {
        {"example.org", false, AddressRead::Taken, "example.org", 27315},
        {"example.org", true, AddressRead::NoPort, "", 0},
        {"example.org:", false, AddressRead::Taken, "example.org", 27315},
        {"example.org:", true, AddressRead::NoPort, "", 0},
        {"127.0.0.1:4000", false, AddressRead::Taken, "127.0.0.1", 4000},
        {"127.0.0.1:4000", true, AddressRead::Taken, "127.0.0.1", 4000},
        {"::1:65535", true, AddressRead::Taken, "::1", 65535}, // the last ':' splits
        {":4000", false, AddressRead::NoHost, "", 0},
        {":4000", true, AddressRead::NoHost, "", 0},
        {"", false, AddressRead::NoHost, "", 0},
        {"h:0", false, AddressRead::BadPort, "", 0},
        {"h:0", true, AddressRead::BadPort, "", 0},
        {"h:65536", true, AddressRead::BadPort, "", 0},
        {"h:+80", false, AddressRead::BadPort, "", 0},
        {"h:8o", true, AddressRead::BadPort, "", 0},
    };
    for (const auto& c : cases) {
        std::string host = "before";
        int port = 27315;
        EXPECT_EQ(ReadAddress(c.text, c.port_needed, host, port), c.want) << c.text << " " << c.port_needed;
        if (c.want == AddressRead::Taken) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        } else {
            EXPECT_EQ(host, "before") << c.text; // untouched
            EXPECT_EQ(port, 27315) << c.text;
        }
    }
}

TEST(NetAddress, PortFromItsLowest) {
    int port = -1;
    EXPECT_TRUE(ReadPort("0", 0, port));
    EXPECT_EQ(port, 0);
    EXPECT_FALSE(ReadPort("0", 1, port));
    EXPECT_TRUE(ReadPort("65535", 1, port));
    EXPECT_EQ(port, 65535);
    EXPECT_FALSE(ReadPort("65536", 0, port));
    EXPECT_FALSE(ReadPort("", 0, port));
    EXPECT_EQ(port, 65535); // untouched by a refusal
}
