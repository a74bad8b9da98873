// The pictures of the ball and the players: loading them, turning a player's picture into
// his eight facings, and the sizes that make their touch boxes. Called by LoadSprites and the queries.
#include "core/players.h"

#include <allegro.h>

#include "view/pictures.h"

// Gives back a set of pictures and leaves its slots empty.
template <int N>
static void Free(BITMAP* (&set)[N]) {
    for (BITMAP*& b : set) {
        if (b) destroy_bitmap(b);
        b = nullptr;
    }
}

int HBall::GetW() const { return frames[frame] ? frames[frame]->w : 11; }
int HBall::GetH() const { return frames[frame] ? frames[frame]->h : 11; }

bool HBall::Load() {
    BITMAP* pic = LoadPicture(BALL_PICTURE, nullptr);
    if (!pic) return false;
    Unload(); // loaded again: the new frames replace the old
    for (int i = 0; i < 2; i++) {
        frames[i] = create_bitmap(11, 11);
        blit(pic, frames[i], 11 * i, 0, 0, 0, 11, 11);
    }
    destroy_bitmap(pic);
    return true;
}

void HBall::Unload() { Free(frames); }

int HPlayer::GetW() const { return sprite[0] ? sprite[0]->w : 0; }
int HPlayer::GetH() const { return sprite[0] ? sprite[0]->h : 0; }

bool HPlayer::Load(int team) {
    BITMAP* pic = LoadPicture(TeamPicture(team), nullptr);
    if (!pic) return false;
    Unload(); // loaded again: the new sprites replace the old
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

void HPlayer::Unload() { Free(sprite); }
