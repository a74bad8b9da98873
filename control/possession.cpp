// Who holds the ball: the human's tackle on D, the ball following its holder or being
// picked up, the holder's team, and the away challenge that holding A can resist.
// Called by the frame (match/play.cpp) and by D (control/human.cpp).
#include "control/possession.h"

#include "control/level.h"
#include "control/queries.h"
#include "core/chance.h"
#include "core/platform.h"
#include "core/players.h"
#include "core/sounds.h"

void Tackle(MatchState& s) {
    const int holder = mic.GetPlayer();
    if (!(IsAway(holder) && s.last_team == 1)) return;
    const int t = u_mice(holder); // the tackler need not be the human's player
    if (IsHome(t) && t != s.blocked) {
        if (r(2) == 0) {
            s.blocked = holder;
            s.last_team = 0;
            mic.SetPlayer(t);
            s.cooldown = 20;
            // Play stops on the won ball until the next key press.
            platform->ClearKeybuf();
            platform->WaitingForAnyKey();
            platform->ReadKey();
        } else {
            s.blocked = t;
            if (r(3) == 0) PlaySound(SND_GROAN, 1000);
            s.cooldown = 20;
        }
    }
    platform->ReleaseKey(GAME_D); // D acts again only on a fresh press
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

void HolderTeam(MatchState& s) {
    const int holder = mic.GetPlayer();
    if (IsHome(holder)) {
        s.last_team = 0;
        s.controlled = holder;
    } else if (IsAway(holder)) {
        s.last_team = 1;
    }
}

static void HomeLosesBall(MatchState& s, int holder, int t) {
    s.last_team = 1;
    s.blocked = holder;
    mic.SetPlayer(t);
    s.cooldown = 20;
}

void Challenge(MatchState& s) {
    const int holder = mic.GetPlayer();
    const int t = u_mice(holder);
    if (!(IsAway(t) && t != s.blocked)) return;
    // Without A the ball goes, as sure as the level makes it; with A on an even chance.
    if (!platform->Key(GAME_A) ? StealsWithoutA() : r(2) == 0) {
        HomeLosesBall(s, holder, t);
    } else {
        s.blocked = nejblizsi(1, -1); // the away player nearest the ball, not always t
        if (r(3) == 0) PlaySound(SND_GROAN, 1000);
        s.cooldown = 20;
    }
}
