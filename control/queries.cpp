// Spatial queries. Every distance is the truncated root of integer squares, and every
// search keeps the first best, so ties go to the lower index (home before away).
// Called by every rule of control/ that looks for a player.
#include "control/queries.h"

#include <cmath>

#include "core/players.h"

int is_in(int x1, int y1, int x2, int y2, int px, int py) {
    // The rectangle counts 5 pixels larger on every side, borders included.
    if (x1 > px + 5) return 0;
    if (x2 < px - 5) return 0;
    if (y1 > py + 5) return 0;
    if (y2 < py - 5) return 0;
    return -1;
}

int u_mice(int skip) {
    const int left = mic.GetX(), top = mic.GetY();
    const int right = left + mic.GetW(), bottom = top + mic.GetH();
    for (int i = 0; i < 22; i++) {
        if (i == skip) continue;
        // The touch box hangs from the player's position, not centred on it.
        const int x1 = hraci[i].GetX(), y1 = hraci[i].GetY();
        const int x2 = x1 + hraci[i].GetW(), y2 = y1 + hraci[i].GetH();
        if (is_in(x1, y1, x2, y2, left, top) || is_in(x1, y1, x2, y2, left, bottom) ||
            is_in(x1, y1, x2, y2, right, top) || is_in(x1, y1, x2, y2, right, bottom))
            return i;
    }
    return -1;
}

long sqr(long a) { return a * a; }

static int root(long sum) { return static_cast<int>(std::sqrt(static_cast<double>(sum))); }

int nejblizsi(int team, int skip) {
    const int bx = mic.GetX(), by = mic.GetY();
    // The home goalkeeper is never a candidate; the away one is.
    const int first = team == 0 ? 1 : 11, last = team == 0 ? 10 : 21;
    int best = -1, best_d = 0;
    for (int i = first; i <= last; i++) {
        if (i == skip) continue;
        const int d = root(sqr(hraci[i].GetX() - bx) + sqr(hraci[i].GetY() - by));
        if (best == -1 || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

int vzdalenost(int i, int j) {
    return root(sqr(hraci[i].GetX() - hraci[j].GetX()) + sqr(hraci[i].GetY() - hraci[j].GetY()));
}

int vzdalenost(int i, int x, int y) {
    return root(sqr(hraci[i].GetX() - x) + sqr(hraci[i].GetY() - y));
}
