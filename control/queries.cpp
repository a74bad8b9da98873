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

int u_mice(const Match& s, int skip) {
    const int left = s.mic.GetX(), top = s.mic.GetY();
    const int right = left + s.mic.GetW(), bottom = top + s.mic.GetH();
    for (int i = 0; i < 22; i++) {
        if (i == skip) continue;
        // The touch box hangs from the player's position, not centred on it.
        const int x1 = s.hraci[i].GetX(), y1 = s.hraci[i].GetY();
        const int x2 = x1 + s.hraci[i].GetW(), y2 = y1 + s.hraci[i].GetH();
        if (is_in(x1, y1, x2, y2, left, top) || is_in(x1, y1, x2, y2, left, bottom) ||
            is_in(x1, y1, x2, y2, right, top) || is_in(x1, y1, x2, y2, right, bottom))
            return i;
    }
    return -1;
}

long sqr(long a) { return a * a; }

static int root(long sum) { return static_cast<int>(std::sqrt(static_cast<double>(sum))); }

int nejblizsi(const Match& s, int team, int skip) {
    const int bx = s.mic.GetX(), by = s.mic.GetY();
    // The home goalkeeper is never a candidate; the away one is.
    const int first = team == 0 ? 1 : 11, last = team == 0 ? 10 : 21;
    int best = -1, best_d = 0;
    for (int i = first; i <= last; i++) {
        if (i == skip) continue;
        const int d = root(sqr(s.hraci[i].GetX() - bx) + sqr(s.hraci[i].GetY() - by));
        if (best == -1 || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

int vzdalenost(const Match& s, int i, int j) {
    return root(sqr(s.hraci[i].GetX() - s.hraci[j].GetX()) + sqr(s.hraci[i].GetY() - s.hraci[j].GetY()));
}

int vzdalenost(const Match& s, int i, int x, int y) {
    return root(sqr(s.hraci[i].GetX() - x) + sqr(s.hraci[i].GetY() - y));
}
