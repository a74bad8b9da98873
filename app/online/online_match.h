// The game's online match, a room of app/: `football --host [PORT]` waits in its window for
// one player to join, `football --join HOST[:PORT]` joins; then both play one match in
// lockstep (net/), the host at home with his keys, the guest away with his, each side
// recording it. Uses net/ and the rooms below it (the window's waits, the overlays, the
// recording); called by main after start-up.
#pragma once
#include "app/options.h"
#include "match/play.h"

// Finds the other side and plays the match with it; returns when the match is over (Esc
// or the close button on either side, full time, the other player gone, the match astray),
// the recording finished. A join that fails or is refused, or a host whose player gives up
// waiting with Esc, ends the game here: status 1, or 0 for Esc, with one line on standard
// error naming why.
// `seed`: the host's match's (the guest plays the one the host sends).
MatchEnd PlayOnline(Options& options, unsigned seed);
