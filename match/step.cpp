// The match as a machine that a step turns one poll on. The restart cycle puts everyone
// home and sets up the pending restart, which waits for its taker's pass key or pauses;
// the frame loop then runs one frame per tick until the ball leaves the field. A timed
// match ends at the first frame after its time has run out; Esc ends any match where
// the loops test it.
#include "match/step.h"

#include "control/computer.h"
#include "control/human.h"
#include "control/positioning.h"
#include "control/possession.h"
#include "core/sounds.h"
#include "match/out_of_play.h"
#include "match/picture.h"
#include "match/restarts.h"

namespace {

void SetTicks(Match& m, int v) {
    m.ticks = v;
    Tell(m, Happening::SET_TICKS, v);
}

// A person's pass key: passes or takes over the player by the ball.
void PersonPasses(Match& s, int team) {
    if (Held(s, KeyFor(team, GAME_S))) PassOrSwitchPlayer(s, team);
}

// A person's keys: player 1's for the home team, player 2's for the away team. True when
// his tackle won the ball and play waits for a key.
bool PersonSteps(Match& s, int team) {
    KeysAfresh(s, team);
    if (Controlled(s, team) != s.blocked) { // the sidelined player neither steers, shoots nor tackles
        Steering(s, team);
        if (Held(s, KeyFor(team, GAME_D)) && s.mic.GetPlayer() != -1 && ShootOrTackle(s, team)) {
            s.waiting_team = team;
            return true;
        }
    }
    PersonPasses(s, team);
    return false;
}

// The frame from the persons' turns on: `from` 0 at its start, 1 after player 1's won
// tackle, 2 after player 2's. False when a won tackle stops it for a key.
bool FrameFrom(Match& s, int from) {
    if (from == 0) s.frame_holder = s.mic.GetPlayer();
    if (from == 0 && PersonSteps(s, 0)) return false;
    if (from <= 1 && HumanTeam(s, 1) && PersonSteps(s, 1)) return false;
    BallAndHolder(s);
    HolderTeam(s);
    KeeperTakes(s, s.frame_holder);
    const int chaser = ChaserStep(s);
    const int holder = s.mic.GetPlayer();
    if (holder != -1 && HumanTeam(s, TeamOf(holder))) Challenge(s);
    PositioningLoop(s, chaser);
    // The computer plays the away ball but for player 2's own man.
    if (IsAway(s.mic.GetPlayer()) && !Steered(s, s.mic.GetPlayer())) AwayOnBall(s);
    return true;
}

// The frame's end: the clock, the out-of-play test, and the picture of a frame still in
// play (the ball's step with it), ticks counted meanwhile dropped: no catching up.
void FrameEnd(Match& m) {
    m.clock.FramePlayed();
    if (OutOfPlay(m)) { // that frame is never drawn
        Tell(m, Happening::FRAME_DONE, 1);
        m.resume = Resume::OUT_OF_PLAY;
        return;
    }
    TakePicture(m, m.controlled, m.controlled_away);
    SetTicks(m, 0);
    if (m.cooldown > 0)
        m.cooldown--;
    else
        m.blocked = -1;
    Tell(m, Happening::FRAME_DONE, 0);
    m.resume = Resume::FRAME_END;
}

void Ends(Match& m, Ending how) {
    if (how == Ending::FULL_TIME) PlaySound(m, SND_FULL_TIME, 1000); // the picture stays as the last frame left it
    m.ending = how;
    m.wanted = PollWanted::ENDED;
}

// Runs until a poll is wanted, an observer has been told something, or the match ends.
void Run(Match& m) {
    for (;;) {
        switch (m.resume) {
        case Resume::START:
            Tell(m, Happening::MATCH_BEGINS);
            m.resume = Resume::RESTART_CYCLE;
            return;
        case Resume::RESTART_CYCLE:
            if (Held(m, GAME_ESC)) return Ends(m, Ending::ESC);
            if (m.clock.Over()) return Ends(m, Ending::FULL_TIME); // time ran out in a frame that put the ball out
            m.shooting_team = -1;
            for (HPlayer& p : m.hraci) p.SetDef();
            m.mic.Clear();
            Tell(m, Happening::CLEAR_KEYBUF);
            m.cooldown = 0;
            m.resume = Resume::RESTART_SET_UP;
            break;
        case Resume::RESTART_SET_UP:
            if (SetUpRestart(m) == RestartWait::TAKER) {
                Tell(m, Happening::WAITING_FOR_TAKER);
                m.resume = Resume::TAKER_WAIT;
                return;
            }
            SetTicks(m, 0);
            m.resume = Resume::PAUSE_WAIT;
            break;
        case Resume::TAKER_WAIT:
            if (!Held(m, KeyFor(m.waiting_team, GAME_S))) {
                m.wanted = PollWanted::WAIT_POLL;
                return;
            }
            AfterTaker(m);
            m.resume = Resume::RESTARTED;
            return; // the restart is taken
        case Resume::PAUSE_WAIT:
            if (m.ticks < 50) { // 1.75 s
                m.wanted = PollWanted::WAIT_POLL;
                return;
            }
            AfterPause(m);
            m.resume = Resume::RESTARTED;
            return; // the restart is taken
        case Resume::RESTARTED:
            Tell(m, Happening::RESTART_DONE);
            SetTicks(m, 1); // the first frame runs at once
            m.resume = Resume::FRAME_TOP;
            return;
        case Resume::FRAME_END:
            m.resume = Resume::FRAME_TOP;
            break;
        case Resume::FRAME_TOP:
            if (Held(m, GAME_ESC)) { // the restart cycle tests it again and ends the match
                m.resume = Resume::RESTART_CYCLE;
                break;
            }
            if (m.ticks < 1) {
                m.wanted = PollWanted::PLAY_TICK;
                return;
            }
            if (m.clock.Over()) return Ends(m, Ending::FULL_TIME); // this frame is not played
            if (!FrameFrom(m, 0)) {
                m.resume = Resume::AFTER_TACKLE;
                m.wanted = PollWanted::ANY_KEY;
                return;
            }
            return FrameEnd(m);
        case Resume::AFTER_TACKLE:
            if (!FrameStepsAfterKey(m)) {
                m.wanted = PollWanted::ANY_KEY; // player 2's tackle in the same frame
                return;
            }
            return FrameEnd(m);
        case Resume::OUT_OF_PLAY:
            m.resume = Resume::RESTART_CYCLE;
            break;
        }
    }
}

} // namespace

bool FrameSteps(Match& s) { return FrameFrom(s, 0); }

bool FrameStepsAfterKey(Match& s) {
    const int team = s.waiting_team;
    WonTackleKey(s, team);
    PersonPasses(s, team);
    return FrameFrom(s, team + 1);
}

void Step(Match& m, const Poll& poll) {
    if (m.wanted == PollWanted::ENDED) return;
    m.happened_count = 0;
    if (m.wanted != PollWanted::NONE) {
        m.keys = poll.keys;
        m.ticks = poll.ticks;
    }
    m.wanted = PollWanted::NONE;
    Run(m);
}
