// Who holds the ball: a person's tackle on D's key, the ball following its holder or being
// picked up, the holder's team, and the challenge on a person's holder that holding A's key
// can resist: by the away team on the home holder, and in a two-player match both ways.
// Called by the frame (match/play.cpp) and by D (control/human.cpp).
#include "control/possession.h"

#include "control/level.h"
#include "control/queries.h"
#include "core/chance.h"
#include "core/platform.h"
#include "core/players.h"
#include "core/sounds.h"

void Tackle(MatchState& s, int team) {
    const int holder = mic.GetPlayer();
    const int other = 1 - team;
    if (!(TeamOf(holder) == other && s.last_team == other)) return;
    const int t = u_mice(holder); // the tackler need not be the steered player
    if (TeamOf(t) == team && t != s.blocked) {
        if (r(2) == 0) {
            s.blocked = holder;
            s.last_team = team;
            mic.SetPlayer(t);
            s.cooldown = 20;
            // Play stops on the won ball until the next key press, of either person.
            platform->ClearKeybuf();
            platform->WaitingForAnyKey();
            platform->ReadKey();
        } else {
            s.blocked = t;
            if (r(3) == 0) PlaySound(SND_GROAN, 1000);
            s.cooldown = 20;
        }
    }
    platform->ReleaseKey(KeyFor(team, GAME_D)); // D acts again only on a fresh press
}

void BallAndHolder(MatchState& s) {
    const int holder = mic.GetPlayer();
    if (holder != -1) {
        mic.SetX(hraci[holder].GetX());
        mic.SetY(hraci[holder].GetY());
    } else if (s.cooldown == 0) {
        mic.SetPlayer(u_mice(-1));
        if (mic.GetPlayer() != -1) {
            mic.GoTo(-1, -1, 0); // a held ball drops this velocity at its next step
            s.shooting_team = -1;
        }
    }
}

// A holder of a team that a person plays becomes the player that person steers.
void HolderTeam(MatchState& s) {
    const int team = TeamOf(mic.GetPlayer());
    if (team == -1) return;
    s.last_team = team;
    if (HumanTeam(s, team)) Controlled(s, team) = mic.GetPlayer();
}

static void LosesBall(MatchState& s, int holder, int t) {
    s.last_team = TeamOf(t);
    s.blocked = holder;
    mic.SetPlayer(t);
    s.cooldown = 20;
}

void Challenge(MatchState& s) {
    const int holder = mic.GetPlayer();
    const int team = TeamOf(holder), other = 1 - team;
    const int t = u_mice(holder);
    if (!(TeamOf(t) == other && t != s.blocked)) return;
    // Without A the ball goes: for certain to a person's team, to the computer's as sure as
    // the level makes it. With A on an even chance.
    const bool held_off = platform->Key(KeyFor(team, GAME_A));
    if (!held_off ? HumanTeam(s, other) || StealsWithoutA() : r(2) == 0) {
        LosesBall(s, holder, t);
    } else {
        s.blocked = nejblizsi(other, -1); // the challengers' player nearest the ball, not always t
        if (r(3) == 0) PlaySound(SND_GROAN, 1000);
        s.cooldown = 20;
    }
}
