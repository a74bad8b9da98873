// The renderer's own pieces beside Draw (core/draw.h): the pitch picture it scrolls over,
// loaded by the game's Init, football-sim and the tests, and its number formatting.
#pragma once
#include "core/draw.h"

struct BITMAP;
extern BITMAP* pitch; // the pitch picture, field plus a 40-pixel margin

char* itoa(int value, char* unused, int base);
