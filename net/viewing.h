// Watching an online match from another game: the viewer's handshake with the host (a HELLO
// that says it comes to watch; the host's WATCH, or a refusal), then the stream of both
// sides' confirmed keys the host sends, acknowledged as they come, and at last how the
// match ended. The viewer changes nothing: it says only what it holds. Used by
// net/viewer_platform.h and football-sim's --spectate.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/match_options.h"
#include "net/packet.h"
#include "net/transport.h"

struct WatchedMatch {
    uint32_t seed = 0;
    MatchOptions options; // players is 2
    uint32_t from = 0;    // the tick the viewer joined at
};

// True with the host's match in `out`; false with one line in `error` (refused, no answer),
// or with `error` empty when `give_up` (asked at least every 100 ms) says so. The host
// may not have a match yet: the viewer waits for it as long as the connection holds.
bool WatchHandshake(Transport& wire, const Credentials& ours, WatchedMatch& out, std::string& error,
                    const std::function<bool()>& give_up = nullptr);

class ViewStream {
public:
    explicit ViewStream(Transport& wire) : wire(wire), heard(Now()) {}
    // Tick t's keys, the host's and the guest's, once they have come (t from 1).
    bool Keys(uint32_t t, uint8_t& host, uint8_t& guest) const;
    bool OverBefore(uint32_t t) const { return over_known && t > over_at; } // the match ran fewer ticks
    MatchOver Over() const { return over; }
    bool LetGo() const { return let_go; } // the host let this viewer go: it fell behind
    bool Lost() const;                    // the host went before the match's end came
    uint32_t Held() const { return static_cast<uint32_t>(keys.size() / 2); }
    // Receives what has come (waiting up to `wait_ms` for the first) and says what it holds.
    void Pump(int wait_ms);
    // A test's hook: what this viewer holds is no longer said after tick `t` (0: always said).
    void StopSayingAfter(uint32_t t) { mute_after = t; }

private:
    static std::chrono::steady_clock::time_point Now() { return std::chrono::steady_clock::now(); }
    void SayHeld();
    Transport& wire;
    std::vector<uint8_t> keys; // the host's and the guest's of each tick in turn
    bool over_known = false, let_go = false, host_gone = false;
    uint32_t over_at = 0, said = 0, mute_after = 0;
    MatchOver over = OVER_SCRIPT;
    std::chrono::steady_clock::time_point heard, said_at;
};
