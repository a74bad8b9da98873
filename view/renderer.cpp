// Draw: the pitch around the ball, the ball, the players in view with their shirt
// numbers and the rings of the players the persons steer, and the score panel, composed
// in the platform's off-screen picture and shown in one go, from the numbers of the
// match's picture. Called by the match's driver; DrawPicture, its drawing, also by the
// instant replay and the GIF export.
#include "view/renderer.h"

#include <allegro.h>

#include "core/draw.h"
#include "core/field.h"
#include "core/players.h"
#include "view/sprites.h"

BITMAP* pitch = nullptr;

char* itoa(int value, char* out, int base) {
    // The digits are found from the lowest up in a magnitude that holds even -2147483648.
    unsigned long long n = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    char digits[64];
    int k = 0;
    do {
        digits[k++] = "0123456789abcdefghijklmnopqrstuvwxyz"[n % base];
        n /= base;
    } while (n > 0);
    char* p = out;
    if (value < 0) *p++ = '-';
    while (k > 0) *p++ = digits[--k];
    *p = '\0';
    return out;
}

// Where the ball's picture goes beside its holder, by his facing: in front of his feet.
static const int holder_offset[8][2] = {{3, -5},   {1, -12}, {-5, -13}, {-11, -11},
                                        {-13, -6}, {-11, 1}, {-5, 3},   {1, 1}};

namespace {
FramePicture last; // what the last Draw showed
} // namespace

const FramePicture& LastPicture() { return last; }

void Draw(const FramePicture& picture, BITMAP* screen) {
    last = picture;
    // The platform's screen is an off-screen picture that only Shown puts before the
    // player, so the frame is composed straight into it.
    DrawPicture(picture, screen);
}

void DrawPicture(const FramePicture& p, BITMAP* frame) {
    const int view_x = p.view_x, view_y = p.view_y;
    blit(pitch, frame, view_x, view_y, 0, 0, frame->w, frame->h);

    BITMAP* ball = BallPicture(p.ball_frame);
    int ox = 3, oy = -5; // a free ball: as if faced east
    if (IsHome(p.ball_holder) || IsAway(p.ball_holder)) {
        const int go = p.players[p.ball_holder].go;
        ox = holder_offset[go][0];
        oy = holder_offset[go][1];
    }
    masked_blit(ball, frame, 0, 0, p.ball_x - view_x + ox + PITCH_MARGIN, p.ball_y - view_y + oy + PITCH_MARGIN,
                ball->w, ball->h);

    const int yellow = makecol(255, 255, 0), red = makecol(255, 0, 0);
    // Player 2's ring: cyan reads on the grass, and is neither shirt (red, blue), nor the
    // away kit's yellow trim, nor player 1's yellow, nor the white lines.
    const int cyan = makecol(0, 255, 255);
    for (int i = 0; i < 22; i++) {
        const int px = p.players[i].x, py = p.players[i].y;
        if (!(view_x - 40 < px && px < view_x + 640 && view_y - 40 < py && py < view_y + 480)) continue;
        BITMAP* sprite = PlayerSprite(i, p.players[i].go);
        const int sx = px - view_x + PITCH_MARGIN, sy = py - view_y + PITCH_MARGIN;
        if (i == p.highlight) circle(frame, sx, sy, 15, yellow);
        if (i == p.highlight_away) circle(frame, sx, sy, 15, cyan);
        masked_blit(sprite, frame, 0, 0, sx - sprite->w / 2, sy - sprite->h / 2, sprite->w, sprite->h);
        char number[ITOA_SIZE];
        textout_ex(frame, font, itoa(i, number, 10), px - view_x, py - view_y + 20, red, -1);
    }

    for (int y = 0; y <= SCORE_PANEL_BOTTOM; y += 2) { // the striped score panel, light at the top
        const int g = 250 - 6 * y;
        line(frame, SCORE_PANEL_X, y, 640, y, makecol(g, g, g));
    }
    const int white = makecol(255, 255, 255);
    char score[ITOA_SIZE];
    textout_ex(frame, font, itoa(p.left_score, score, 10), SCORE_X[0], SCORE_Y, white, -1);
    textout_ex(frame, font, itoa(p.right_score, score, 10), SCORE_X[1], SCORE_Y, white, -1);
}
