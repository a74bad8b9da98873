// Spatial queries: touches, the nearest player to the ball, distances. Integer results,
// distances truncated toward zero, searches upward by index keeping the first best.
// Called by every rule of control/ that looks for a player.
#pragma once
#include "core/match.h"

int is_in(int x1, int y1, int x2, int y2, int px, int py);
int u_mice(const Match& s, int skip);               // "at the ball": first player touching it, or -1
long sqr(long a);
int nejblizsi(const Match& s, int team, int skip);  // "nearest": that side's candidate nearest the ball
int vzdalenost(const Match& s, int i, int j);       // "distance" between two players
int vzdalenost(const Match& s, int i, int x, int y); // from a player to a point
