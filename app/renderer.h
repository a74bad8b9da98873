// The renderer: one frame of the match composed off-screen and blitted in one go.
#pragma once

struct BITMAP;
extern BITMAP* pitch; // the pitch picture, field plus a 40-pixel margin

void Draw(int left_score, int right_score, int highlight);
char* itoa(int value, char* unused, int base);
