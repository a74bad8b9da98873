// HBall and HPlayer: construction, the ball's launch and motion step, and loading the home
// positions. Called by the whole match; the ball moves only in GetNext, which the match
// takes once per drawn frame. Their pictures are loaded by the view (view/sprites.cpp).
#include "core/players.h"

#include "core/int_reader.h"
#include "core/match_random.h"

LineUp& StartingLineUp() {
    static LineUp line_up;
    return line_up;
}

HBall::HBall() : x(0), y(0), vx(0), vy(0), frame(0), player(0) {}

void HBall::GoTo(int tx, int ty, int shot) {
    const double d = shot ? 10 : 13; // a shot leaves faster than a pass
    vx = (tx - x) / d;
    vy = (ty - y) / d;
}

int HBall::GetNext(MatchRandom& rng) {
    // The flicker: frame 1 never lasts two steps; the draw shares the match's sequence.
    if (frame > 0)
        frame = 0;
    else if (rng.Next() % 10 == 0)
        frame = 1;

    if (player == -1) {
        x = x + vx;
        y = y + vy;
        // Friction: 0.3 toward zero on each axis, and whatever is left under 0.3 is dropped.
        if (vx < 0) vx = vx + 0.3;
        if (vx > 0) vx = vx - 0.3;
        if (vy < 0) vy = vy + 0.3;
        if (vy > 0) vy = vy - 0.3;
        if (vx > -0.3 && vx < 0.3) vx = 0;
        if (vy > -0.3 && vy < 0.3) vy = 0;
    } else {
        vx = 0; // a held ball never keeps a velocity
        vy = 0;
    }
    return frame;
}

HPlayer::HPlayer() : x(0), y(0), go(0), def_x(0), def_y(0) {}

void LoadHomePositions(const char* path) {
    IntReader in(path);
    for (int i = 0; i < 22; i++) {
        int x, y;
        if (!in.ReadPosition(x) || !in.ReadPosition(y)) break; // a pair is applied only whole
        StartingLineUp().hraci[i].SetDefXY(x, y);
    }
}
