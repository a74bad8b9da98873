// The restarts. Each places players and ball, draws one picture and waits: for S at the
// human's restarts, 50 ticks at the computer's, whose corners and throw-ins then kick the
// ball to a team-mate. Nobody else moves during a wait. Called by Play's restart cycle.
#include "match/restarts.h"

#include "core/draw.h"
#include "core/platform.h"
#include "core/players.h"
#include "match/corners.h"

void WaitForS() {
    while (!platform->Key(GAME_S)) platform->Idle(true);
}

void Pause() {
    platform->SetTicks(0);
    while (platform->Ticks() < 50) platform->Idle(true); // 1.75 s
}

static void DrawSetUp(const MatchState& s, int highlight) { Draw(s.goals_away, s.goals_home, highlight); }

static void KickTo(int receiver) { mic.GoTo(hraci[receiver].GetX(), hraci[receiver].GetY(), 0); }

static void KickOff(const MatchState& s, int kicker, int partner, int highlight) {
    hraci[partner].SetXY(640, 280);
    hraci[kicker].SetXY(640, 320);
    hraci[kicker].GO(2, 0, 0);
    mic.SetX(640);
    mic.SetY(320);
    DrawSetUp(s, highlight);
    mic.SetPlayer(-1);
}

static void GoalKick(const MatchState& s, int keeper, int highlight) {
    mic.SetPlayer(keeper);
    mic.SetX(hraci[keeper].GetX());
    mic.SetY(hraci[keeper].GetY());
    DrawSetUp(s, highlight);
}

// The ball on the touchline where it went out, the taker on it facing into the field.
static void ThrowInSetUp(const MatchState& s, int taker, int highlight) {
    mic.SetX(s.out_pos);
    mic.SetY(s.out_line);
    hraci[taker].GO(s.out_line == 0 ? 6 : 2, 0, 0);
    hraci[taker].SetXY(s.out_pos, s.out_line);
    DrawSetUp(s, highlight);
}

void PerformRestart(MatchState& s) {
    switch (s.restart) {
    case KICKOFF_HOME:
        KickOff(s, 9, 10, 9);
        WaitForS();
        break;
    case KICKOFF_AWAY:
        KickOff(s, 20, 21, -1);
        Pause();
        break;
    case GOALKICK_HOME:
        GoalKick(s, 0, 0);
        WaitForS();
        break;
    case GOALKICK_AWAY:
        GoalKick(s, 11, -1);
        Pause();
        break;
    case CORNER_HOME:
        // 319 splits the goal line: the ball went out above or below the goal.
        if (s.out_pos > 319) {
            pozice_hracu("rohdom2.txt");
            hraci[4].GO(3, 0, 0);
        } else {
            pozice_hracu("rohdom1.txt");
            hraci[1].GO(5, 0, 0);
        }
        DrawSetUp(s, -1);
        mic.SetPlayer(-1);
        WaitForS();
        break;
    case CORNER_AWAY:
        if (s.out_pos > 319) {
            pozice_hracu("rohhost2.txt");
            hraci[15].GO(1, 0, 0);
        } else {
            pozice_hracu("rohhost1.txt");
            hraci[12].GO(7, 0, 0);
        }
        DrawSetUp(s, -1);
        Pause();
        KickTo(s.out_pos > 319 ? 21 : 16);
        mic.SetPlayer(-1);
        s.cooldown = 8;
        break;
    case THROWIN_HOME:
        ThrowInSetUp(s, 5, 5);
        mic.SetPlayer(-1);
        s.last_team = 0;
        WaitForS();
        break;
    case THROWIN_AWAY:
        ThrowInSetUp(s, 16, -1);
        Pause();
        // The same 319 as at the corners, not the halfway line.
        KickTo(s.out_pos > 319 ? 21 : 20);
        s.last_team = 1;
        mic.SetPlayer(-1);
        s.cooldown = 8;
        break;
    }
}
