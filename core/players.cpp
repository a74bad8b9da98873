// HBall and HPlayer: construction, the ball's launch and motion step, and loading the home
// positions. Called by the whole match; the ball moves only in GetNext, which the renderer
// calls once per drawn frame. Their pictures are loaded by the view (view/sprites.cpp).
#include "core/players.h"

#include "core/chance.h"
#include "core/int_reader.h"

HBall mic;
HPlayer hraci[22];

HBall::HBall() : x(0), y(0), vx(0), vy(0), frame(0), player(0), frames{nullptr, nullptr} {}

void HBall::GoTo(int tx, int ty, int shot) {
    const double d = shot ? 10 : 13; // a shot leaves faster than a pass
    vx = (tx - x) / d;
    vy = (ty - y) / d;
}

BITMAP* HBall::GetNext() {
    // The flicker: frame 1 never lasts two steps; the draw shares the match's sequence.
    if (frame > 0)
        frame = 0;
    else if (r(10) == 0)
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
    return frames[frame];
}

HPlayer::HPlayer() : sprite{}, x(0), y(0), go(0), def_x(0), def_y(0) {}

void LoadHomePositions(const char* path) {
    IntReader in(path);
    for (int i = 0; i < 22; i++) {
        int x, y;
        if (!in.ReadPosition(x) || !in.ReadPosition(y)) break; // a pair is applied only whole
        hraci[i].SetDefXY(x, y);
    }
}
