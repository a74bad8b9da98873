// ShootAtGoal: one shot of either team at the other's goal. Called by the human's D and by
// the computer's holder when the home defence stands near the left goal.
#include "control/shot.h"

#include <cstdlib>

#include "core/chance.h"
#include "core/field.h"
#include "core/players.h"
#include "core/sounds.h"

static int TargetHeight(Match& s, ShotAim aim) {
    switch (aim) {
    case AIM_HIGH: return 238 + r(s, 20);
    case AIM_LOW: return 382 + r(s, 7); // seven heights only, by the south post
    default: return 310 + r(s, 20);
    }
}

void ShootAtGoal(Match& s, int holder, int goal_x, ShotAim aim) {
    s.shooting_team = s.last_team;
    const int ty = TargetHeight(s, aim);
    const int bx = s.mic.GetX(), by = s.mic.GetY();
    // A ball held exactly on the goal line has no distance left to aim over: shoot it flat.
    const int run = std::abs(goal_x - bx);
    const int lift = run == 0 ? 0 : static_cast<int>((static_cast<long long>(by - ty) * 550) / run);
    const bool left_goal = goal_x == GOAL_LINE_LEFT;
    const int ahead = left_goal ? -550 : 550; // toward that goal, from either side of its line
    s.mic.GoTo(bx + ahead, s.hraci[holder].GetY() - lift, -1);
    s.cooldown = 3;
    // The shot is heard from the shooting band, 201 to 479 pixels in front of the goal line.
    const int hx = s.hraci[holder].GetX();
    const int before_line = left_goal ? hx - goal_x : goal_x - hx;
    if (before_line > 200 && before_line < 480) PlaySound(s, SND_SHOT, 1000);
    s.mic.SetPlayer(-1);
}
