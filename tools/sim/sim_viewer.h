// football-sim --spectate HOST:PORT: a viewer of the online match hosted there.
#pragma once
#include "tools/sim/sim_options.h"

// Watches the match and writes its trace from the frame it joined at (and with --record
// the whole match's recording); the status football-sim ends with: 0 watched to its end
// (or the host went first), 1 no match to watch or refused, 6 let go for falling behind.
int Spectate(const SimCommand& c);
