// The computer's steps toward a point: di_nekam the chase step, Posun the walking step.
// Called by team positioning and the computer's holder.
#include "control/movement.h"

#include "core/chance.h"
#include "core/players.h"

// One chase step with speed s for a vertical offset dy = player y - target y. west picks
// Table A (target to the west) or Table B (to the east). The bands are deliberately
// lopsided: the straight band is -14..15 and the lower diagonal -31..-17, so -15 and -16
// step straight south. The vertical step is drawn before the horizontal one.
static void chase_row(Match& s, int i, int dy, bool west, int speed) {
    const int sx = west ? -1 : 1;
    if (dy >= 32) {
        s.hraci[i].GO(2, 0, -(speed + r(s, 2)));
    } else if (dy >= 16) {
        const int vy = -(speed + r(s, 2));
        s.hraci[i].GO(west ? 3 : 1, sx * (speed + r(s, 2)), vy);
    } else if (dy >= -14) {
        s.hraci[i].GO(west ? 4 : 0, sx * (speed + r(s, 2)), 0);
    } else if (dy >= -31 && dy <= -17) {
        const int vy = speed + r(s, 2);
        s.hraci[i].GO(west ? 5 : 7, sx * (speed + r(s, 2)), vy);
    } else {
        s.hraci[i].GO(6, 0, speed + r(s, 2));
    }
}

void di_nekam(Match& s, int i, int x, int y, int speed) {
    // Two separate tests: a west step that overshoots is followed by an east step at once.
    if (s.hraci[i].GetX() - x > 0) chase_row(s, i, s.hraci[i].GetY() - y, true, speed);
    if (s.hraci[i].GetX() - x < 0) chase_row(s, i, s.hraci[i].GetY() - y, false, speed);
}

void Posun(Match& s, int i, int x, int y) {
    const int px = s.hraci[i].GetX(), py = s.hraci[i].GetY();
    // No tolerance: only landing exactly on the point stops the walk.
    if (px < x && py < y) {
        const int vy = 2 + r(s, 3);
        s.hraci[i].GO(7, 2 + r(s, 3), vy);
    } else if (px > x && py < y) {
        const int vy = 2 + r(s, 3);
        s.hraci[i].GO(5, -(2 + r(s, 3)), vy);
    } else if (px < x && py > y) {
        const int vy = -(2 + r(s, 3));
        s.hraci[i].GO(1, 2 + r(s, 3), vy);
    } else if (px > x && py > y) {
        const int vy = -(2 + r(s, 3));
        s.hraci[i].GO(3, -(2 + r(s, 3)), vy);
    } else if (px < x) {
        s.hraci[i].GO(0, 2 + r(s, 3), 0);
    } else if (px > x) {
        s.hraci[i].GO(4, -(2 + r(s, 3)), 0);
    } else if (py < y) {
        s.hraci[i].GO(6, 0, 2 + r(s, 3));
    } else if (py > y) {
        s.hraci[i].GO(2, 0, -(2 + r(s, 3)));
    }
}
