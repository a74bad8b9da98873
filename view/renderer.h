// The renderer's own pieces beside Draw (core/draw.h): the pitch picture it scrolls over,
// loaded by the game's Init, football-sim and the tests, its number formatting, and the
// picture of the last frame as numbers, which the instant replay keeps and draws again.
#pragma once
#include "core/draw.h"
#include "core/frame_picture.h"

struct BITMAP;
extern BITMAP* pitch; // the pitch picture, the field plus PITCH_MARGIN all round (core/field.h)

// Writes value in the given base (2 to 36; a minus sign before a negative one) into out,
// which holds ITOA_SIZE characters, and returns out. Draw writes the numbers with it.
const int ITOA_SIZE = 34; // a sign, 32 binary digits and the terminating zero
// Where the score panel writes the home and the away score (the left edge of each number).
const int SCORE_X[2] = {570, 620};
const int SCORE_Y = 10;
// The panel itself: from this column to the picture's right edge, rows 0 to 38.
const int SCORE_PANEL_X = 540;
const int SCORE_PANEL_BOTTOM = 38;
char* itoa(int value, char* out, int base);

// What the last Draw showed; drawn again by DrawPicture it gives the very same pixels.
const FramePicture& LastPicture();
// Composes a frame from its numbers into `out` (the pitch, the ball, the players, the
// score): Draw's own drawing. Reads the loaded pictures and nothing of the match; moves nothing.
void DrawPicture(const FramePicture& p, BITMAP* out);
