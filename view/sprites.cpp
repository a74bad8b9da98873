// The pictures of the ball and the players: loading them, turning a player's picture into
// his eight facings, and handing their sizes on as the touch boxes. Called by start-up.
#include "view/sprites.h"

#include <allegro.h>

#include "core/players.h"
#include "view/pictures.h"

namespace {
BallPictures ball_pictures;
PlayerPictures player_pictures[22];
} // namespace

bool LoadBall(BallPictures& ball) {
    BITMAP* pic = LoadPicture(BALL_PICTURE, nullptr);
    if (!pic) return false;
    UnloadBall(ball); // loaded again: the new frames replace the old
    for (int i = 0; i < 2; i++) {
        ball.frame[i] = create_bitmap(11, 11);
        blit(pic, ball.frame[i], 11 * i, 0, 0, 0, 11, 11);
    }
    destroy_bitmap(pic);
    return true;
}

void UnloadBall(BallPictures& ball) {
    for (BITMAP*& b : ball.frame) {
        if (b) destroy_bitmap(b);
        b = nullptr;
    }
}

bool LoadPlayer(PlayerPictures& player, int team) {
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
        player.sprite[d] = sprite;
    }
    player.w = pic->w;
    player.h = pic->h;
    destroy_bitmap(pic);
    return true;
}

void UnloadPlayer(PlayerPictures& player) {
    for (BITMAP*& b : player.sprite) {
        if (b) destroy_bitmap(b);
        b = nullptr;
    }
    player.w = player.h = 0;
}

// Every player loads his team's picture and turns it himself, as start-up always has:
// 22 loads and 176 turns, a few milliseconds. The ball's touch box is its picture, 11 by 11.
const char* LoadSprites() {
    LineUp& line_up = StartingLineUp();
    if (!LoadBall(ball_pictures)) return BALL_PICTURE;
    line_up.mic.SetSize(11, 11);
    for (int i = 0; i < 22; i++) {
        const int team = i <= 10 ? 0 : 1;
        if (!LoadPlayer(player_pictures[i], team)) return TeamPicture(team);
        line_up.hraci[i].SetSize(player_pictures[i].w, player_pictures[i].h);
    }
    return nullptr;
}

void UnloadSprites() {
    UnloadBall(ball_pictures);
    for (int i = 0; i < 22; i++) {
        UnloadPlayer(player_pictures[i]);
        StartingLineUp().hraci[i].SetSize(0, 0);
    }
}

BITMAP* BallPicture(int frame) { return ball_pictures.frame[frame]; }
BITMAP* PlayerSprite(int i, int code) { return player_pictures[i].sprite[code]; }
