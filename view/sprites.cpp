// The pictures of the ball and the players: loading them, turning a player's picture into
// his eight facings, and handing their sizes on as the touch boxes. Called by start-up.
#include "view/sprites.h"

#include <allegro.h>

#include "core/players.h"
#include "view/pictures.h"

bool LoadBall(HBall& ball) {
    BITMAP* pic = LoadPicture(BALL_PICTURE, nullptr);
    if (!pic) return false;
    UnloadBall(ball); // loaded again: the new frames replace the old
    for (int i = 0; i < 2; i++) {
        BITMAP* frame = create_bitmap(11, 11);
        blit(pic, frame, 11 * i, 0, 0, 0, 11, 11);
        ball.SetPicture(i, frame);
    }
    ball.SetSize(11, 11);
    destroy_bitmap(pic);
    return true;
}

void UnloadBall(HBall& ball) {
    for (int i = 0; i < 2; i++) {
        if (BITMAP* b = ball.Picture(i)) destroy_bitmap(b);
        ball.SetPicture(i, nullptr);
    }
    ball.SetSize(11, 11);
}

bool LoadPlayer(HPlayer& player, int team) {
    BITMAP* pic = LoadPicture(TeamPicture(team), nullptr);
    if (!pic) return false;
    UnloadPlayer(player); // loaded again: the new sprites replace the old
    for (int d = 0; d < 8; d++) {
        BITMAP* sprite = create_bitmap(pic->w, pic->h);
        clear_to_color(sprite, makecol(255, 0, 255));
        // Allegro turns clockwise on the screen for positive angles while direction codes
        // count counter-clockwise, so code d is the east-facing picture turned by -d * 45
        // degrees: a player running north faces north.
        rotate_sprite(sprite, pic, 0, 0, itofix((256 - d * 32) & 255));
        player.SetSprite(d, sprite);
    }
    player.SetSize(pic->w, pic->h);
    destroy_bitmap(pic);
    return true;
}

void UnloadPlayer(HPlayer& player) {
    for (int d = 0; d < 8; d++) {
        if (BITMAP* b = player.Sprite(d)) destroy_bitmap(b);
        player.SetSprite(d, nullptr);
    }
    player.SetSize(0, 0);
}

// Every player loads his team's picture and turns it himself, as start-up always has:
// 22 loads and 176 turns, a few milliseconds.
const char* LoadSprites() {
    if (!LoadBall(mic)) return BALL_PICTURE;
    for (int i = 0; i <= 10; i++)
        if (!LoadPlayer(hraci[i], 0)) return TeamPicture(0);
    for (int i = 11; i <= 21; i++)
        if (!LoadPlayer(hraci[i], 1)) return TeamPicture(1);
    return nullptr;
}

void UnloadSprites() {
    UnloadBall(mic);
    for (HPlayer& p : hraci) UnloadPlayer(p);
}
