// The present match of an online match that rolls back (net/present_match.h), put back to
// the confirmed match: what it tells the window of the wait it stands in, or that it stands
// in none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/players.h"
#include "match/step.h"
#include "net/lockstep_platform.h"
#include "net/present_match.h"
#include "net/tick_keys.h"
#include "tests/fixture.h"

namespace {

class PresentWaits : public ::testing::Test {
protected:
    void SetUp() override { kept = SpreadLineUp(); }
    void TearDown() override { StartingLineUp() = kept; }
    LineUp kept;
};

// What the present match says of its waits as it is put back.
class WaitsHeard : public FakePlatform {
public:
    void Picture(const FramePicture&) override {}
    void WaitingForTaker(const Match&) override { said.push_back("taker"); }
    void WaitingForAnyKey() override { said.push_back("any key"); }
    void WaitsForNobody() override { said.push_back("nobody"); }
    std::vector<std::string> said;
};

// A wrong guess can run the present match into a restart's wait that the real keys never
// make: put back where play goes on, it says that nobody is waited for, so that the
// restart's prompt goes; put back into the kick-off's wait, it says that wait again.
TEST_F(PresentWaits, PutBackPastAWaitThePromptOfThatWaitGoes) {
    MatchOptions options;
    options.players = 2;
    Match kick_off = NewMatch(options, 5);
    for (int n = 0; n < 1000 && kick_off.resume != Resume::TAKER_WAIT; n++) {
        Poll poll;
        poll.ticks = 1;
        Step(kick_off, poll);
    }
    ASSERT_EQ(kick_off.resume, Resume::TAKER_WAIT) << "a person's kick-off waits for his S";
    PresentMatch play_on(nullptr);
    play_on.From(kick_off, TickKeys());
    uint32_t t = 1;
    for (; t < 10; t++) play_on.Tick(t, MergedKeys(1u << GAME_S, 0));
    for (; t < 40; t++) play_on.Tick(t, MergedKeys(1u << GAME_RIGHT, 0));
    ASSERT_EQ(play_on.Value().resume, Resume::FRAME_TOP) << "in play";

    struct Case {
        const Match& put_back;
        const char* said;
    };
    for (const Case c : {Case{kick_off, "taker"}, Case{play_on.Value(), "nobody"}}) {
        WaitsHeard shown;
        PresentMatch present(&shown);
        present.From(c.put_back, play_on.Keys());
        present.Draw();
        EXPECT_EQ(shown.said, std::vector<std::string>{c.said});
        present.Draw(); // told once a putting back
        EXPECT_EQ(shown.said.size(), 1u);
    }
}

} // namespace
