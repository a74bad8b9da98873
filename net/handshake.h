// The handshake of an online match: the guest says who it is (the game's version, the
// recording format's, the sizes and CRCs of the nine data files, the options it asks for);
// the host compares, measures the round trip, and welcomes it with the match (its seed, its
// options, the input delay) or refuses it. Any difference is refused on both sides with one
// line naming it; the host then waits on for another guest. Called by the online match's
// start (the game, football-sim) in the data folder.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/match_options.h"
#include "net/packet.h"
#include "net/transport.h"

// This game's side: its version, the recording format's and the data files' sums.
Credentials OurCredentials();

// The first difference between two sides, in one line ("the data file players.txt
// differs from the other player's"); empty when they agree.
std::string CredentialsDiffer(const Credentials& here, const Credentials& there);
std::string OptionsDiffer(const MatchOptions& here, const MatchOptions& there);

// The input delay for a measured round trip: enough ticks to cover the way there, at least
// kMinDelay and at most kMaxDelay.
int DelayForRoundTrip(int rtt_ms);
// The input delay of a side that rolls back (net/rollback_platform.h): none under 180 ms of
// round trip, 1 tick under 280 ms, else 2 (kMaxRollbackDelay). Each tick of it shows the
// player's own key 35 ms later; up to about 150 ms of round trip the other side's keys come
// 3 ticks late at most, which rolling back makes good (it guesses up to 8).
int RollbackDelayForRoundTrip(int rtt_ms);

struct OnlineMatch {
    uint32_t seed = 0;
    MatchOptions options; // players is 2
    int delay = kMinDelay;
    int rtt_ms = 0; // as measured by the host
    // The ticks the match has run when a guest comes back to it after a drop: he rebuilds
    // it from the host's PLAY up to there, and his keys go on from the next tick. 0: a new match.
    uint32_t resume_at = 0;
};

// The host: waits for guests until one agrees (true, the match in `out`) or `give_up` says
// so (false). Each guest refused is told why, and so is `say`, in one line. Once one
// agrees, another guest who comes is refused, through the match: a match is running here;
// one of the same versions and data waits while the guest is quiet, and takes his seat
// once he has gone (Transport::KeepSeatFor). `delay_for`: the input delay for the round
// trip measured, told to the guest. `resume_at`: the match has run this many ticks
// already, and the guest comes back to it (net/seat_keeper.h).
bool HostHandshake(Transport& wire, const Credentials& ours, uint32_t seed, const MatchOptions& options,
                   OnlineMatch& out, const std::function<void(const std::string&)>& say,
                   const std::function<bool()>& give_up, int (*delay_for)(int rtt_ms) = DelayForRoundTrip,
                   uint32_t resume_at = 0);
// The guest: true with the host's match in `out`; false with one line in `error`, or with
// `error` empty when `give_up` (asked at least every 100 ms) says so. `asked`: the options
// the guest's player gave, or null.
bool JoinHandshake(Transport& wire, const Credentials& ours, const MatchOptions* asked, OnlineMatch& out,
                   std::string& error, const std::function<bool()>& give_up = nullptr);
