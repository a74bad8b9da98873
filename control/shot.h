// The shot at a goal, the same for both teams: the target height by the aim, the lift over
// the run to the goal line, the cooldown, the shot's sound and the release. Called by the
// human's D (control/human.cpp) and by the computer's holder (control/computer.cpp).
#pragma once
#include "core/match.h"

// Where on the goal line the shot goes: by the north post, by the south post, or the middle.
enum ShotAim { AIM_HIGH, AIM_LOW, AIM_MIDDLE };

// The holder shoots at the goal whose line is x = goal_x: GOAL_LINE_RIGHT or GOAL_LINE_LEFT.
void ShootAtGoal(Match& s, int holder, int goal_x, ShotAim aim);
