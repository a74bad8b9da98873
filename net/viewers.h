// The viewers of an online match, on the host: a wire that stands between the key exchange
// and the players' wire, passing everything through, and between those calls tends up to
// kMaxViewers callers who came to watch (a HELLO that says so). Each is checked as a guest
// is (versions, data files), told the match (its seed and options, the tick it joined at)
// and sent both sides' confirmed keys from the kick-off, as far as the host's match has run
// them and at most kViewerWindow ticks beyond what it holds; at last how the match ended.
// Nothing a viewer says but its greeting and what it holds is read. The match never waits
// for a viewer: one that falls more than kViewerLagTicks behind is let go. Made by the
// host of football-sim and of the game, which both wrap their wire and feed their viewers
// from their players' match through the same calls below.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/match_options.h"
#include "match/play.h"
#include "net/handshake.h"
#include "net/lockstep.h"
#include "net/lockstep_platform.h"
#include "net/packet.h"
#include "net/transport.h"

const int kMaxViewers = 8;
const uint32_t kViewerWindow = 4000;   // ticks sent beyond what a viewer holds
const uint32_t kViewerLagTicks = 2000; // about a minute of play behind the match: let go
const int kViewersFinishMs = 10000;     // after the match, for the viewers to hold its end

// How the players' match ended, as its viewers are told: the link's end (left, astray,
// stalled) first, else the match's own (stuck, a side's keys ended, full time, Esc).
MatchOver HowItEnded(OnlineEnd link_end, const MatchEnd& end);

class Spectators : public Transport {
public:
    Spectators(Transport& wire, const Credentials& ours, std::function<void(const std::string&)> say);
    // The match has begun: both sides' keys are read from `link` up to the ticks that `ran`
    // says the host's confirmed match has run.
    void Watch(const Lockstep& link, uint32_t seed, const MatchOptions& options, std::function<uint32_t()> ran);
    // The players' match on `players` has begun, the match the handshake agreed.
    void Watch(const LockstepPlatform& players, const Lockstep& link, const OnlineMatch& match) {
        Watch(link, match.seed, match.options, [&players] { return players.Step(); });
    }
    // The match is over after `ran` ticks: the viewers are sent the rest and told how it
    // ended, and waited for (at most `wait_ms`) until they hold it all; then let go.
    void Finish(uint32_t ran, MatchOver over, int wait_ms);
    // The players' match on `players` is over, and how: the viewers are waited for at most
    // kViewersFinishMs.
    void Finish(const LockstepPlatform& players, MatchOver how) { Finish(players.Step(), how, kViewersFinishMs); }
    int Watching() const { return static_cast<int>(viewers.size()); }

    bool WaitForPeer(int wait_ms) override;
    void Drop() override { wire.Drop(); }
    void Send(const std::vector<uint8_t>& packet, bool reliable) override;
    bool Receive(std::vector<uint8_t>& packet, int wait_ms) override;
    bool PeerClosed() const override { return wire.PeerClosed(); }
    int RoundTripMs() const override { return wire.RoundTripMs(); }
    void AnswerOthers(Answer answer) override { wire.AnswerOthers(std::move(answer)); }
    void SeatOnGreeting(Greets greets) override { wire.SeatOnGreeting(std::move(greets)); }
    void KeepSeatFor(Greets claims) override { wire.KeepSeatFor(std::move(claims)); }

private:
    struct Viewer {
        int id;
        uint32_t from = 0; // the tick it joined at
        uint32_t sent = 0; // ticks sent
        uint32_t held = 0; // ticks it holds without a gap; the end + 1 once it holds the end
        bool told_end = false;
    };
    void Tend(bool now = false); // at most every few milliseconds unless `now`
    void Greet(int id, const std::vector<uint8_t>& said);
    void Welcome(Viewer& v);
    void Feed(Viewer& v);
    void LetGo(size_t i, ByeReason why);
    uint32_t Ran() const { return is_over ? over_at : ran ? ran() : 0; }
    Transport& wire;
    Credentials ours;
    std::function<void(const std::string&)> say;
    const Lockstep* link = nullptr;
    std::function<uint32_t()> ran;
    uint32_t seed = 0;
    MatchOptions options;
    uint32_t over_at = 0; // the ticks the match ran, once it is over
    MatchOver over = OVER_SCRIPT;
    bool is_over = false;
    std::vector<Viewer> viewers;
    long long tended = 0;
};
