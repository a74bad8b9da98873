// The rules that take the match, called on the tests' World() under the names and
// arguments the tests use: the queries, the steps toward a point, the pass, a corner file
// and the level's questions. Included by the tests that call them.
#pragma once
#include "control/level.h"
#include "control/movement.h"
#include "control/passing.h"
#include "control/queries.h"
#include "core/draw.h"
#include "match/corners.h"
#include "match/picture.h"
#include "match/play.h"
#include "tests/fixture.h"

inline int u_mice(int skip) { return u_mice(World(), skip); }
inline int nejblizsi(int team, int skip) { return nejblizsi(World(), team, skip); }
inline int vzdalenost(int i, int j) { return vzdalenost(World(), i, j); }
inline int vzdalenost(int i, int x, int y) { return vzdalenost(World(), i, x, y); }
inline void di_nekam(int i, int x, int y, int speed) { di_nekam(World(), i, x, y, speed); }
inline void Posun(int i, int x, int y) { Posun(World(), i, x, y); }
inline int Prihraj(int& who, int team) { return Prihraj(World(), who, team); }
inline void pozice_hracu(const char* name) { pozice_hracu(World(), name); }
inline bool AwayHolderShoots(int holder, int defender) { return AwayHolderShoots(World(), holder, defender); }
inline bool StealsWithoutA() { return StealsWithoutA(World()); }
inline void UseLevel(Level level) { World().level = level; }

// The pending restart (s.restart) set up and taken as the match takes it, its wait polling
// the platform in use: from the set-up to the moment play would resume.
void PerformRestart(Match& s);
// The frame's steps (FrameSteps), a won tackle's wait for a key included: the platform
// is polled for it and the frame goes on.
void FrameStepsPolled(Match& s);

// A frame drawn as the match draws it: the score and rings given, the ball's step taken.
inline void Draw(int left_score, int right_score, int highlight, int highlight_away = -1) {
    World().goals_away = left_score;
    World().goals_home = right_score;
    TakePicture(World(), highlight, highlight_away);
    World().happened_count = 0;
    tested_platform->Picture(World().picture);
    tested_platform->Shown();
}

// Tackle by `team`'s person as the frame takes it: a won ball waits for a key, polled from
// the platform in use, and D is let go after it.
void TacklePolled(Match& s, int team);
// A whole match played on World(): its objects and generator as the test left them, the
// rules' numbers new, the options' clock, level and players.
MatchEnd PlayWorld(const MatchOptions& options = MatchOptions());
