// The game's command line: the window's scale, fullscreen, --classic, the title menu
// (--menu), the options that change play, the recording's options (--record, --trace,
// --replay, --force), its export (--gif, --video, --goals), the online match (--host,
// --join, --spectate), --help and --version.
// Read by main before start-up; the presentation uses the scale and fullscreen.
#pragma once
#include <string>

#include "app/keys/key_bindings.h"
#include "core/match_options.h"
#include "core/net_address.h"

struct Options {
    int scale = 1;           // each pixel of the 640x480 frame an N x N block, 1 to 4
    bool fullscreen = false; // a window the size of the desktop, the frame centred in it
    bool classic = false;    // the renderer's picture alone: no prompts, banners or help card
    bool menu = false;       // --menu: the title menu, whose settings choose each match
    MatchOptions match;      // what changes play: handed to Play
    std::string record;      // --record FILE: the match's recording written there as well
    std::string trace;       // --trace FILE: the match's trace, as football-sim writes it
    std::string replay;      // --replay FILE: watch a recording instead of playing
    bool force = false;      // --force: play a recording made with other data files
    std::string gif;         // --gif FILE: with --replay, write the recording as a GIF, no window
    std::string video;       // --video FILE: with --replay, write the recording as an MP4, no window
    bool goals = false;      // --goals: with --gif or --video, only the 8 s before each goal and the 2 after
    bool host = false;       // --host [PORT]: wait for a player to join over the network
    std::string join;        // --join HOST[:PORT]: play the host's match there (the host's name)
    std::string spectate;    // --spectate HOST[:PORT]: watch the host's match there (the host's name)
    int port = 0;            // of --host, --join or --spectate: kDefaultPort unless given
    bool asks_match = false; // --join with --level or --minutes: the host must play those
};

const int kDefaultPort = 27315; // an online match's, when --host or --join names none

// The host's address to join or watch, HOST or HOST:PORT, as --join, --spectate and the
// title menu's Join and Watch online take it, is read by ReadAddress (core/net_address.h) without a port needed: kDefaultPort
// without one, or with nothing after the ':'.

enum class OptionsAsk { Play, Help, Version, Bad };

// What the command line asks for; on Bad, `error` holds the one-line reason.
OptionsAsk ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);

// The usage text of --help: the options and the keys.
const char* Usage();
// Its lines on the keys (app/keys/key_table.h), with `keys` for each action's keys: the
// defaults in --help.
std::string KeysUsage(const KeysOf& keys);

// ParseOptions for main: --help and --version print and end the process with status 0;
// a bad option prints one line on standard error and ends it with status 2.
Options ReadOptions(int argc, char** argv);
