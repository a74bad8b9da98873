// The match as one value: its generator draws what glibc's random() draws, and a copy of it,
// or a snapshot put back, goes on exactly as the original given the same keys, whatever
// the moment it was taken (in play, at a restart's wait, in the computer's pause, after a
// won tackle). Part of unit_tests, run by ctest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "control/bot.h"
#include "core/match.h"
#include "match/step.h"
#include "replay/state_hash.h"
#include "tests/fixture.h"

namespace {

TEST(MatchRandomTest, DrawsWhatRandomDrawsAfterSrandom) {
    // Zero (which glibc takes as 1), small seeds, and seeds past 2^31 that start negative.
    for (const unsigned seed : {0u, 1u, 2u, 7u, 12345u, 2147483647u, 2147483648u, 4294967295u}) {
        SCOPED_TRACE(seed);
        srandom(seed);
        MatchRandom rng(seed);
        for (int i = 0; i < 2000; i++) ASSERT_EQ(rng.Next(), random()) << "draw " << i;
    }
}

// A headless match: each poll one tick, the keys the chasing bot would press for it.
struct Steps {
    std::vector<std::string> trace; // per step: where it stands, what happened, the state's hash
    std::vector<Match> at;          // the value before each step
};

Poll Keys(const Match& m) {
    Poll p;
    p.ticks = m.ticks + 1;
    const Moment moment = m.wanted == PollWanted::WAIT_POLL ? Moment::Restart
                          : m.wanted == PollWanted::ANY_KEY ? Moment::KeyWait
                                                            : Moment::Play;
    p.keys = static_cast<uint32_t>(BotKeys(BotKind::Chaser, moment, &m, static_cast<int>(m.keys)));
    return p;
}

std::string Said(const Match& m) {
    std::string s = std::to_string(static_cast<int>(m.resume)) + "/" + std::to_string(static_cast<int>(m.wanted));
    for (int i = 0; i < m.happened_count; i++)
        s += " " + std::to_string(static_cast<int>(m.happened[i].what)) + ":" + std::to_string(m.happened[i].a) +
             ":" + std::to_string(m.happened[i].b);
    return s + " #" + std::to_string(StateHash(m));
}

// Steps `m` on until the match ends or `steps` are taken, keeping each value if asked.
Steps Go(Match m, int steps, bool keep) {
    Steps run;
    for (int i = 0; i < steps && m.wanted != PollWanted::ENDED; i++) {
        if (keep) run.at.push_back(m);
        const Poll p = m.wanted == PollWanted::NONE ? Poll() : Keys(m);
        Step(m, p);
        run.trace.push_back(Said(m));
    }
    return run;
}

class MatchValue : public ::testing::Test {
protected:
    void SetUp() override { kept = SpreadLineUp(); }
    void TearDown() override { StartingLineUp() = kept; }
    LineUp kept;
};

TEST_F(MatchValue, ACopyOrASnapshotPutBackGoesOnAsTheOriginal) {
    MatchOptions options;
    options.minutes = 3;
    const int steps = 20000;
    const Steps whole = Go(NewMatch(options, 4), steps, true);
    ASSERT_GT(whole.trace.size(), 5000u);

    // Copies taken at scattered steps, and at the first step of each kind of wait.
    std::vector<size_t> taken;
    for (size_t k = 1; k < whole.at.size(); k += 997) taken.push_back(k);
    bool seen[4] = {};
    const Resume waits[4] = {Resume::TAKER_WAIT, Resume::PAUSE_WAIT, Resume::AFTER_TACKLE, Resume::FRAME_TOP};
    for (size_t k = 0; k < whole.at.size(); k++)
        for (int w = 0; w < 4; w++)
            if (!seen[w] && whole.at[k].resume == waits[w] && whole.at[k].wanted != PollWanted::NONE) {
                seen[w] = true;
                taken.push_back(k);
            }
    for (int w = 0; w < 4; w++) EXPECT_TRUE(seen[w]) << "the match never waited so: " << w;

    for (size_t k : taken) {
        SCOPED_TRACE("taken before step " + std::to_string(k));
        const Steps again = Go(whole.at[k], steps, false);
        ASSERT_EQ(again.trace.size(), whole.trace.size() - k);
        for (size_t i = 0; i < again.trace.size(); i++) ASSERT_EQ(again.trace[i], whole.trace[k + i]) << "step " << k + i;
    }

    // A snapshot put back into a match that went on meanwhile.
    Match m = whole.at[0];
    const Match snapshot = whole.at[3000];
    for (int i = 0; i < 6000; i++) Step(m, m.wanted == PollWanted::NONE ? Poll() : Keys(m));
    m = snapshot;
    const Steps after = Go(m, 500, false);
    for (size_t i = 0; i < after.trace.size(); i++) ASSERT_EQ(after.trace[i], whole.trace[3000 + i]) << "step " << i;
}

} // namespace
