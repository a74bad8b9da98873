// The eight restarts of play: the set-up with its one picture, the kind of wait, and the
// computer's kick after its pause. Called by the match's step (match/step.cpp).
#pragma once
#include "core/match.h"

enum class RestartWait {
    TAKER, // a person's restart: his pass key (s.waiting_team's S)
    PAUSE, // the computer's: 50 ticks
};

// Places everyone and the ball for the pending restart (s.restart) and draws its picture.
RestartWait SetUpRestart(Match& s);
// The computer's corners and throw-ins after the pause: the kick to a team-mate.
void AfterPause(Match& s);
// A person's restart once his pass key has come: his goal kick goes to his keeper, with the
// keys that ended the wait.
void AfterTaker(Match& s);
// The corner file of a team (0 home, 1 away) for the half of the goal line, above or
// below the goal, where the ball went out: "rohdom1.txt" to "rohhost2.txt".
const char* CornerFileName(int team, bool below_goal);
