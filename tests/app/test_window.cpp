// The window around the match: the command line, where the frame goes on the screen, and
// the pitch moved into the window's pixel order.
#include <gtest/gtest.h>

#include <allegro.h>

#include <string>
#include <vector>

#include "app/keys/key_names.h"
#include "app/command_line/options.h"
#include "app/window/pixel_layout.h"
#include "app/window/present.h"

namespace {

// The game's command line of these words, parsed as main parses it.
OptionsAsk Parse(const std::vector<const char*>& args, Options& o, std::string& error) {
    // The program's name goes first, as the system hands it to main; the parser passes over it, so
    // the test's own words start at index 1. With no words at all argc is 1.
    std::vector<const char*> argv = {"football"};
    argv.insert(argv.end(), args.begin(), args.end());
    // The vector holds no null pointer after the last word, unlike main's argv, so the parser has
    // to go by the count. For a lone --record, argc is 2 and argv[2] must not be read.
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error);
}

// The words as one line, for a failure's message.
std::string Joined(const std::vector<const char*>& args) {
    std::string joined;
    // Each word brings its own leading space, so the line starts with one too.
    for (const char* a : args) joined += std::string(" ") + a;
    return joined;
}

// Each row is one command line with the verdict it must get; the settings are compared for Play,
// the reason for Bad. Options that exclude each other are tried in either order, such as --level
// before --replay and --minutes after it, since the verdict must not depend on which comes first.
TEST(Options, CommandLines) {
    struct Case {
        std::vector<const char*> args;
        OptionsAsk ask;
        // Scale and fullscreen are read only in Play rows; elsewhere the values just fill the
        // columns. The row "--scale 2 --help" lists scale 1 without claiming that the parser
        // leaves it so.
        int scale;
        bool fullscreen;
        const char* error_has; // part of the one-line reason, for Bad
    };
    // Scales run from 1 to 4 and the whole word must be the number: '22' and '2x' are refused
    // although they start with a good digit. The last --scale given wins, 3 after 2. A bad word
    // ahead of --help makes the line Bad, not Help.
    const Case cases[] = {
        {{}, OptionsAsk::Play, 1, false, ""},
        {{"--scale", "2"}, OptionsAsk::Play, 2, false, ""},
        {{"--scale", "1"}, OptionsAsk::Play, 1, false, ""},
        {{"--scale", "4", "--fullscreen"}, OptionsAsk::Play, 4, true, ""},
        {{"--fullscreen"}, OptionsAsk::Play, 1, true, ""},
        {{"--classic", "--scale", "2"}, OptionsAsk::Play, 2, false, ""},
        {{"--scale", "2", "--scale", "3"}, OptionsAsk::Play, 3, false, ""},
        {{"--help"}, OptionsAsk::Help, 1, false, ""},
        {{"--scale", "2", "--help"}, OptionsAsk::Help, 1, false, ""},
        {{"--version"}, OptionsAsk::Version, 1, false, ""},
        {{"--scale", "0"}, OptionsAsk::Bad, 1, false, "'0'"},
        {{"--scale", "5"}, OptionsAsk::Bad, 1, false, "'5'"},
        {{"--scale", "22"}, OptionsAsk::Bad, 1, false, "'22'"},
        {{"--scale", "-1"}, OptionsAsk::Bad, 1, false, "'-1'"},
        {{"--scale", "2x"}, OptionsAsk::Bad, 1, false, "'2x'"},
        {{"--scale"}, OptionsAsk::Bad, 1, false, "needs a value"},
        {{"--scale", ""}, OptionsAsk::Bad, 1, false, "needs a value"},
        {{"--windowed"}, OptionsAsk::Bad, 1, false, "'--windowed'"},
        {{"2"}, OptionsAsk::Bad, 1, false, "'2'"},
        {{"--fullscreen", "--bogus", "--help"}, OptionsAsk::Bad, 1, false, "'--bogus'"},
        {{"--record", "a.replay", "--trace", "a.trace"}, OptionsAsk::Play, 1, false, ""},
        {{"--replay", "a.replay", "--force", "--scale", "2"}, OptionsAsk::Play, 2, false, ""},
        {{"--record"}, OptionsAsk::Bad, 1, false, "--record needs a file"},
        {{"--replay", "a.replay", "--record", "b.replay"}, OptionsAsk::Bad, 1, false, "takes no --record"},
        {{"--replay", "a.replay", "--minutes", "5"}, OptionsAsk::Bad, 1, false, "the recording's own options"},
        {{"--level", "easy", "--replay", "a.replay"}, OptionsAsk::Bad, 1, false, "no --level, --minutes or --players"},
        {{"--replay", "a.replay", "--players", "1"}, OptionsAsk::Bad, 1, false, "the recording's own options"},
        {{"--force"}, OptionsAsk::Bad, 1, false, "--force goes with --replay"},
        {{"--menu", "--scale", "2", "--fullscreen"}, OptionsAsk::Play, 2, true, ""},
        {{"--menu", "--classic"}, OptionsAsk::Bad, 1, false, "--menu chooses the match in the title menu"},
        {{"--level", "easy", "--menu"}, OptionsAsk::Bad, 1, false, "--menu chooses the match"},
        {{"--menu", "--minutes", "5"}, OptionsAsk::Bad, 1, false, "--menu chooses the match"},
        {{"--menu", "--replay", "a.replay"}, OptionsAsk::Bad, 1, false, "--menu chooses the match"},
        {{"--menu", "--record", "a.replay"}, OptionsAsk::Bad, 1, false, "--menu chooses the match"},
    };
    for (const Case& c : cases) {
        const std::string joined = Joined(c.args);
        // Fresh for each row, so that a setting or a message of one command line cannot pass for
        // the next one's.
        Options o;
        std::string error;
        const OptionsAsk ask = Parse(c.args, o, error);
        EXPECT_EQ(ask, c.ask) << joined;
        if (ask == OptionsAsk::Play) {
            EXPECT_EQ(o.scale, c.scale) << joined;
            EXPECT_EQ(o.fullscreen, c.fullscreen) << joined;
            // The wanted value comes from the words themselves instead of a column: --menu in the
            // joined line means true. A new row with a longer word that contains --menu would
            // upset this search.
            EXPECT_EQ(o.menu, joined.find("--menu") != std::string::npos) << joined; // never without asking
        }
        // This asks for the row's verdict, not the parser's, so a line wrongly accepted also shows
        // what message it left, if any.
        if (c.ask == OptionsAsk::Bad) {
            EXPECT_NE(error.find(c.error_has), std::string::npos) << joined << ": " << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << joined;
        }
    }
}

// --host waits on the default port unless given one (0: any free one), --join names the
// host and maybe its port; both make a two-player match, neither goes with --menu,
// --replay or --players, nor with each other.
TEST(Options, OnlineCommandLines) {
    struct Case {
        std::vector<const char*> args;
        // True stands for Play, false for Bad. For a false row only the message is compared, and
        // the columns host, join, port and asks_match go unread.
        bool ok;
        bool host;
        const char* join;
        int port;
        // Among these rows it is true only for --join with --minutes; --host with --level leaves
        // it false, so it isn't simply a sign that a match option was given.
        bool asks_match;
        const char* error_has; // for a bad line
    };
    // The two sides take different port ranges: --host accepts 0, while --join refuses it, as
    // nobody can connect to "any free port". Just past the top, 65536 is refused, and '4x' shows
    // that the whole text after the colon must be a number.
    const Case cases[] = {
        {{"--host"}, true, true, "", kDefaultPort, false, ""},
        {{"--host", "4000"}, true, true, "", 4000, false, ""},
        {{"--host", "0"}, true, true, "", 0, false, ""},
        {{"--host", "--level", "easy"}, true, true, "", kDefaultPort, false, ""},
        {{"--join", "example.org"}, true, false, "example.org", kDefaultPort, false, ""},
        {{"--join", "10.0.0.2:4000", "--minutes", "5"}, true, false, "10.0.0.2", 4000, true, ""},
        {{"--join", "10.0.0.2:0"}, false, false, "", 0, false, "from 1 to 65535"},
        {{"--join", "10.0.0.2:65536"}, false, false, "", 0, false, "'65536'"},
        {{"--join", "10.0.0.2:4x"}, false, false, "", 0, false, "'4x'"},
        {{"--join", "my-box:"}, true, false, "my-box", kDefaultPort, false, ""}, // nothing after ':': the default
        {{"--join", ":4000"}, false, false, "", 0, false, "needs the host's address"},
        {{"--join"}, false, false, "", 0, false, "needs the host's address"},
        {{"--host", "70000"}, false, false, "", 0, false, "'70000'"},
        {{"--host", "--join", "a"}, false, false, "", 0, false, "one side or the other"},
        {{"--host", "--players", "2"}, false, false, "", 0, false, "no --menu, --replay or --players"},
        {{"--join", "a", "--replay", "x.replay"}, false, false, "", 0, false, "no --menu, --replay or --players"},
        {{"--menu", "--host"}, false, false, "", 0, false, ""},
    };
    for (const Case& c : cases) {
        const std::string joined = Joined(c.args);
        Options o;
        std::string error;
        const OptionsAsk ask = Parse(c.args, o, error);
        // An ASSERT, because the fields below mean nothing after a wrong verdict. It ends the
        // whole test, so later rows stay untried until this one passes.
        ASSERT_EQ(ask, c.ok ? OptionsAsk::Play : OptionsAsk::Bad) << joined << ": " << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.error_has), std::string::npos) << joined << ": " << error;
            continue;
        }
        EXPECT_EQ(o.host, c.host) << joined;
        EXPECT_EQ(o.join, c.join) << joined;
        EXPECT_EQ(o.port, c.port) << joined;
        EXPECT_EQ(o.asks_match, c.asks_match) << joined;
        // No accepted row says --players, so the 2 must come from --host or --join itself.
        EXPECT_EQ(o.match.players, 2) << joined;
    }
}

// --spectate HOST[:PORT] reads the address as --join does, and goes only with the window's
// options: it plays nothing of its own.
TEST(Options, SpectateCommandLines) {
    struct Case {
        std::vector<const char*> args;
        const char* host; // "" for a bad line
        int port;
        const char* error_has;
    };
    // The accepted rows combine --spectate with --scale and --classic only. The refused ones put
    // the clashing option after it and, with --menu, before it.
    const Case cases[] = {
        {{"--spectate", "example.org"}, "example.org", kDefaultPort, ""},
        {{"--spectate", "10.0.0.2:4000", "--scale", "2", "--classic"}, "10.0.0.2", 4000, ""},
        {{"--spectate", "10.0.0.2:0"}, "", 0, "--spectate's port must be a whole number from 1 to 65535"},
        {{"--spectate"}, "", 0, "--spectate needs the host's address"},
        {{"--spectate", "a", "--join", "b"}, "", 0, "goes only with --scale"},
        {{"--spectate", "a", "--host"}, "", 0, "goes only with --scale"},
        {{"--spectate", "a", "--minutes", "5"}, "", 0, "goes only with --scale"},
        {{"--spectate", "a", "--record", "x.replay"}, "", 0, "goes only with --scale"},
        {{"--menu", "--spectate", "a"}, "", 0, ""},
    };
    for (const Case& c : cases) {
        const std::string joined = Joined(c.args);
        Options o;
        std::string error;
        // The host column doubles as the verdict: a row that names a host must parse as Play, the
        // others as Bad.
        const bool ok = *c.host != 0;
        ASSERT_EQ(Parse(c.args, o, error), ok ? OptionsAsk::Play : OptionsAsk::Bad) << joined << ": " << error;
        if (!ok) {
            EXPECT_NE(error.find(c.error_has), std::string::npos) << joined << ": " << error;
            continue;
        }
        EXPECT_EQ(o.spectate, c.host) << joined;
        EXPECT_EQ(o.port, c.port) << joined;
        // The address goes to a field of its own, spectate, though the port shares the field that
        // --host and --join use. Were join or host set as well, the line would also ask for a
        // match to play.
        EXPECT_TRUE(o.join.empty() && !o.host) << joined << ": no match of its own";
    }
}

TEST(Options, ClassicIsAPresentationOption) {
    const char* with[] = {"football", "--classic"};
    const char* without[] = {"football"};
    Options o;
    std::string error;
    ASSERT_EQ(ParseOptions(2, with, o, error), OptionsAsk::Play);
    EXPECT_TRUE(o.classic);
    EXPECT_EQ(o.match.level, MatchOptions().level) << "nothing of the match changes";
    // The same Options goes in again on purpose, with classic still true from the first call. It
    // must come out false, so the parser has to start from the defaults and not merely add what
    // the words say.
    ASSERT_EQ(ParseOptions(1, without, o, error), OptionsAsk::Play);
    EXPECT_FALSE(o.classic);
}

TEST(Options, UsageNamesEveryOptionAndKey) {
    const std::string usage = Usage();
    // Only the presence of each word is checked here, not its place or its explanation; the next
    // test compares whole lines.
    for (const char* word : {"--menu", "--scale N", "--fullscreen", "--classic", "--record FILE", "--trace FILE", "--replay FILE",
                             "--force", "--help", "--version", "arrows", "S ", "D ", "A ", "P, Pause", "F1, H",
                             "F11, Alt+Enter", "Esc", "gamepad", "Start", "keys.conf", "pad_help", "--players",
                             "I J K L", "U ", "O ", "M ", "p2_hold", "--host [PORT]", "--join HOST[:PORT]", "27315"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

// --help's lines on the keys come from the table of keys: given other keys, each line that
// names one says the other, in the key column and in the words, wrapped lines indented under
// the words.
TEST(Options, UsageNamesTheKeysOfTheTable) {
    std::vector<std::string> errors;
    // Only three actions get new keys. The others keep their defaults, which is why J, K, L, O, D
    // and A still stand in the lines expected below.
    const Bindings own = ReadBindings("pass = Return\nreplay = F5\np2_up = KP_8\n", "keys.conf", KeysymCode, errors);
    ASSERT_TRUE(errors.empty());
    // The written return type matters: without it the lambda would return a copy of the list. As
    // it stands it gives a reference into own, which outlives the call.
    const std::string usage = KeysUsage([&](Action a) -> const std::vector<BoundKey>& { return own.keys[a]; });
    // Each line but the last starts with a line break, so it must match from its first column.
    // Keys are indented by 2 and padded to 15: "Return" takes 9 spaces, "F5" 13. Wrapped words are
    // therefore indented by 17. The O line keeps its own key but must name KP_8 in its words.
    for (const char* line : {"\n  Return         pass, or take over the player nearest the ball; takes restarts\n",
                             "\n  F5             instant replay: the last 10 seconds, then the last 3 slowly;\n"
                             "                 F5 or Esc ends it, the match waits meanwhile\n",
                             "\n  KP_8 J K L     run: up, left, down, right\n",
                             "\n  O              shoot (KP_8 and K aim at the posts), or tackle\n",
                             "buttons 1, 2, 3 act as Return, D, A, Start pauses;\n"})
        EXPECT_NE(usage.find(line), std::string::npos) << line << "\nin:\n" << usage;
    EXPECT_NE(std::string(Usage()).find("\n  S              pass, or take over"), std::string::npos)
        << "--help says the default keys";
}

// The answer is the largest whole scale, no larger than the one asked for, at which the 640x480
// picture fits both ways. Asked for 4 on 1920x1080: 2560x1920 and 1920x1440 are too large,
// 1280x960 fits, so 2. An exact fit counts, and the scale doesn't go below 1.
TEST(Presentation, AScaleTooLargeForTheDesktopIsLowered) {
    struct Case {
        const char* why;
        int scale, w, h, want;
    };
    const Case cases[] = {
        {"fits", 2, 1920, 1080, 2},
        {"too tall on 1080p: 1440 rows", 3, 1920, 1080, 2},
        {"4 on 1080p", 4, 1920, 1080, 2},
        {"too wide: 1280 columns on 1024x768", 2, 1024, 768, 1},
        {"exactly the desktop", 2, 1280, 960, 2},
        {"one row short", 2, 1280, 959, 1},
        {"a desktop smaller than the picture keeps scale 1", 1, 600, 400, 1},
        {"4K", 4, 3840, 2160, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(FittingScale(c.scale, c.w, c.h), c.want) << c.why;
}

// Full screen takes the smaller of the whole quotients width/640 and height/480, then halves what
// is left over. For 1920x1080 these are 3 and 2, so scale 2, x = (1920 - 1280) / 2 = 320 and y =
// (1080 - 960) / 2 = 60. An odd remainder rounds down: 1279 at scale 1 leaves 639, so x is 319.
TEST(Presentation, WhereTheFrameGoes) {
    struct Case {
        const char* why;
        // In the order window_w, window_h, scale, x, y; the rows' braces rely on it.
        Placement got, want;
    };
    const Case cases[] = {
        {"plain window", WindowPlacement(1), {640, 480, 1, 0, 0}},
        {"scale 2", WindowPlacement(2), {1280, 960, 2, 0, 0}},
        {"scale 4", WindowPlacement(4), {2560, 1920, 4, 0, 0}},
        {"1920x1080: scale 2, black bands around", FullscreenPlacement(1920, 1080), {1920, 1080, 2, 320, 60}},
        {"3840x2160: scale 4", FullscreenPlacement(3840, 2160), {3840, 2160, 4, 640, 120}},
        {"1280x960 fits scale 2 exactly", FullscreenPlacement(1280, 960), {1280, 960, 2, 0, 0}},
        {"1279x960: one pixel short of scale 2", FullscreenPlacement(1279, 960), {1279, 960, 1, 319, 240}},
        {"1024x768", FullscreenPlacement(1024, 768), {1024, 768, 1, 192, 144}},
        {"2560x1440: height decides, scale 3", FullscreenPlacement(2560, 1440), {2560, 1440, 3, 320, 0}},
        {"640x480", FullscreenPlacement(640, 480), {640, 480, 1, 0, 0}},
        {"a desktop smaller than the frame: the plain window", FullscreenPlacement(600, 400), {640, 480, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.window_w, c.want.window_w) << c.why;
        EXPECT_EQ(c.got.window_h, c.want.window_h) << c.why;
        EXPECT_EQ(c.got.scale, c.want.scale) << c.why;
        EXPECT_EQ(c.got.x, c.want.x) << c.why;
        EXPECT_EQ(c.got.y, c.want.y) << c.why;
    }
}

// A picture packed in Allegro's default order (red low), moved into the X server's order
// (red high), must give the colours back as drawn: the pitch's fault was red and blue
// swapped. Every 5- and 6-bit value of each field is tried, so no colour is rounded.
TEST(PixelLayout, RelayoutKeepsEveryColour) {
    // The shifts are Allegro's globals, shared by every test in the program, so they are kept here
    // and put back at the end.
    const PixelLayout saved = CurrentPixelLayout();
    // Green sits at bit 5 in both orders; only red and blue trade places. Full red, 31, is 0x001F
    // in the first and 0xF800 in the second.
    const PixelLayout allegro = {0, 5, 11}, x_server = {11, 5, 0};
    auto use = [](PixelLayout l) {
        _rgb_r_shift_16 = l.r;
        _rgb_g_shift_16 = l.g;
        _rgb_b_shift_16 = l.b;
    };
    use(allegro);
    // One column for each 6-bit value and one row for each colour. The depth is given outright, so
    // the test doesn't depend on the colour depth set elsewhere.
    BITMAP* pic = create_bitmap_ex(16, 64, 3);
    for (int v = 0; v < 64; v++) {
        // makecol16 takes 8-bit parts and drops the low bits, so each value is shifted up first:
        // red 31 goes in as 248 and is packed as 31 again, green 63 as 252. Red and blue have 5
        // bits and run through their values twice.
        putpixel(pic, v, 0, makecol16((v & 31) << 3, 0, 0));
        putpixel(pic, v, 1, makecol16(0, v << 2, 0));
        putpixel(pic, v, 2, makecol16(0, 0, (v & 31) << 3));
    }
    // Changing the shifts leaves the stored pixels as they were. Relayout is told the order the
    // picture is in and moves it to the current one, so the new order must be set before the call.
    use(x_server);
    Relayout(pic, allegro);
    for (int v = 0; v < 64; v++) {
        // getpixel gives the raw stored number and makecol16 now packs in the new order, so equal
        // numbers mean the same colour. Red 1 was stored as 1 and must now read 2048.
        EXPECT_EQ(getpixel(pic, v, 0), makecol16((v & 31) << 3, 0, 0)) << "red " << v;
        EXPECT_EQ(getpixel(pic, v, 1), makecol16(0, v << 2, 0)) << "green " << v;
        EXPECT_EQ(getpixel(pic, v, 2), makecol16(0, 0, (v & 31) << 3)) << "blue " << v;
    }
    // Already in the window's order: nothing moves.
    const int before = getpixel(pic, 10, 0);
    // Red 10 is stored as 10 << 11 = 20480 by now; a second swap would turn it into 10.
    Relayout(pic, x_server);
    EXPECT_EQ(getpixel(pic, 10, 0), before);
    destroy_bitmap(pic);
    // Only EXPECTs stand above, so a failure still gets here. An ASSERT would return early and
    // leave the window's order set for the tests that follow.
    use(saved);
}

} // namespace
