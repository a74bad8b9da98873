// Rollback (net/rollback_platform.h): the present match, run ahead on guesses of the other
// side's keys and run again from the confirmed match when a guess was wrong, showed each
// frame as the confirmed match has it, whenever no wrong guess is left behind it; and a won
// tackle's wait holds it as the confirmed match's ReadKey does. The guest's keys come in
// `lag` ticks behind ours, which go out two ticks ahead (the input delay): from a lag of
// two on, the present match runs on guesses.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "core/players.h"
#include "match/play.h"
#include "match/step.h"
#include "net/rollback_platform.h"
#include "replay/state_hash.h"
#include "tests/fixture.h"

namespace {

// A side's keys, tick by tick: stretches of 1 to 40 ticks, each a run right (mostly) or
// left, up or down, with S, D and A held now and then.
std::vector<uint8_t> Varied(uint32_t seed, size_t length) {
    std::mt19937 rng(seed);
    const auto chance = [&](unsigned percent) { return rng() % 100 < percent; };
    std::vector<uint8_t> keys;
    while (keys.size() < length) {
        const size_t count = 1 + rng() % 40;
        const unsigned h = rng() % 100, v = rng() % 100;
        uint8_t k = h < 45 ? 1u << GAME_RIGHT : h < 60 ? 1u << GAME_LEFT : 0;
        k |= v < 25 ? 1u << GAME_UP : v < 50 ? 1u << GAME_DOWN : 0;
        if (chance(20)) k |= 1u << GAME_S;
        if (chance(30)) k |= 1u << GAME_D;
        if (chance(40)) k |= 1u << GAME_A;
        keys.insert(keys.end(), count, k);
    }
    keys.resize(length);
    return keys;
}

// Our keyboard: each tick of the clock brings the keys of our script's next tick.
class OurKeys : public FakePlatform {
public:
    explicit OurKeys(size_t length) : script(Varied(13, length)) {}
    void Idle(bool) override {
        ticks++;
        keys.clear();
        for (int k = GAME_LEFT; k <= GAME_D; k++)
            if (script[taken] & (1u << k)) keys.insert(k);
        taken++;
    }
    void Picture(const FramePicture&) override {}
    bool Over() const { return taken >= script.size(); }
    size_t Taken() const { return taken; } // ticks of our clock

private:
    std::vector<uint8_t> script;
    size_t taken = 0;
};

// The other side of a match over a fake wire: it hears our keys (the newest tick it holds,
// and whether something came since it last spoke) and answers with its own.
class FakePeer : public Transport {
public:
    bool WaitForPeer(int) override { return true; }
    void Drop() override {}
    void Send(const std::vector<uint8_t>& bytes, bool) override {
        Packet p;
        if (!DecodePacket(bytes.data(), bytes.size(), p) || p.type != PKT_KEYS) return;
        if (!p.keys.empty()) heard = std::max<uint32_t>(heard, p.first + static_cast<uint32_t>(p.keys.size()) - 1);
        fresh = true;
        if (p.end != 0) OursEnded();
    }
    bool PeerClosed() const override { return false; }
    int RoundTripMs() const override { return 0; }

protected:
    virtual void OursEnded() {}
    // Its keys up to tick n, the last that a packet carries, holding ours up to `ack`.
    static std::vector<uint8_t> KeysUpTo(const std::vector<uint8_t>& keys, uint32_t n, uint32_t ack) {
        Packet p;
        p.type = PKT_KEYS;
        p.first = n > kMaxKeysPerPacket ? n - kMaxKeysPerPacket + 1 : 1;
        p.keys.assign(keys.begin() + (p.first - 1), keys.begin() + n);
        p.ack = ack;
        return EncodePacket(p);
    }
    uint32_t heard = 0;
    bool fresh = false;
};

// The guest: his keys of each tick, sent when ours come, for his ticks `lag` behind ours;
// all of them once ours have ended.
class LaggingGuest : public FakePeer {
public:
    explicit LaggingGuest(uint32_t lag) : lag(lag), keys(Varied(6, 4000)) {}
    bool Receive(std::vector<uint8_t>& bytes, int) override {
        const uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(keys.size()), heard > lag ? heard - lag : 0);
        if (!fresh || n == 0) return false;
        fresh = false;
        bytes = KeysUpTo(keys, n, heard);
        return true;
    }

private:
    void OursEnded() override { lag = 0; }
    uint32_t lag;
    std::vector<uint8_t> keys;
};

const int kMinutes = 3; // a timed match: its clock numbers the frames

// Each frame's state hash, as last told (the present match tells a frame again when it
// runs it again).
class FrameHashes : public FakePlatform {
public:
    void Picture(const FramePicture&) override {}
    void FrameDone(const Match& s, bool) override {
        last[MatchClock::ForMinutes(kMinutes).frames_left - s.clock.frames_left] = StateHash(s);
        told++;
    }
    std::map<long, uint32_t> last;
    long told = 0;
};

// The confirmed match's frames, each checked against the present match's as it showed it
// last, when the present match runs on no wrong guess up to that frame's tick (and the
// tick is past `from`).
class ConfirmedFrames : public ForwardingPlatform {
public:
    // (The cast: a RollbackPlatform is a ForwardingPlatform, which would be copied.)
    ConfirmedFrames(RollbackPlatform& host, const FrameHashes& shown)
        : ForwardingPlatform(static_cast<Platform&>(host)), host(host), shown(shown) {}
    void FrameDone(const Match& s, bool out) override {
        frames.FrameDone(s, out);
        if (host.WrongSince() == 0 && host.Step() > from) {
            const long n = frames.last.rbegin()->first;
            checked++;
            differ += !shown.last.count(n) || shown.last.at(n) != frames.last.at(n);
        }
        inner.FrameDone(s, out);
    }
    RollbackPlatform& host;
    const FrameHashes& shown;
    FrameHashes frames;
    long checked = 0, differ = 0;
    uint32_t from = 0; // the frames of the ticks after this one alone are checked
};

struct LagCase {
    uint32_t lag;
    bool rolls_back;
};

class Rollback : public ::testing::Test {
protected:
    void SetUp() override { kept = SpreadLineUp(); }
    void TearDown() override { StartingLineUp() = kept; }
    LineUp kept;
};

TEST_F(Rollback, ThePresentMatchShowsTheConfirmedFramesButThoseAfterAWrongGuessNotYetRunAgain) {
    for (const LagCase c : {LagCase{0, false}, LagCase{1, false}, LagCase{2, true}, LagCase{5, true}, LagCase{9, true}}) {
        SCOPED_TRACE("lag " + std::to_string(c.lag));
        LaggingGuest guest(c.lag);
        Lockstep link(guest, 2);
        OurKeys ours(3000);
        FrameHashes shown;
        RollbackPlatform host(ours, link, 0, [&] { return ours.Over(); }, &shown);
        ConfirmedFrames top(host, shown);
        MatchOptions options;
        options.players = 2;
        options.minutes = kMinutes;
        Match m = NewMatch(options, 7);
        PlayMatch(top, m);
        EXPECT_EQ(host.End(), OnlineEnd::KeysEnded);
        EXPECT_EQ(host.Step(), 3000u); // as many as our keys

        const std::map<long, uint32_t>& sure = top.frames.last;
        ASSERT_GT(sure.size(), 1000u);
        EXPECT_EQ(host.Rollbacks() > 0, c.rolls_back);
        EXPECT_LE(host.Deepest(), static_cast<uint32_t>(kMaxAhead));
        if (c.rolls_back) {
            EXPECT_GE(host.Deepest(), c.lag - 1);
        }
        if (!c.rolls_back) {
            EXPECT_EQ(shown.told, static_cast<long>(sure.size())); // each frame once
        }
        // The present match ran ahead of the confirmed one, and showed every frame as the
        // confirmed match has it, but those after a wrong guess that it has not run again yet.
        EXPECT_GE(shown.last.rbegin()->first, sure.rbegin()->first);
        EXPECT_GT(top.checked, static_cast<long>(sure.size()) / 2);
        if (!c.rolls_back) {
            EXPECT_EQ(top.checked, static_cast<long>(sure.size()));
        }
        EXPECT_EQ(top.differ, 0);
    }
}

// Clocks kept together: a guest whose keys come in `lag` ticks behind ours, at once, is a
// guest whose clock runs that far behind. From more than kAheadTolerated ticks, our side
// lets a tick of its clock pass now and then, at most one in kSlowEvery; never otherwise.
TEST_F(Rollback, ASideAheadSlowsByAtMostOneTickInThirty) {
    for (const uint32_t lag : {0u, 2u, 3u, 5u, 9u}) {
        SCOPED_TRACE("lag " + std::to_string(lag));
        LaggingGuest guest(lag);
        Lockstep link(guest, 2);
        OurKeys ours(3000);
        RollbackPlatform host(ours, link, 0, [&] { return ours.Over(); });
        host.KeepClocksTogether(true);
        MatchOptions options;
        options.players = 2;
        Match m = NewMatch(options, 7);
        PlayMatch(host, m);
        EXPECT_EQ(host.Slowed() > 0, lag > static_cast<uint32_t>(kAheadTolerated));
        EXPECT_LE(host.Slowed() * kSlowEvery, static_cast<long>(ours.Taken()));
        EXPECT_GE(host.Step() + host.Slowed(), ours.Taken() - 1); // every other tick of the clock ran one of the match
    }
}

// A won tackle's wait: a tick that brings no key the tick before it did not leaves the
// present match standing; one that does takes it on, as the confirmed match's ReadKey.
TEST_F(Rollback, AWonTacklesWaitGoesOnOnlyOnANewKey) {
    MatchOptions options;
    options.players = 2;
    Match m = NewMatch(options, 3);
    while (m.wanted != PollWanted::PLAY_TICK) { // the kick-off taken, play under way
        Poll poll;
        poll.keys = 1u << GAME_S;
        poll.ticks = 1;
        Step(m, poll);
    }
    m.resume = Resume::AFTER_TACKLE; // the frame stopped on a won tackle of the home team
    m.waiting_team = 0;
    m.wanted = PollWanted::ANY_KEY;
    TickKeys latch;
    latch.Tick(1u << GAME_RIGHT);
    PresentMatch present(nullptr);
    present.From(m, latch);
    const uint32_t before = StateHash(present.Value());
    present.Tick(1, 1u << GAME_RIGHT); // held on: no new key
    EXPECT_EQ(present.Value().wanted, PollWanted::ANY_KEY);
    EXPECT_EQ(StateHash(present.Value()), before);
    present.Tick(2, 1u << GAME_P2_UP); // player 2's key is a new key too
    EXPECT_EQ(present.Value().wanted, PollWanted::PLAY_TICK);
    EXPECT_NE(StateHash(present.Value()), before); // the rest of that frame was played
}

// The sounds the present match starts (pictures drawn nowhere).
class Ears : public FakePlatform {
public:
    void Picture(const FramePicture&) override {}
};

// A sound the present match started on a tick it ran on a guess is not heard again when the
// tick, run again after a rollback, starts it again; one it did not start then is heard.
// The tick: the first of a match whose keys start a sound that no keys do not, or the
// other way round.
TEST_F(Rollback, ATicksSoundIsHeardOnceHoweverOftenTheTickIsRunAgain) {
    MatchOptions options;
    options.players = 2;
    const std::vector<uint8_t> home = Varied(21, 20000), away = Varied(22, 20000);
    Ears scout_ears;
    PresentMatch scout(&scout_ears);
    scout.From(NewMatch(options, 5), TickKeys());
    uint32_t t = 1, sound = 0, silent = 0;
    size_t n = 0; // the sounds it starts
    Match before;
    TickKeys keys_before;
    // The sounds that tick t starts with `keys`, from where the scout stands.
    const auto heard = [&](uint32_t keys) {
        scout_ears.sounds.clear();
        PresentMatch tried = scout;
        tried.Tick(t, keys);
        return scout_ears.sounds.size();
    };
    for (;; t++) {
        ASSERT_LT(t, home.size()) << "no tick whose sounds its keys decide";
        before = scout.Value(), keys_before = scout.Keys();
        const uint32_t keys = MergedKeys(home[t - 1], away[t - 1]);
        const size_t with_keys = heard(keys), without = heard(0);
        if ((with_keys == 0) != (without == 0)) {
            sound = with_keys ? keys : 0, silent = with_keys ? 0 : keys;
            n = with_keys + without;
            break;
        }
        scout.Tick(t, keys);
        scout.Confirmed(t);
    }
    struct Case {
        uint32_t guessed, real;
        size_t heard;
    };
    for (const Case c : {Case{sound, sound, n}, Case{silent, sound, n}, Case{sound, silent, n}, Case{silent, silent, 0}}) {
        SCOPED_TRACE("guessed " + std::to_string(c.guessed) + ", real " + std::to_string(c.real));
        Ears ears;
        PresentMatch present(&ears);
        present.From(before, keys_before);
        present.Tick(t, c.guessed);
        present.From(before, keys_before); // the rollback
        present.Tick(t, c.real, false);
        EXPECT_EQ(ears.sounds.size(), c.heard);
    }
}

// The host of a guest who comes back at tick `upto`: both sides' keys of the ticks up to
// there in PLAY packets (its own, and those of the guest before he went), then its own keys
// of the ticks after, up to two past what the guest has sent, as his come.
class HostTakesHimBack : public FakePeer {
public:
    explicit HostTakesHimBack(uint32_t upto) : upto(upto), keys(Varied(6, 4000)), before(Varied(23, upto)) {}
    bool Receive(std::vector<uint8_t>& bytes, int) override {
        if (played < upto) {
            Packet p;
            p.type = PKT_PLAY;
            p.first = played + 1;
            for (; played < upto && p.keys.size() < 2u * kMaxTicksPerPlay; played++)
                p.keys.push_back(keys[played]), p.keys.push_back(before[played]);
            bytes = EncodePacket(p);
            return true;
        }
        if (!fresh) return false;
        fresh = false;
        const uint32_t held = std::max(heard, upto);
        bytes = KeysUpTo(keys, std::min<uint32_t>(static_cast<uint32_t>(keys.size()), held + 2), held);
        return true;
    }

private:
    uint32_t upto, played = 0;
    std::vector<uint8_t> keys, before;
};

// What the present match shows, and how far the confirmed match had run when it first did.
class ShownFrom : public FrameHashes {
public:
    void Picture(const FramePicture&) override {
        if (first_at < 0) first_at = static_cast<long>(side->Step());
    }
    const RollbackPlatform* side = nullptr;
    long first_at = -1;
};

// A guest who comes back after a drop runs the rebuilt match as the confirmed one alone:
// his present match shows nothing of it, starts where he rejoined, and shows each frame
// after as the confirmed match has it.
TEST_F(Rollback, ARebuiltGuestsPresentMatchStartsWhereHeRejoined) {
    const uint32_t upto = 900;
    HostTakesHimBack host(upto);
    Lockstep link(host, 0);
    ASSERT_TRUE(link.Rebuild(upto, 5000));
    OurKeys ours(1500);
    ShownFrom shown;
    RollbackPlatform guest(ours, link, 1, [&] { return ours.Over(); }, &shown);
    shown.side = &guest;
    ConfirmedFrames top(guest, shown);
    top.from = upto;
    MatchOptions options;
    options.players = 2;
    options.minutes = kMinutes;
    Match m = NewMatch(options, 7);
    PlayMatch(top, m);
    EXPECT_EQ(guest.End(), OnlineEnd::KeysEnded);
    EXPECT_EQ(guest.Step(), upto + 1500) << "the rebuilt ticks, then as many as our keys";
    EXPECT_EQ(shown.first_at, static_cast<long>(upto)) << "the present match showed the rebuilt match";
    EXPECT_GT(shown.told, 0);
    EXPECT_GT(top.checked, 200);
    EXPECT_EQ(top.differ, 0);
}

} // namespace
