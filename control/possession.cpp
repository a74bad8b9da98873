// Who holds the ball: a person's tackle on D's key, the ball following its holder or being
// picked up, the holder's team, and the challenge on a person's holder that holding A's key
// can resist: by the away team on the home holder, and in a two-player match both ways.
// Called by the frame (match/play.cpp) and by D (control/human.cpp).
#include "control/possession.h"

#include "control/level.h"
#include "control/queries.h"
#include "core/chance.h"
#include "core/players.h"
#include "core/sounds.h"

bool Tackle(Match& s, int team) {
    const int holder = s.mic.GetPlayer();
    const int other = 1 - team;
    if (!(TeamOf(holder) == other && s.last_team == other)) return false;
    const int t = u_mice(s, holder); // the tackler need not be the steered player
    if (TeamOf(t) == team && t != s.blocked) {
        if (r(s, 2) == 0) {
            s.blocked = holder;
            s.last_team = team;
            s.mic.SetPlayer(t);
            s.cooldown = 20;
            // Play stops on the won ball until the next key press, of either person; D is
            // let go once it comes (WonTackleKey).
            Tell(s, Happening::CLEAR_KEYBUF);
            Tell(s, Happening::WAITING_FOR_ANY_KEY);
            return true;
        } else {
            s.blocked = t;
            if (r(s, 3) == 0) PlaySound(s, SND_GROAN, 1000);
            s.cooldown = 20;
        }
    }
    ReleaseKey(s, KeyFor(team, GAME_D)); // D acts again only on a fresh press
    return false;
}

void WonTackleKey(Match& s, int team) { ReleaseKey(s, KeyFor(team, GAME_D)); }

void BallAndHolder(Match& s) {
    const int holder = s.mic.GetPlayer();
    if (holder != -1) {
        s.mic.SetX(s.hraci[holder].GetX());
        s.mic.SetY(s.hraci[holder].GetY());
    } else if (s.cooldown == 0) {
        s.mic.SetPlayer(u_mice(s, -1));
        if (s.mic.GetPlayer() != -1) {
            s.mic.GoTo(-1, -1, 0); // a held ball drops this velocity at its next step
            s.shooting_team = -1;
        }
    }
}

// A holder of a team that a person plays becomes the player that person steers.
void HolderTeam(Match& s) {
    const int team = TeamOf(s.mic.GetPlayer());
    if (team == -1) return;
    s.last_team = team;
    if (HumanTeam(s, team)) Controlled(s, team) = s.mic.GetPlayer();
}

static void LosesBall(Match& s, int holder, int t) {
    s.last_team = TeamOf(t);
    s.blocked = holder;
    s.mic.SetPlayer(t);
    s.cooldown = 20;
}

void Challenge(Match& s) {
    const int holder = s.mic.GetPlayer();
    const int team = TeamOf(holder), other = 1 - team;
    const int t = u_mice(s, holder);
    if (!(TeamOf(t) == other && t != s.blocked)) return;
    // Without A the ball goes: for certain to a person's team, to the computer's as sure as
    // the level makes it. With A on an even chance.
    const bool held_off = Held(s, KeyFor(team, GAME_A));
    if (!held_off ? HumanTeam(s, other) || StealsWithoutA(s) : r(s, 2) == 0) {
        LosesBall(s, holder, t);
    } else {
        s.blocked = nejblizsi(s, other, -1); // the challengers' player nearest the ball, not always t
        if (r(s, 3) == 0) PlaySound(s, SND_GROAN, 1000);
        s.cooldown = 20;
    }
}
