// The instant replay: a match with R pressed twice (once in play, once while a restart
// waits) plays exactly as the same match without; each replayed picture is the very picture
// drawn at the time; the plan's lengths and speeds; R and Esc end it early, and that Esc
// never reaches the match.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/screen/instant_replay.h"
#include "app/keys/key_latch.h"
#include "app/screen/picture_ring.h"
#include "app/system/timer.h"
#include "core/players.h"
#include "match/play.h"
#include "tests/fixture.h"
#include "tests/world_calls.h"
#include "view/renderer.h"

namespace {

// The 16-bit picture's pixels, row by row, four at a time.
std::uint64_t Hash(BITMAP* b) {
    std::uint64_t h = 1469598103934665603ULL;
    for (int y = 0; y < b->h; y++) {
        const auto* row = reinterpret_cast<const std::uint64_t*>(b->line[y]);
        for (int x = 0; x < b->w / 4; x++) h = (h ^ row[x]) * 1099511628211ULL;
    }
    return h;
}

// What the replay showed, and how many ticks it let pass.
std::vector<std::uint64_t> replayed;
int replay_ticks = 0;
BITMAP* replay_out = nullptr;
int esc_at_poll = -1, r_at_poll = -1, replay_polls = 0;

void ShowReplayed() { replayed.push_back(Hash(replay_out)); }
void NoSound(int, int) {}
// The timer, as seen by the replay's wait: one tick per poll; an Esc or R at a chosen poll.
void ReplayPoll() {
    ticks.fetch_add(1);
    replay_ticks++;
    if (++replay_polls == esc_at_poll) { // Esc goes down: held, and in the keyboard's press log
        key[KEY_ESC] = 1;
        KeyPresses().Note(KEY_ESC);
    }
    if (replay_polls == r_at_poll) PressInstantReplay();
    WakeWaits();
}
InstantReplayScreen ReplayTo() { return {replay_out, ShowReplayed, NoSound, ReplayPoll}; }

// The game's platform as the match sees it, keys from a fixed pseudo-random pattern of the
// polls, the game's own ticks; it keeps what was drawn in the game's ring, as the Allegro
// platform does, and at the chosen polls presses R and serves the replay.
class ScriptedMatch : public Platform {
public:
    std::set<long> r_at; // polls after which R is pressed
    std::vector<std::string> trace;
    std::vector<std::uint64_t> drawn; // the hash of every picture drawn
    int replays = 0;

    int Ticks() override { return ticks.load(); }
    void SetTicks(int v) override { ticks.store(v); }
    bool Key(GameKey k) override {
        if (k == GAME_ESC) return polls > 800;
        return (keys >> k) & 1;
    }
    void ReleaseKey(GameKey) override {}
    void ClearKeybuf() override {}
    void ReadKey() override {}
    void Idle(bool waiting) override {
        polls++;
        // Where to press R in the match with replays: in play at the longest stretch, and
        // while a restart waits after a stretch of some length.
        if (r_at.empty() && polls > 100) {
            const size_t n = ShownFrames().Plan().size();
            if (!waiting && n > longest_in_play.second) longest_in_play = {polls, n};
            if (waiting && n > 40 && waiting_after == 0) waiting_after = polls;
        }
        if (polls % 7 == 0) { // xorshift: a new set of held keys every 7 polls
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            keys = seed & ((1 << GAME_ESC) - 1);
        }
        ticks.fetch_add(1);
        if (r_at.count(polls)) {
            PressInstantReplay();
            replayed.clear();
            replay_ticks = 0;
            PlayInstantReplay(ReplayTo());
            replays++;
            EXPECT_FALSE(replayed.empty());
            EXPECT_EQ(replayed.back(), drawn.back()) << "after the replay the match's last picture is back";
            Check(ShownFrames().Plan());
        }
    }
    void PlaySample(int obj, int volume) override {
        ShownFrames().Heard(obj, volume);
        trace.push_back("sound " + std::to_string(obj) + " " + std::to_string(volume));
    }
    void Picture(const FramePicture& picture) override { Draw(picture, Screen()); }
    BITMAP* Screen() override { return Fake().screen_bmp; }
    void Shown() override {
        ShownFrames().Shown(LastPicture());
        drawn.push_back(Hash(Fake().screen_bmp));
    }
    void RestartDone(const Match& s) override { trace.push_back("restart " + State(s)); }
    void FrameDone(const Match& s, bool out) override {
        if (out) ShownFrames().BallOut();
        trace.push_back((out ? "out " : "frame ") + State(s));
    }

private:
    static std::string State(const Match& s) {
        std::ostringstream o;
        o.precision(17);
        o << s.restart << ' ' << s.goals_home << ' ' << s.goals_away << ' ' << s.controlled << ' ' << s.blocked
          << ' ' << s.last_team << ' ' << s.cooldown << ' ' << s.shooting_team << ' ' << s.out_pos << ' '
          << s.out_line << " ball " << mic.RealX() << ' ' << mic.RealY() << ' ' << mic.VX() << ' ' << mic.VY()
          << ' ' << mic.Frame() << ' ' << mic.GetPlayer();
        for (const HPlayer& p : hraci) o << ' ' << p.GetX() << ',' << p.GetY() << ',' << p.GetGO();
        return o.str();
    }
    // The replay showed the pictures drawn at the time: the newest stretch's last ones
    // (or those before a waiting restart's set-up picture), then their last 86 again, each
    // kept on the screen for its ticks.
    void Check(const std::vector<InstantReplayStep>& plan) {
        ASSERT_EQ(replayed.size(), plan.size() + 1) << "each step, then the match's picture again";
        size_t normal = 0;
        while (normal < plan.size() && plan[normal].ticks == 1) normal++;
        const size_t slow = plan.size() - normal;
        EXPECT_EQ(slow, std::min<size_t>(normal, kSlowFrames));
        EXPECT_LE(normal, static_cast<size_t>(kInstantReplayFrames));
        // The newest replayed frame is the newest drawn, or the one before a set-up picture.
        const size_t end = plan.back().frame == ShownFrames().Newest() ? drawn.size() : drawn.size() - 1;
        for (size_t i = 0; i < normal; i++)
            ASSERT_EQ(replayed[i], drawn[end - normal + i]) << "replayed picture " << i << " of " << normal;
        for (size_t i = 0; i < slow; i++)
            ASSERT_EQ(replayed[normal + i], drawn[end - slow + i]) << "slow picture " << i;
        EXPECT_EQ(replay_ticks, static_cast<int>(normal + kSlowTicks * slow));
        last_normal = normal;
    }

public:
    size_t last_normal = 0;
    std::pair<long, size_t> longest_in_play{0, 0}; // poll, replay steps
    long waiting_after = 0;

private:
    long polls = 0;
    unsigned seed = 12345;
    int keys = 0;
};

struct Played {
    std::vector<std::string> trace;
    std::vector<std::uint64_t> drawn;
    long next_draw;
};

Played PlayMatch(ScriptedMatch& m) {
    ResetWorld();
    hraci[0].SetDefXY(20, 320);
    for (int i = 1; i <= 10; i++) hraci[i].SetDefXY(150 + 45 * i, 60 + (i * 137) % 520);
    hraci[11].SetDefXY(1260, 320);
    for (int i = 12; i <= 21; i++) hraci[i].SetDefXY(1130 - 45 * (i - 11), 60 + (i * 89) % 520);
    ShownFrames() = PictureRing();
    Seed(7);
    ticks.store(0);
    tested_platform = &m;
    PlayWorld();
    tested_platform = &Fake();
    return {m.trace, m.drawn, NextDraw()};
}

TEST(InstantReplay, ChangesNothingInTheMatch) {
    replay_out = create_bitmap(640, 480);
    ScriptedMatch plain;
    const Played without = PlayMatch(plain);

    // R in play, after the longest stretch, and R while a restart waits: found in the match
    // without.
    ASSERT_GT(plain.waiting_after, 0);
    ASSERT_GT(plain.longest_in_play.second, static_cast<size_t>(kInstantReplayFrames)) << "a stretch over 10 s";
    ScriptedMatch with;
    with.r_at = {plain.longest_in_play.first, plain.waiting_after};
    replay_ticks = 0;
    const Played replayed_match = PlayMatch(with);
    EXPECT_EQ(with.replays, 2);
    ASSERT_EQ(replayed_match.trace.size(), without.trace.size());
    for (size_t i = 0; i < without.trace.size(); i++)
        ASSERT_EQ(replayed_match.trace[i], without.trace[i]) << "trace line " << i;
    EXPECT_EQ(replayed_match.drawn, without.drawn);
    EXPECT_EQ(replayed_match.next_draw, without.next_draw) << "the replay drew no random number";
    destroy_bitmap(replay_out);
}

// Pictures told apart by the ball's x: the n-th picture drawn has ball_x n.
FramePicture Numbered(int n) {
    FramePicture p;
    p.ball_x = n;
    return p;
}

TEST(InstantReplay, Plan) {
    struct Case {
        const char* why;
        std::vector<int> stretches; // pictures drawn in each stretch of play, in order
        int first, normal, slow;    // ball_x of the first frame shown; frames at each speed
    };
    const Case cases[] = {
        {"nothing drawn yet", {}, 0, 0, 0},
        {"the first kick-off's set-up picture alone", {1}, 0, 1, 1},
        {"a stretch shorter than 3 seconds: all of it, twice", {50}, 0, 50, 50},
        {"shorter than 10 seconds", {200}, 0, 200, kSlowFrames},
        {"exactly 10 seconds", {kInstantReplayFrames}, 0, kInstantReplayFrames, kSlowFrames},
        {"longer: its last 10 seconds", {1000}, 1000 - kInstantReplayFrames, kInstantReplayFrames, kSlowFrames},
        {"since the last restart only", {500, 40}, 500, 40, 40},
        {"a restart waits: the play that led to it", {500, 100, 1}, 500, 100, 86},
        {"a restart waits after a long stretch", {20, 900, 1}, 920 - kInstantReplayFrames, kInstantReplayFrames, kSlowFrames},
    };
    for (const Case& c : cases) {
        PictureRing ring;
        int n = 0;
        for (size_t k = 0; k < c.stretches.size(); k++) {
            if (k > 0) ring.BallOut();
            for (int i = 0; i < c.stretches[k]; i++) ring.Shown(Numbered(n++));
        }
        const std::vector<InstantReplayStep> plan = ring.Plan();
        ASSERT_EQ(plan.size(), static_cast<size_t>(c.normal + c.slow)) << c.why;
        if (plan.empty()) continue;
        for (int i = 0; i < c.normal; i++) {
            EXPECT_EQ(plan[i].frame->picture.ball_x, c.first + i) << c.why << ", frame " << i;
            EXPECT_EQ(plan[i].ticks, 1) << c.why;
        }
        const int last = c.first + c.normal - 1;
        for (int i = 0; i < c.slow; i++) {
            EXPECT_EQ(plan[c.normal + i].frame->picture.ball_x, last - c.slow + 1 + i) << c.why << ", slow " << i;
            EXPECT_EQ(plan[c.normal + i].ticks, kSlowTicks) << c.why;
        }
    }
}

// The sounds go with the picture after them, those of the undrawn frame in which the ball
// went out (a goal's cheer) with the last picture before it.
TEST(InstantReplay, Sounds) {
    PictureRing ring;
    ring.Heard(8, 1000);
    ring.Shown(Numbered(0));
    ring.Shown(Numbered(1));
    ring.Heard(7, 256);
    ring.Shown(Numbered(2));
    ring.Heard(0, 1000);
    ring.BallOut();
    ring.Shown(Numbered(3)); // the kick-off's set-up picture
    const std::vector<InstantReplayStep> plan = ring.Plan();
    ASSERT_EQ(plan.size(), 6u);
    const auto sounds = [&](int i) {
        std::vector<int> v;
        for (int k = 0; k < plan[i].frame->sound_count; k++) v.push_back(plan[i].frame->sounds[k][0]);
        return v;
    };
    EXPECT_EQ(sounds(0), std::vector<int>{8});
    EXPECT_EQ(sounds(1), std::vector<int>{});
    EXPECT_EQ(sounds(2), (std::vector<int>{7, 0}));
    EXPECT_EQ(ring.Newest()->sound_count, 0);
}

// R again or a fresh Esc ends the replay at once; the Esc is let go, so the match does not
// end; the ticks counted meanwhile are dropped.
TEST(InstantReplay, EndsEarly) {
    replay_out = create_bitmap(640, 480);
    ShownFrames() = PictureRing();
    for (int i = 0; i < 400; i++) ShownFrames().Shown(Numbered(i));
    for (int by_esc = 0; by_esc < 2; by_esc++) {
        replay_polls = 0;
        replayed.clear();
        esc_at_poll = by_esc ? 10 : -1;
        r_at_poll = by_esc ? -1 : 10;
        key[KEY_ESC] = 0;
        ticks.store(3);
        PressInstantReplay();
        PlayInstantReplay(ReplayTo());
        EXPECT_EQ(replay_polls, 10) << "by Esc " << by_esc;
        EXPECT_EQ(replayed.size(), 11u) << "10 frames, then the match's own picture";
        EXPECT_EQ(key[KEY_ESC], 0) << "the match never sees that Esc";
        EXPECT_EQ(ticks.load(), 3);
        replay_polls = 0;
        PlayInstantReplay(ReplayTo());
        EXPECT_EQ(replay_polls, 0) << "the R that ended it starts no other";
    }
    esc_at_poll = r_at_poll = -1;
    destroy_bitmap(replay_out);
}

} // namespace
