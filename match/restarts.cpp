// The restarts. Each places players and ball, draws one picture and waits: for S's key at
// a person's restarts (the home team's, and the away team's in a two-player match, for
// player 2's), 50 ticks at the computer's, whose corners and throw-ins then kick the ball
// to a team-mate. Nobody else moves during a wait. Called by Play's restart cycle.
#include "match/restarts.h"

#include <algorithm>

#include "control/human.h"
#include "core/draw.h"
#include "core/field.h"
#include "core/platform.h"
#include "core/players.h"
#include "match/corners.h"

void WaitForPassKey(int team) {
    while (!platform->Key(KeyFor(team, GAME_S))) platform->Idle(true);
}

void Pause() {
    platform->SetTicks(0);
    while (platform->Ticks() < 50) platform->Idle(true); // 1.75 s
}

// A person's restarts: the picture stands until his pass key (player 1's S, player 2's);
// the presentation is told which restart waits, so that it can say so.
static void WaitForTaker(const MatchState& s, int team) {
    platform->WaitingForTaker(s);
    WaitForPassKey(team);
}

// A team's restart waits for its person's pass key (player 1's S at the home ones, player
// 2's at the away ones in a two-player match); the computer's restarts pause.
static void TakerWaits(const MatchState& s, int team) {
    if (HumanTeam(s, team))
        WaitForTaker(s, team);
    else
        Pause();
}

// The taker of a person's restart is ringed: a home one in player 1's yellow, an away one in
// player 2's cyan in a two-player match; the computer's taker (or -1) nobody.
static void DrawSetUp(const MatchState& s, int taker) {
    const int team = TeamOf(taker);
    Draw(s.goals_away, s.goals_home, team == 0 ? taker : -1, team == 1 && HumanTeam(s, 1) ? taker : -1);
}

static void KickTo(int receiver) { mic.GoTo(hraci[receiver].GetX(), hraci[receiver].GetY(), 0); }

// A corner file that is missing, short or damaged can leave the ball off the field, where
// the same corner would follow for ever: the ball goes to the corner flag instead.
static void BallOnTheField(int goal_line, bool below_goal) {
    if (!OnField(mic.GetX(), mic.GetY())) {
        mic.SetX(goal_line);
        mic.SetY(below_goal ? TOUCHLINE_BOTTOM : TOUCHLINE_TOP);
    }
}

static void KickOff(const MatchState& s, int kicker, int partner) {
    hraci[partner].SetXY(640, 280);
    hraci[kicker].SetXY(640, 320);
    hraci[kicker].GO(2, 0, 0);
    mic.SetX(640);
    mic.SetY(320);
    DrawSetUp(s, kicker);
    mic.SetPlayer(-1);
}

static void GoalKick(const MatchState& s, int keeper) {
    // A keeper whose home lies off the field would hold the ball out of play and the same
    // goal kick would follow for ever: he takes it from the nearest point of the field.
    hraci[keeper].SetXY(std::clamp(hraci[keeper].GetX(), GOAL_LINE_LEFT, GOAL_LINE_RIGHT),
                        std::clamp(hraci[keeper].GetY(), TOUCHLINE_TOP, TOUCHLINE_BOTTOM));
    mic.SetPlayer(keeper);
    mic.SetX(hraci[keeper].GetX());
    mic.SetY(hraci[keeper].GetY());
    DrawSetUp(s, keeper);
}

// The ball on the touchline where it went out, the taker on it facing into the field.
static void ThrowInSetUp(const MatchState& s, int taker) {
    mic.SetX(s.out_pos);
    mic.SetY(s.out_line);
    hraci[taker].GO(s.out_line == 0 ? 6 : 2, 0, 0);
    hraci[taker].SetXY(s.out_pos, s.out_line);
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

static void CornerSetUp(const MatchState& s, int team) {
    const bool below_goal = s.out_pos > 319;
    const CornerFile& c = corner_files[team][below_goal ? 1 : 0];
    pozice_hracu(c.name);
    hraci[c.taker].GO(c.facing, 0, 0);
    BallOnTheField(team == 0 ? GOAL_LINE_RIGHT : GOAL_LINE_LEFT, below_goal); // the home team takes its corners at the right
    DrawSetUp(s, -1);
}

void PerformRestart(MatchState& s) {
    switch (s.restart) {
    case KICKOFF_HOME:
        KickOff(s, 9, 10);
        TakerWaits(s, 0);
        break;
    case KICKOFF_AWAY:
        KickOff(s, 20, 21);
        TakerWaits(s, 1);
        break;
    case GOALKICK_HOME:
    case GOALKICK_AWAY: {
        const int team = s.restart == GOALKICK_AWAY ? 1 : 0;
        GoalKick(s, 11 * team);
        TakerWaits(s, team);
        if (HumanTeam(s, team)) HandToKeeper(s, team); // with the keys that ended the wait
        break;
    }
    case CORNER_HOME:
    case CORNER_AWAY: {
        const int team = s.restart == CORNER_AWAY ? 1 : 0;
        CornerSetUp(s, team);
        if (HumanTeam(s, team)) { // a person plays his corners himself
            mic.SetPlayer(-1);
            WaitForTaker(s, team);
            break;
        }
        Pause();
        KickTo(s.out_pos > 319 ? 21 : 16);
        mic.SetPlayer(-1);
        s.cooldown = 8;
        break;
    }
    case THROWIN_HOME:
    case THROWIN_AWAY: {
        const int team = s.restart == THROWIN_AWAY ? 1 : 0;
        ThrowInSetUp(s, team == 0 ? 5 : 16);
        if (HumanTeam(s, team)) { // and his throw-ins
            mic.SetPlayer(-1);
            s.last_team = team;
            WaitForTaker(s, team);
            break;
        }
        Pause();
        // The same 319 as at the corners, not the halfway line.
        KickTo(s.out_pos > 319 ? 21 : 20);
        s.last_team = 1;
        mic.SetPlayer(-1);
        s.cooldown = 8;
        break;
    }
    }
}
