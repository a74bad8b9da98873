// The computer's steps toward a point: di_nekam the chase step, Posun the walking step.
// Called by team positioning and the computer's holder.
#include "control/movement.h"

#include "core/chance.h"
#include "core/players.h"

// One chase step with speed s for a vertical offset dy = player y - target y. west picks
// Table A (target to the west) or Table B (to the east). The bands are deliberately
// lopsided: the straight band is -14..15 and the lower diagonal -31..-17, so -15 and -16
// step straight south. The vertical step is drawn before the horizontal one.
static void chase_row(int i, int dy, bool west, int s) {
    const int sx = west ? -1 : 1;
    if (dy >= 32) {
        hraci[i].GO(2, 0, -(s + r(2)));
    } else if (dy >= 16) {
        const int vy = -(s + r(2));
        hraci[i].GO(west ? 3 : 1, sx * (s + r(2)), vy);
    } else if (dy >= -14) {
        hraci[i].GO(west ? 4 : 0, sx * (s + r(2)), 0);
    } else if (dy >= -31 && dy <= -17) {
        const int vy = s + r(2);
        hraci[i].GO(west ? 5 : 7, sx * (s + r(2)), vy);
    } else {
        hraci[i].GO(6, 0, s + r(2));
    }
}

void di_nekam(int i, int x, int y, int s) {
    // Two separate tests: a west step that overshoots is followed by an east step at once.
    if (hraci[i].GetX() - x > 0) chase_row(i, hraci[i].GetY() - y, true, s);
    if (hraci[i].GetX() - x < 0) chase_row(i, hraci[i].GetY() - y, false, s);
}

void Posun(int i, int x, int y) {
    const int px = hraci[i].GetX(), py = hraci[i].GetY();
    // No tolerance: only landing exactly on the point stops the walk.
    if (px < x && py < y) {
        const int vy = 2 + r(3);
        hraci[i].GO(7, 2 + r(3), vy);
    } else if (px > x && py < y) {
        const int vy = 2 + r(3);
        hraci[i].GO(5, -(2 + r(3)), vy);
    } else if (px < x && py > y) {
        const int vy = -(2 + r(3));
        hraci[i].GO(1, 2 + r(3), vy);
    } else if (px > x && py > y) {
        const int vy = -(2 + r(3));
        hraci[i].GO(3, -(2 + r(3)), vy);
    } else if (px < x) {
        hraci[i].GO(0, 2 + r(3), 0);
    } else if (px > x) {
        hraci[i].GO(4, -(2 + r(3)), 0);
    } else if (py < y) {
        hraci[i].GO(6, 0, 2 + r(3));
    } else if (py > y) {
        hraci[i].GO(2, 0, -(2 + r(3)));
    }
}
