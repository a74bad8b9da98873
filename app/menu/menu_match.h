// A match started from the title menu: played exactly as the same options on the command
// line would play it, recorded with them, and left for the menu by Esc at any moment, a
// restart's wait included. Called by the menu's loop.
#pragma once
#include <string>

#include "app/options.h"
#include "figures/match_figures.h"

struct MenuMatchEnd {
    bool full_time = false; // played to its final whistle (else left by Esc)
    MatchFigures figures;   // counted at the seam as it went
    std::string recording;  // the recording made whole, "" when none could be written
};

// Plays one match with `settings` (the window's options from `command_line`); its recording
// is finished as it ends, before the FULL TIME banner of a timed match, which then waits
// for a key or 10 s. Returns when the full-time screen or the menu is to come.
MenuMatchEnd PlayFromMenu(const Options& command_line, const MatchOptions& settings);

// The ball and the players as constructed, before the first match of a process: a match
// after another (or after the welcome match) starts from the same places.
void FreshMatchObjects();
