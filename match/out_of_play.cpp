// The out-of-play test: the first row that holds decides. Goal lines come before
// touchlines, so a ball past a corner flag is a goal kick or a corner. Called by Play once a frame.
#include "match/out_of_play.h"

#include "core/chance.h"
#include "core/field.h"
#include "core/players.h"
#include "core/sounds.h"

static void Goal(Match& s, bool home_scored) {
    if (home_scored)
        s.goals_home++;
    else
        s.goals_away++;
    if (s.goals_home + s.goals_away == 1)
        PlaySound(s, SND_FIRST_GOAL, 1000);
    else
        PlaySound(s, SND_GOAL, home_scored ? 1000 : 256); // the crowd is the home crowd
    s.restart = home_scored ? KICKOFF_AWAY : KICKOFF_HOME;
}

// Over a goal line outside the goal: a goal kick when the attackers touched it last,
// a corner when the defenders did.
static void GoalLine(Match& s, int attackers, int goal_kick, int corner, int y) {
    if (s.last_team == attackers) {
        s.restart = goal_kick;
        return;
    }
    s.restart = corner;
    s.out_pos = y;
    PlaySound(s, r(s, 2) == 0 ? SND_CORNER_A : SND_CORNER_B, 256);
}

static void Touchline(Match& s, int x, int line) {
    s.out_pos = x;
    s.out_line = line;
    s.restart = s.last_team == 0 ? THROWIN_AWAY : THROWIN_HOME;
    PlaySound(s, SND_THROWIN, 256);
}

bool OutOfPlay(Match& s) {
    const int x = s.mic.GetX(), y = s.mic.GetY(); // the lines themselves are in play
    if (OnField(x, y)) return false;
    const bool mouth = y >= GOAL_MOUTH_TOP && y <= GOAL_MOUTH_BOTTOM;
    if (x > GOAL_LINE_RIGHT) {
        if (mouth)
            Goal(s, true);
        else
            GoalLine(s, 0, GOALKICK_AWAY, CORNER_HOME, y);
    } else if (x < GOAL_LINE_LEFT) {
        if (mouth)
            Goal(s, false);
        else
            GoalLine(s, 1, GOALKICK_HOME, CORNER_AWAY, y);
    } else if (y < TOUCHLINE_TOP) {
        Touchline(s, x, TOUCHLINE_TOP);
    } else { // off the field between the goal lines: past the bottom touchline
        Touchline(s, x, TOUCHLINE_BOTTOM);
    }
    return true;
}
