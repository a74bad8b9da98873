// Play: the match. The restart cycle puts everyone home and performs the pending restart;
// the frame loop then runs one frame per timer tick until the ball leaves the field. A timed
// match ends at the first frame after its time has run out. Called by the game's main and by football-sim, once.
#include "match/play.h"

#include "control/computer.h"
#include "control/human.h"
#include "control/level.h"
#include "control/positioning.h"
#include "control/possession.h"
#include "core/draw.h"
#include "core/match_clock.h"
#include "core/platform.h"
#include "core/players.h"
#include "core/sounds.h"
#include "match/out_of_play.h"
#include "match/restarts.h"

// A person's keys: player 1's for the home team, player 2's for the away team.
static void PersonSteps(MatchState& s, int team) {
    KeysAfresh(s, team);
    if (Controlled(s, team) != s.blocked) { // the sidelined player neither steers, shoots nor tackles
        Steering(s, team);
        if (platform->Key(KeyFor(team, GAME_D)) && mic.GetPlayer() != -1) ShootOrTackle(s, team);
    }
    if (platform->Key(KeyFor(team, GAME_S))) PassOrSwitchPlayer(s, team);
}

// The frame, in order. The ball itself moves only when the frame is drawn, so every
// step here sees a free ball where the last drawing left it.
void FrameSteps(MatchState& s) {
    const int holder_before = mic.GetPlayer();
    PersonSteps(s, 0);
    if (HumanTeam(s, 1)) PersonSteps(s, 1);
    BallAndHolder(s);
    HolderTeam(s);
    KeeperTakes(s, holder_before);
    const int chaser = ChaserStep(s);
    const int holder = mic.GetPlayer();
    if (holder != -1 && HumanTeam(s, TeamOf(holder))) Challenge(s);
    PositioningLoop(s, chaser);
    // The computer plays the away ball but for player 2's own man.
    if (IsAway(mic.GetPlayer()) && !Steered(s, mic.GetPlayer())) AwayOnBall(s);
}

static MatchEnd Ended(const MatchState& s, bool full_time) {
    MatchEnd end;
    end.full_time = full_time;
    end.goals_home = s.goals_home;
    end.goals_away = s.goals_away;
    return end;
}

// The final whistle; the picture stays as the last frame left it.
static MatchEnd FullTime(const MatchState& s) {
    PlaySound(SND_FULL_TIME, 1000);
    return Ended(s, true);
}

MatchEnd Play(const MatchOptions& options) {
    UseLevel(options.level);
    MatchState s; // kick-off by the home team, 0-0, the human on player 0
    if (options.players == 2) { // player 2 has the away team, starting on its goalkeeper
        s.players = 2;
        s.controlled_away = 11;
    }
    MatchClock clock = MatchClock::ForMinutes(options.minutes);
    platform->MatchBegins(s, clock);
    for (;;) {
        if (platform->Key(GAME_ESC)) return Ended(s, false);
        if (clock.Over()) return FullTime(s); // time ran out in a frame that put the ball out
        s.shooting_team = -1;
        for (int i = 0; i < 22; i++) hraci[i].SetDef();
        mic.Clear();
        platform->ClearKeybuf();
        s.cooldown = 0;
        PerformRestart(s);
        platform->RestartDone(s);
        platform->SetTicks(1); // the first frame runs at once

        for (;;) {
            if (platform->Key(GAME_ESC)) break; // the restart cycle tests it again and returns
            if (platform->Ticks() < 1) {
                platform->Idle(false);
                continue;
            }
            if (clock.Over()) return FullTime(s); // this frame is not played
            FrameSteps(s);
            clock.FramePlayed();
            if (OutOfPlay(s)) { // that frame is never drawn
                platform->FrameDone(s, true);
                break;
            }
            Draw(s.goals_away, s.goals_home, s.controlled, s.controlled_away);
            platform->SetTicks(0); // ticks counted meanwhile are dropped: no catching up
            if (s.cooldown > 0)
                s.cooldown--;
            else
                s.blocked = -1;
            platform->FrameDone(s, false);
        }
    }
}
