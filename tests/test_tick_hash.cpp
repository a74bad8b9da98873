// The tick hash of an online match (net/tick_hash.h): two sides whose confirmed matches
// stand alike at a tick, with the same keys for it, hash alike; each thing that tells a side
// standing in a wait from one that played on, or one side's keys for the tick from the
// other's, changes it. Part of unit_tests, run by ctest.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/match.h"
#include "match/step.h"
#include "net/tick_hash.h"
#include "tests/fixture.h"

namespace {

// Steps `m` with no key held, a tick a poll, until it asks for the poll `wanted`.
void StepTo(Match& m, PollWanted wanted, uint32_t keys = 0) {
    for (int i = 0; i < 10000 && m.wanted != wanted; i++) {
        Poll p;
        p.ticks = m.ticks + 1;
        p.keys = m.wanted == PollWanted::NONE ? 0 : keys;
        Step(m, p);
    }
    ASSERT_EQ(m.wanted, wanted);
}

struct Side {
    Match m;
    long frames = 0;
    uint32_t merged = 0;
    uint32_t Hash() const { return TickHash(m, frames, merged); }
};

TEST(TickHash, TellsAWaitFromPlayAndOneSidesKeysFromTheOthers) {
    Side standing;
    standing.m = NewMatch(MatchOptions(), 3);
    StepTo(standing.m, PollWanted::WAIT_POLL); // the home kick-off waits for its taker
    ASSERT_EQ(standing.m.resume, Resume::TAKER_WAIT);
    standing.merged = 1u << GAME_RIGHT;
    EXPECT_EQ(Side(standing).Hash(), standing.Hash()) << "two sides that stand alike hash alike";

    const struct {
        const char* name;
        std::function<void(Side&)> change;
    } table[] = {
        {"the kick-off taken, the match at its next frame's poll", [](Side& s) {
             StepTo(s.m, PollWanted::PLAY_TICK, 1u << GAME_S);
         }},
        {"a frame more made", [](Side& s) { s.frames++; }},
        {"another poll asked for", [](Side& s) { s.m.wanted = PollWanted::PLAY_TICK; }},
        {"the step going on elsewhere", [](Side& s) { s.m.resume = Resume::FRAME_TOP; }},
        {"the other team's wait", [](Side& s) { s.m.waiting_team = 1 - s.m.waiting_team; }},
        {"the guest's S in the tick's keys", [](Side& s) { s.merged |= 1u << GAME_P2_S; }},
        {"a player a pixel away", [](Side& s) { s.m.hraci[5].SetY(s.m.hraci[5].GetY() + 1); }},
    };
    for (const auto& row : table) {
        Side other = standing;
        row.change(other);
        EXPECT_NE(other.Hash(), standing.Hash()) << row.name;
    }
}

} // namespace
