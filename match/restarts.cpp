// The restarts. Each places players and ball, draws one picture and waits: for S's key at
// a person's restarts (the home team's, and the away team's in a two-player match, for
// player 2's), 50 ticks at the computer's, whose corners and throw-ins then kick the ball
// to a team-mate. Nobody else moves during a wait. Called by the match's step
// (match/step.cpp), which does the waiting.
#include "match/restarts.h"

#include <algorithm>

#include "core/field.h"
#include "match/picture.h"
#include "core/players.h"
#include "control/human.h"
#include "match/corners.h"

// A person's restarts wait for his pass key (player 1's S at the home ones, player 2's at
// the away ones in a two-player match); the presentation is told which restart waits, so
// that it can say so. The computer's restarts pause 50 ticks.
static RestartWait TakerWaits(Match& s, int team) {
    if (!HumanTeam(s, team)) return RestartWait::PAUSE;
    s.waiting_team = team;
    return RestartWait::TAKER;
}

// The taker of a person's restart is ringed: a home one in player 1's yellow, an away one in
// player 2's cyan in a two-player match; the computer's taker (or -1) nobody.
static void DrawSetUp(Match& s, int taker) {
    const int team = TeamOf(taker);
    TakePicture(s, team == 0 ? taker : -1, team == 1 && HumanTeam(s, 1) ? taker : -1);
}

static void KickTo(Match& s, int receiver) { s.mic.GoTo(s.hraci[receiver].GetX(), s.hraci[receiver].GetY(), 0); }

// A corner file that is missing, short or damaged can leave the ball off the field, where
// the same corner would follow for ever: the ball goes to the corner flag instead.
static void BallOnTheField(Match& s, int goal_line, bool below_goal) {
    if (!OnField(s.mic.GetX(), s.mic.GetY())) {
        s.mic.SetX(goal_line);
        s.mic.SetY(below_goal ? TOUCHLINE_BOTTOM : TOUCHLINE_TOP);
    }
}

static void KickOff(Match& s, int kicker, int partner) {
    s.hraci[partner].SetXY(640, 280);
    s.hraci[kicker].SetXY(640, 320);
    s.hraci[kicker].GO(2, 0, 0);
    s.mic.SetX(640);
    s.mic.SetY(320);
    DrawSetUp(s, kicker);
    s.mic.SetPlayer(-1);
}

static void GoalKick(Match& s, int keeper) {
    // A keeper whose home lies off the field would hold the ball out of play and the same
    // goal kick would follow for ever: he takes it from the nearest point of the field.
    s.hraci[keeper].SetXY(std::clamp(s.hraci[keeper].GetX(), GOAL_LINE_LEFT, GOAL_LINE_RIGHT),
                        std::clamp(s.hraci[keeper].GetY(), TOUCHLINE_TOP, TOUCHLINE_BOTTOM));
    s.mic.SetPlayer(keeper);
    s.mic.SetX(s.hraci[keeper].GetX());
    s.mic.SetY(s.hraci[keeper].GetY());
    DrawSetUp(s, keeper);
}

// The ball on the touchline where it went out, the taker on it facing into the field.
static void ThrowInSetUp(Match& s, int taker) {
    s.mic.SetX(s.out_pos);
    s.mic.SetY(s.out_line);
    s.hraci[taker].GO(s.out_line == 0 ? 6 : 2, 0, 0);
    s.hraci[taker].SetXY(s.out_pos, s.out_line);
    DrawSetUp(s, taker);
}

// A corner: everybody and the ball from the team's file for the half of the goal line where
// the ball went out, 319 splitting it above or below the goal, and the taker turned to the field.
struct CornerFile {
    const char* name;
    int taker, facing;
};
static const CornerFile corner_files[2][2] = {
    {{"rohdom1.txt", 1, 5}, {"rohdom2.txt", 4, 3}},     // the home team's, above and below
    {{"rohhost1.txt", 12, 7}, {"rohhost2.txt", 15, 1}}, // the away team's
};

const char* CornerFileName(int team, bool below_goal) { return corner_files[team][below_goal ? 1 : 0].name; }

static void CornerSetUp(Match& s, int team) {
    const bool below_goal = s.out_pos > 319;
    const CornerFile& c = corner_files[team][below_goal ? 1 : 0];
    pozice_hracu(s, c.name);
    s.hraci[c.taker].GO(c.facing, 0, 0);
    BallOnTheField(s, team == 0 ? GOAL_LINE_RIGHT : GOAL_LINE_LEFT, below_goal); // the home team takes its corners at the right
    DrawSetUp(s, -1);
}

RestartWait SetUpRestart(Match& s) {
    switch (s.restart) {
    case KICKOFF_HOME:
        KickOff(s, 9, 10);
        return TakerWaits(s, 0);
    case KICKOFF_AWAY:
        KickOff(s, 20, 21);
        return TakerWaits(s, 1);
    case GOALKICK_HOME:
        GoalKick(s, 0);
        return TakerWaits(s, 0);
    case GOALKICK_AWAY:
        GoalKick(s, 11);
        return TakerWaits(s, 1);
    case CORNER_HOME:
    case CORNER_AWAY: {
        const int team = s.restart == CORNER_AWAY ? 1 : 0;
        CornerSetUp(s, team);
        if (HumanTeam(s, team)) s.mic.SetPlayer(-1); // a person plays his corners himself
        return TakerWaits(s, team);
    }
    default: { // the throw-ins
        const int team = s.restart == THROWIN_AWAY ? 1 : 0;
        ThrowInSetUp(s, team == 0 ? 5 : 16);
        if (HumanTeam(s, team)) { // and his throw-ins
            s.mic.SetPlayer(-1);
            s.last_team = team;
        }
        return TakerWaits(s, team);
    }
    }
}

void AfterTaker(Match& s) {
    if (s.restart == GOALKICK_HOME || s.restart == GOALKICK_AWAY) HandToKeeper(s, s.waiting_team);
}

void AfterPause(Match& s) {
    if (s.restart == CORNER_HOME || s.restart == CORNER_AWAY) {
        KickTo(s, s.out_pos > 319 ? 21 : 16);
    } else if (s.restart == THROWIN_HOME || s.restart == THROWIN_AWAY) {
        // The same 319 as at the corners, not the halfway line.
        KickTo(s, s.out_pos > 319 ? 21 : 20);
        s.last_team = 1;
    } else {
        return; // a kick-off or goal kick: the ball stays where it was set
    }
    s.mic.SetPlayer(-1);
    s.cooldown = 8;
}
