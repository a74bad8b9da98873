// Counting the figures. Each frame is compared with the one before: the ball set free with
// its cooldown set afresh was kicked (a shot when a team is now shooting, else a pass); a
// holder whose team lost the ball and who now sits out lost a tackle or challenge; the
// frame that puts the ball out tells the goal, corner or throw-in from the restart it sets.
#include "figures/figures_platform.h"

#include "core/match_clock.h"
#include "core/players.h"
#include "core/match.h"

void FiguresPlatform::Seen(const Match& s) {
    holder = s.mic.GetPlayer();
    blocked = s.blocked;
    cooldown = s.cooldown;
}

void FiguresPlatform::RestartDone(const Match& s) {
    inner.RestartDone(s);
    pass_team = -1; // a restart's own kick (the computer's corner or throw-in) is no pass
    Seen(s);
}

void FiguresPlatform::Received(int team, int receiver) {
    if (pass_team != -1 && team == pass_team && (receiver == -1 || receiver != passer))
        figures.team[pass_team].passes_completed++;
    pass_team = -1;
}

void FiguresPlatform::FrameDone(const Match& s, bool out) {
    inner.FrameDone(s, out);
    figures.frames++;
    const int now = s.mic.GetPlayer();
    // A won tackle or challenge sidelines the holder it took the ball from.
    const bool won = holder != -1 && s.blocked == holder && blocked != holder && s.last_team != TeamOf(holder);
    if (won) figures.team[s.last_team].tackles_won++;
    // Without a kick the cooldown only runs down, at the end of a frame that stays in play.
    const int untouched = out ? cooldown : cooldown > 0 ? cooldown - 1 : 0;
    const bool kicked = now == -1 && (holder != -1 || s.cooldown != untouched);
    if (kicked) {
        // Picked up and kicked in the same frame: the pass under way reached that team.
        if (holder == -1) Received(s.last_team, -1);
        // The kicker's team: the holder's (a goal kick leaves the team before it as the last to
        // hold the ball), or the team that took the ball in this frame and kicked it on.
        const int team = holder != -1 && !won ? TeamOf(holder) : s.last_team;
        if (s.shooting_team != -1) {
            figures.team[s.shooting_team].shots++;
        } else {
            figures.team[team].passes++;
            pass_team = team;
            passer = won ? -1 : holder;
        }
    } else if (now != -1 && now != holder) {
        Received(TeamOf(now), now);
    }
    if (out) {
        pass_team = -1; // a pass that leaves the field reached nobody
        const int scored = s.goals_home + s.goals_away;
        const int before = figures.team[0].goals + figures.team[1].goals;
        if (scored > before) {
            const int team = s.goals_home > figures.team[0].goals ? 0 : 1;
            figures.team[team].goals++;
            // The goal's minute is the one its frame began in.
            const int minute = static_cast<int>((figures.frames - 1) * FRAME_MS / 60000) + 1;
            figures.goals.push_back({team, minute, figures.frames});
        } else if (s.restart == CORNER_HOME || s.restart == CORNER_AWAY) {
            figures.team[s.restart == CORNER_AWAY ? 1 : 0].corners++;
        } else if (s.restart == THROWIN_HOME || s.restart == THROWIN_AWAY) {
            figures.team[s.restart == THROWIN_AWAY ? 1 : 0].throw_ins++;
        }
    }
    figures.team[s.last_team == 1 ? 1 : 0].frames_on_ball++;
    Seen(s);
}
