// The game's online match, a room of app/: `football --host [PORT]` and the title menu's
// "Host online" wait in the window for one player to join, `football --join HOST[:PORT]`
// and the menu's "Join" join; then both play one match in lockstep (net/), the host at home
// with his keys, the guest away with his, each side recording it. One path from the command
// line and from the menu. Uses net/ and the rooms below it (the window's waits, the
// overlays, the recording); called by main after start-up and by the title menu.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/command_line/options.h"
#include "figures/match_figures.h"
#include "match/play.h"

// How an online match went: played to its end (`end`, with the figures counted on the
// way), or not played at all and why.
struct OnlineOutcome {
    bool played = false;
    std::string why; // not played: one line; "" when the player gave up the wait with Esc
    MatchEnd end;
    MatchFigures figures;
    // Played, but ended by the other side or the network: what this side's player is told
    // ("The other player ended the match", net/lockstep_platform.h); "" when he ended it.
    std::string ended_why;
};

// The other side sought: where, and for how long yet.
struct Seeking {
    bool hosting = false;
    std::string where;                  // "port 27315" while hosting, the host's "HOST:PORT" while joining
    std::vector<std::string> addresses; // hosting: this machine's, with the port, to give a friend
    int seconds_left = -1;              // joining: before the join gives up; -1: not counted
};

// Shown while the other side is sought, and again as it changes (each second of a join);
// called once more with `where` empty when it is found, to take the words away. Without
// one, the words go over the match's picture.
using ShowSeeking = std::function<void(const Seeking&)>;

// A wait for the other side, or for a host to watch, is given up: Esc held, or pressed
// since the last look (a short press falls between two looks). The window's requests are
// served meanwhile; the close button ends the game here too.
bool EscGivesUp();
// One line of the online play on standard error: "football: LINE".
void Say(const std::string& line);

// Finds the other side (`options`: host or join, the port, the match) and plays the match
// with it; returns when the match is over (Esc or the close button on either side, full
// time, the other player gone, the match astray: each of the last two said in the
// recording, which is finished then; otherwise the caller finishes it), or when no match
// could be played. Why the other side or the network ended it is said on standard error.
// Esc gives up the wait for the other side. `seed`: the host's match's (the guest plays the one the host sends).
OnlineOutcome PlayOnlineMatch(const Options& options, unsigned seed, const ShowSeeking& show = nullptr);

// The command line's online match: as PlayOnlineMatch, but a join that fails or is refused,
// or a host whose player gives up waiting with Esc, ends the game here: status 1, or 0 for
// Esc, with one line on standard error naming why.
MatchEnd PlayOnline(const Options& options, unsigned seed);
