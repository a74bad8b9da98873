// The renderer's own pieces beside Draw (core/draw.h): the pitch picture it scrolls over,
// loaded by the game's Init, football-sim and the tests, and its number formatting.
#pragma once
#include "core/draw.h"

struct BITMAP;
extern BITMAP* pitch; // the pitch picture, the field plus PITCH_MARGIN all round (core/field.h)

// Writes value in the given base (2 to 36; a minus sign before a negative one) into out,
// which holds ITOA_SIZE characters, and returns out. Draw writes the numbers with it.
const int ITOA_SIZE = 34; // a sign, 32 binary digits and the terminating zero
char* itoa(int value, char* out, int base);
