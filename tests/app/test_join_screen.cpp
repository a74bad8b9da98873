// The Join row's screen as a player types on it: the address typed (only its characters,
// Backspace rubbing out, a length limit) read by the command line's reader when Enter is
// pressed, or the refusal said on the card; Esc goes back; a join that played no match
// comes back saying why.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>
#include <vector>

#include "app/menu/join_screen.h"
#include "app/command_line/options.h"

namespace {

// A key with the character it types, as readkey() gives it.
struct Key {
    int scancode, ascii;
};

std::vector<Key> Typing(const std::string& text) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back({KEY_A, static_cast<unsigned char>(c)}); // the character is what counts
    return keys;
}

const Key kEnter = {KEY_ENTER, '\r'}, kBack = {KEY_BACKSPACE, 8}, kEsc = {KEY_ESC, 27};

std::string Flat(const Lines& lines) {
    std::string out;
    for (const Line& l : lines)
        for (const Span& s : l.spans) out += s.text + "\n";
    return out;
}

TEST(JoinScreen, TypedAddresses) {
    struct Case {
        const char* why;
        const char* last;       // remembered in settings.conf
        std::vector<Key> keys;  // then Enter, unless the keys end it
        bool joining;           // Enter took an address
        const char* host;
        int port;
        const char* said;       // on the card afterwards ("" nothing)
    };
    const std::string sixty(kAddressLimit, 'a');
    const Case cases[] = {
        {"a host alone: the default port", "", Typing("pitch.example.org"), true, "pitch.example.org", kDefaultPort, ""},
        {"a host and a port", "", Typing("10.0.0.2:4000"), true, "10.0.0.2", 4000, ""},
        {"'HOST:' is the host", "", Typing("my-box:"), true, "my-box", kDefaultPort, ""},
        {"the last address, as remembered", "10.0.0.2:4000", {}, true, "10.0.0.2", 4000, ""},
        {"rubbed out and typed again", "10.0.0.2:4000", {kBack, kBack, kBack, kBack, {KEY_5, '5'}}, true, "10.0.0.2",
         5, ""},
        {"nothing typed", "", {}, false, "", 0, "Type the host's address first: HOST or HOST:PORT"},
        {"a port alone", "", Typing(":4000"), false, "", 0, "Type the host's address first: HOST or HOST:PORT"},
        {"port 0", "", Typing("10.0.0.2:0"), false, "", 0, "The port after ':' must be a number from 1 to 65535"},
        {"a port past the last", "", Typing("10.0.0.2:65536"), false, "", 0,
         "The port after ':' must be a number from 1 to 65535"},
        {"letters in the port", "", Typing("10.0.0.2:40x0"), false, "", 0,
         "The port after ':' must be a number from 1 to 65535"},
        {"other characters are not typed", "", Typing("10.0.0.2 /;@4"), true, "10.0.0.24", kDefaultPort, ""},
        {"a remembered address that no one could type starts empty", "a b", {}, false, "", 0,
         "Type the host's address first: HOST or HOST:PORT"},
        {"no further than the limit", "", Typing(sixty + "bc"), true, sixty.c_str(), kDefaultPort, ""},
    };
    for (const Case& c : cases) {
        JoinScreen screen(c.last);
        bool done = false;
        std::vector<Key> keys = c.keys;
        keys.push_back(kEnter);
        for (const Key& k : keys) {
            ASSERT_FALSE(done) << c.why << ": keys after the screen was done";
            done = screen.Typed(k.scancode, k.ascii);
        }
        EXPECT_EQ(done, c.joining) << c.why;
        EXPECT_EQ(screen.Chosen(), c.joining) << c.why;
        if (c.joining) {
            EXPECT_EQ(screen.Host(), c.host) << c.why;
            EXPECT_EQ(screen.Port(), c.port) << c.why;
        }
        EXPECT_EQ(screen.Said(), c.said) << c.why;
        if (*c.said) {
            EXPECT_NE(Flat(screen.Text()).find(c.said), std::string::npos) << c.why;
        }
    }
}

// The card shows what is typed; Esc goes back without joining; a join that came to nothing
// reopens the screen with the address kept and why said.
TEST(JoinScreen, BackAndAgain) {
    JoinScreen screen("");
    for (const Key& k : Typing("host:27"))
        ASSERT_FALSE(screen.Typed(k.scancode, k.ascii));
    EXPECT_NE(Flat(screen.Text()).find("> host:27_"), std::string::npos);
    EXPECT_TRUE(screen.Typed(kEsc.scancode, kEsc.ascii));
    EXPECT_FALSE(screen.Chosen());

    JoinScreen again("10.0.0.2");
    ASSERT_TRUE(again.Typed(kEnter.scancode, kEnter.ascii));
    again.Reopen("Not joined: no game is hosting at 10.0.0.2:27315");
    EXPECT_FALSE(again.Chosen());
    EXPECT_EQ(again.Address(), "10.0.0.2");
    EXPECT_NE(Flat(again.Text()).find("Not joined: no game is hosting at 10.0.0.2:27315"), std::string::npos);
    EXPECT_TRUE(again.Typed(kEnter.scancode, kEnter.ascii)); // and Enter tries it again
}

} // namespace
