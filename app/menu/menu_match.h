// A match started from the title menu: played exactly as the same options on the command
// line would play it, recorded with them, and left for the menu by Esc at any moment, a
// restart's wait included; or an online match, hosted or joined. Called by the menu's loop.
#pragma once
#include <string>

#include "app/command_line/options.h"
#include "app/online/watch_online.h"
#include "figures/match_figures.h"

struct MenuMatchEnd {
    bool full_time = false; // played to its final whistle (else left by Esc)
    MatchFigures figures;   // counted at the seam as it went
    std::string recording;  // the recording made whole, "" when none could be written
    std::string ended_why;  // online: why the other side or the network ended it, or ""
};

// Plays one match with `settings` (the window's options from `command_line`); its recording
// is finished as it ends, before the FULL TIME banner of a timed match, which then waits
// for a key or 3 s. Returns when the full-time screen or the menu is to come.
MenuMatchEnd PlayFromMenu(const Options& command_line, const MatchOptions& settings);

// An online match from the title menu (`options`: hosting or joining, the port, and the
// host's match with the title's settings): the other side sought under a card in the menu's
// look (Esc gives up), then the match as `football --host` or `--join` plays it
// (app/online), its recording finished as it ends, the FULL TIME banner after a timed one.
// False when no match was played, with why in `why` ("" when the player gave up with Esc).
bool PlayOnlineFromMenu(const Options& options, MenuMatchEnd& end, std::string& why);

// Watching the match hosted at `host`:`port` from the title menu: the host sought under a
// card in the menu's look (Esc gives up), then its match as `football --spectate` shows it
// (app/online/watch_online.h).
WatchOutcome WatchOnlineFromMenu(const std::string& host, int port);

