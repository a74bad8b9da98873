// HBall and HPlayer: construction, the ball's launch and motion step, and the pictures.
// The ball moves only in GetNext, which the renderer calls once per drawn frame.
#include "players.h"

#include <allegro.h>
#include <cstdlib>

HBall mic;
HPlayer hraci[22];

HBall::HBall() : x(0), y(0), vx(0), vy(0), frame(0), player(0), frames{nullptr, nullptr} {}

int HBall::GetW() const { return frames[frame] ? frames[frame]->w : 11; }
int HBall::GetH() const { return frames[frame] ? frames[frame]->h : 11; }

void HBall::GoTo(int tx, int ty, int shot) {
    const double d = shot ? 10 : 13; // a shot leaves faster than a pass
    vx = (tx - x) / d;
    vy = (ty - y) / d;
}

BITMAP* HBall::GetNext() {
    // The flicker: frame 1 never lasts two steps; the draw shares the match's sequence.
    if (frame > 0)
        frame = 0;
    else if (random() % 10 == 0)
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

bool HBall::Load() {
    BITMAP* pic = load_bitmap("ball.pcx", nullptr);
    if (!pic) return false;
    for (int i = 0; i < 2; i++) {
        frames[i] = create_bitmap(11, 11);
        blit(pic, frames[i], 11 * i, 0, 0, 0, 11, 11);
    }
    destroy_bitmap(pic);
    return true;
}

HPlayer::HPlayer() : sprite{}, x(0), y(0), go(0), def_x(0), def_y(0) {}

int HPlayer::GetW() const { return sprite[0] ? sprite[0]->w : 0; }
int HPlayer::GetH() const { return sprite[0] ? sprite[0]->h : 0; }

bool HPlayer::Load(int team) {
    BITMAP* pic = load_bitmap(team == 0 ? "player0.pcx" : "player1.pcx", nullptr);
    if (!pic) return false;
    for (int d = 0; d < 8; d++) {
        sprite[d] = create_bitmap(pic->w, pic->h);
        clear_to_color(sprite[d], makecol(255, 0, 255));
        // Allegro turns clockwise on the screen for positive angles while direction codes
        // count counter-clockwise, so code d is the east-facing picture turned by -d * 45
        // degrees: a player running north faces north.
        rotate_sprite(sprite[d], pic, 0, 0, itofix((256 - d * 32) & 255));
    }
    destroy_bitmap(pic);
    return true;
}
