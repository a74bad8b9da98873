// The host's wait for a guest who went in the middle of a match (his game killed, his cable
// pulled: his connection closed, or nothing from him for ten seconds): the match stands,
// "player 2 left - waiting for him to come back (Esc ends)", for a bounded time. The seat
// goes to whoever joins meanwhile with the same versions, data files and options (the
// handshake of a new match, as at the kick-off): no match identifier is kept, so the same
// command or the same menu row brings him back. His WELCOME says the tick the match stands
// at; he is sent every confirmed key from the kick-off (PLAY, as a viewer catches up) and
// plays them fast to rebuild the match, and his keys go on from the next tick. Plugged into
// the lockstep platform (AwaitReturn) by the host's online match (the game, football-sim).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/match_options.h"
#include "net/handshake.h"
#include "net/lockstep.h"
#include "net/packet.h"
#include "net/transport.h"

extern const char* const kWaitingForReturn; // the line said, and shown over the picture
const int kReturnWaitMs = 60000;             // how long the match stands for him

// The match has run `ran` ticks on `link` over `wire` (the players' wire under the key
// exchange) when its guest goes: waits up to `wait_ms`, or until `give_up` (asked every
// 200 ms or so) says so, for a guest to take his seat. True when one has, the match rebuilt
// there and the keys going on; each guest refused meanwhile is said, as at the kick-off.
// `delay_for`: the input delay told to him for the round trip measured, as at the kick-off.
bool BringBack(Transport& wire, Lockstep& link, const Credentials& ours, uint32_t seed, const MatchOptions& options,
               uint32_t ran, int wait_ms, const std::function<void(const std::string&)>& say,
               const std::function<bool()>& give_up = nullptr, int (*delay_for)(int rtt_ms) = DelayForRoundTrip);

// The guest's side: when the host's WELCOME says the match has run ticks already (he comes
// back to it), the match rebuilt on `link` from the host's keys, `say` told the tick. ""
// when it is, or when the match is new; else why not, in one line.
std::string ComeBack(Lockstep& link, const OnlineMatch& match, const std::function<void(const std::string&)>& say);
