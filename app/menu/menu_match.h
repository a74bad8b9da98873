// A match started from the title menu: played exactly as the same options on the command
// line would play it, recorded with them, and left for the menu by Esc at any moment, a
// restart's wait included. Called by the menu's loop.
#pragma once
#include "app/options.h"

// Plays one match with `settings` (the window's options from `command_line`); its recording
// is finished as it ends, before the FULL TIME banner of a timed match, which then waits
// for a key or 10 s. Returns when the menu is to come back.
void PlayFromMenu(const Options& command_line, const MatchOptions& settings);

// The ball and the players as constructed, before the first match of a process: a match
// after another (or after the welcome match) starts from the same places.
void FreshMatchObjects();
