// Play: the match's steps driven by the platform. Each step's poll is the platform's own
// (a frame's idle, a wait's idle, the next key), its keys and clock as the platform has
// them latched then; what a step did goes to the platform in the order it happened. A
// platform that cannot go on says so (Stopped) and the match ends there.
#include "match/play.h"

#include "match/step.h"

static Poll Latched(Platform& p) {
    Poll poll;
    poll.keys = KeysHeld(p);
    poll.ticks = p.Ticks();
    return poll;
}

bool PollPlatform(Platform& p, PollWanted wanted, Poll& poll) {
    if (wanted == PollWanted::ANY_KEY)
        p.ReadKey();
    else
        p.Idle(wanted == PollWanted::WAIT_POLL);
    if (p.Stopped() != Stop::NONE) return false;
    poll = Latched(p);
    return true;
}

static void Tell(Platform& p, const Match& m, const Happened& h) {
    switch (h.what) {
    case Happening::SOUND: p.PlaySample(h.a, h.b); break;
    case Happening::RELEASE_KEY: p.ReleaseKey(static_cast<GameKey>(h.a)); break;
    case Happening::CLEAR_KEYBUF: p.ClearKeybuf(); break;
    case Happening::SET_TICKS: p.SetTicks(h.a); break;
    case Happening::PICTURE:
        p.Picture(m.picture); // drawn at the end of the chain, then shown through all of it
        p.Shown();
        break;
    case Happening::MATCH_BEGINS: p.MatchBegins(m, m.clock); break;
    case Happening::RESTART_DONE: p.RestartDone(m); break;
    case Happening::FRAME_DONE: p.FrameDone(m, h.a != 0); break;
    case Happening::WAITING_FOR_TAKER: p.WaitingForTaker(m); break;
    case Happening::WAITING_FOR_ANY_KEY: p.WaitingForAnyKey(); break;
    }
}

bool TellPlatform(Platform& p, const Match& m) {
    for (int i = 0; i < m.happened_count; i++) {
        Tell(p, m, m.happened[i]);
        if (p.Stopped() != Stop::NONE) return false;
    }
    return true;
}

MatchEnd Play(Platform& p, const MatchOptions& options, uint32_t seed) {
    Match m = NewMatch(options, seed);
    return PlayMatch(p, m);
}

// Steps until the match ends by its rules or the platform stops it.
static void Run(Platform& p, Match& m, BetweenPolls* between) {
    Poll poll = Latched(p); // the keys as the match begins, before its first poll
    m.keys = poll.keys;
    m.ticks = poll.ticks;
    for (;;) {
        Step(m, poll);
        if (!TellPlatform(p, m) || m.wanted == PollWanted::ENDED) return;
        if (m.wanted == PollWanted::NONE) continue;
        do {
            if (between) between->Before(m);
            if (!PollPlatform(p, m.wanted, poll)) return;
        } while (between && between->After(m));
    }
}

MatchEnd PlayMatch(Platform& p, Match& m, BetweenPolls* between) {
    Run(p, m, between);
    MatchEnd end;
    end.stopped = p.Stopped();
    end.full_time = end.stopped == Stop::NONE && m.ending == Ending::FULL_TIME;
    end.goals_home = m.goals_home;
    end.goals_away = m.goals_away;
    return end;
}
