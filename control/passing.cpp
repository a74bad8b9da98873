// Prihraj: whom to pass to. The nearest team-mate whose bearing lies in the cone of the
// passer's facing, in whole degrees clockwise from east. Called by S, the keeper and the away holder.
#include "control/passing.h"

#include <cmath>

#include "control/queries.h"
#include "core/players.h"

// The bearing keeps the old quirks near the horizontal on purpose: the sign test looks at the
// truncated angle, so a team-mate due west, or just below the west, reads as 0.
static int bearing(int dx, int dy) {
    const double q = static_cast<double>(dy) / static_cast<double>(dx); // +-inf when dx is 0
    int b = static_cast<int>(std::atan(q) / 3.141592653589793 * 180);
    if (b < 0) b += 180;
    if (dy < 0) b += 180;
    return b;
}

static bool in_cone(int code, int b) {
    switch (code) {
    case 0: return b > 327 || b <= 22; // wider than the rest: 328..337 is shared with code 1
    case 1: return b > 292 && b <= 337;
    case 2: return b > 247 && b <= 292;
    case 3: return b > 202 && b <= 247;
    case 4: return b > 157 && b <= 202;
    case 5: return b > 112 && b <= 157;
    case 6: return b > 67 && b <= 112;
    case 7: return b > 22 && b <= 67;
    }
    return false;
}

int Prihraj(Match& s, int& who, int team) {
    const int passer = who;
    const int px = s.hraci[passer].GetX(), py = s.hraci[passer].GetY();
    const int code = s.hraci[passer].GetGO();
    int best = 65535;
    for (int i = team * 11; i <= team * 11 + 10; i++) {
        if (i == passer) continue;
        const int dx = s.hraci[i].GetX() - px, dy = s.hraci[i].GetY() - py;
        // A team-mate on the passer's very spot has no bearing; only the east cone takes him.
        const bool accepted = (dx == 0 && dy == 0) ? code == 0 : in_cone(code, bearing(dx, dy));
        if (!accepted) continue;
        const int d = vzdalenost(s, passer, i);
        if (d < best) {
            best = d;
            who = i;
        }
    }
    return best;
}
