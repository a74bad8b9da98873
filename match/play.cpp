// Play: the match's steps driven by the platform. Each step's poll is the platform's own
// (a frame's idle, a wait's idle, the next key), its keys and clock as the platform has
// them latched then; what a step did goes to the platform in the order it happened.
#include "match/play.h"

#include "core/platform.h"
#include "match/step.h"

static Poll Latched() {
    Poll p;
    p.keys = KeysHeld(*platform);
    p.ticks = platform->Ticks();
    return p;
}

Poll PollPlatform(PollWanted wanted) {
    if (wanted == PollWanted::ANY_KEY)
        platform->ReadKey();
    else
        platform->Idle(wanted == PollWanted::WAIT_POLL);
    return Latched();
}

void TellPlatform(const Match& m) {
    for (int i = 0; i < m.happened_count; i++) {
        const Happened& h = m.happened[i];
        switch (h.what) {
        case Happening::SOUND: platform->PlaySample(h.a, h.b); break;
        case Happening::RELEASE_KEY: platform->ReleaseKey(static_cast<GameKey>(h.a)); break;
        case Happening::CLEAR_KEYBUF: platform->ClearKeybuf(); break;
        case Happening::SET_TICKS: platform->SetTicks(h.a); break;
        case Happening::PICTURE: platform->Picture(m.picture); break;
        case Happening::MATCH_BEGINS: platform->MatchBegins(m, m.clock); break;
        case Happening::RESTART_DONE: platform->RestartDone(m); break;
        case Happening::FRAME_DONE: platform->FrameDone(m, h.a != 0); break;
        case Happening::WAITING_FOR_TAKER: platform->WaitingForTaker(m); break;
        case Happening::WAITING_FOR_ANY_KEY: platform->WaitingForAnyKey(); break;
        }
    }
}

MatchEnd Play(const MatchOptions& options, uint32_t seed) {
    Match m = NewMatch(options, seed);
    return PlayMatch(m);
}

MatchEnd PlayMatch(Match& m, BetweenPolls* between) {
    Poll poll = Latched(); // the keys as the match begins, before its first poll
    m.keys = poll.keys;
    m.ticks = poll.ticks;
    for (;;) {
        Step(m, poll);
        TellPlatform(m);
        if (m.wanted == PollWanted::ENDED) break;
        if (m.wanted == PollWanted::NONE) continue;
        do {
            if (between) between->Before(m);
            poll = PollPlatform(m.wanted);
        } while (between && between->After(m));
    }
    MatchEnd end;
    end.full_time = m.ending == Ending::FULL_TIME;
    end.goals_home = m.goals_home;
    end.goals_away = m.goals_away;
    return end;
}
